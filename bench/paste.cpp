// paste.exe: what pasting does in another Windows program. Opens the clipboard, takes its Unicode
// text (the copying program renders it now, if it delayed that), and prints how many characters
// arrived and how long it took, in seconds. Given a file, it also writes the text there, as the
// clipboard holds it (UTF-16, little-endian, without the terminating zero), for a test to compare.
// Exit status 1 when there was no text, 2 when the file could not be written.
//   paste.exe [FILE]

#include <windows.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t* argv[])
{
    LARGE_INTEGER frequency;
    LARGE_INTEGER start;
    LARGE_INTEGER end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    bool opened = false;
    for (int attempt = 0; attempt < 50 && !opened; ++attempt) {
        opened = OpenClipboard(nullptr);
        if (!opened) Sleep(100);
    }
    if (!opened) return 1;
    std::size_t characters = 0;
    bool written = true;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
            characters = std::wcslen(text);
            if (argc > 1) {
                FILE* file = _wfopen(argv[1], L"wb");
                written = file != nullptr && std::fwrite(text, sizeof(wchar_t), characters, file) == characters;
                if (file != nullptr) written = std::fclose(file) == 0 && written;
            }
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    QueryPerformanceCounter(&end);
    std::printf("%zu %.3f\n", characters, double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart));
    if (!written) return 2;
    return characters > 0 ? 0 : 1;
}

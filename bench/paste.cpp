// paste.exe: what pasting does in another Windows program. Opens the clipboard, takes its Unicode
// text (the copying program renders it now, if it delayed that), and prints how many characters
// arrived and how long it took, in seconds. Exit status 1 when there was no text.

#include <windows.h>

#include <cstdio>
#include <cwchar>

int main()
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
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
            characters = std::wcslen(text);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    QueryPerformanceCounter(&end);
    std::printf("%zu %.3f\n", characters, double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart));
    return characters > 0 ? 0 : 1;
}

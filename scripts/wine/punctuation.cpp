// punctuation.exe: checks, in a Wine prefix, that 宋体 draws the full-width comma as a Chinese
// (PRC) Windows does, low at the left of its em, at every size from 11 to 16 pixels, where Windows
// draws SimSun's bitmaps, and at 24 pixels, drawn from the outline. Prints each size's ink and
// exits 1 when a comma lies elsewhere (scripts/wine/prefix.sh runs it once the prefix is made).
#include <windows.h>

#include <cstdio>
#include <initializer_list>

namespace {

struct Ink {
    int left = 99, right = -1, top = 99, bottom = -1;
};

Ink commaInk(HDC dc, void* pixels, int size)
{
    PatBlt(dc, 0, 0, 64, 64, WHITENESS);
    HFONT font = CreateFontW(-size, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, DEFAULT_QUALITY, 0, L"SimSun");
    HGDIOBJ old = SelectObject(dc, font);
    TextOutW(dc, 0, 0, L"\xFF0C", 1);
    SelectObject(dc, old);
    DeleteObject(font);
    Ink ink;
    const auto* p = static_cast<const unsigned*>(pixels);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if ((p[y * 64 + x] & 0xffffff) == 0xffffff) continue;
            if (x < ink.left) ink.left = x;
            if (x > ink.right) ink.right = x;
            if (y < ink.top) ink.top = y;
            if (y > ink.bottom) ink.bottom = y;
        }
    }
    return ink;
}

}  // namespace

int main()
{
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, 64, -64, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* pixels = nullptr;
    SelectObject(dc, CreateDIBSection(dc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
    int wrong = 0;
    for (int size : {11, 12, 13, 14, 15, 16, 24}) {
        const Ink ink = commaInk(dc, pixels, size);
        // The left third of the em, and below its middle (the line of text ends at about 7/8).
        const bool low = ink.right >= 0 && ink.right < size / 3 + 1 && ink.top > size / 2;
        std::printf("punctuation: %d px: the comma's ink x %d..%d, y %d..%d%s\n", size, ink.left, ink.right, ink.top,
                    ink.bottom, low ? "" : " (not low at the left)");
        wrong += low ? 0 : 1;
    }
    return wrong == 0 ? 0 : 1;
}

#include "windowsclipboard.hpp"

#include <windows.h>

#include <algorithm>
#include <new>

#include <QGuiApplication>

#include "listmimedata.hpp"
#include "runtime/memory.hpp"

namespace karvelo::listview {
namespace {

constexpr wchar_t kWindowClass[] = L"KarveloListClipboard";

bool isContinuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The UTF-16 length of utf8, which holds no LF, written to out when given. A piece of n bytes
// makes at most n UTF-16 units, which bounds each write.
std::size_t convertLine(std::string_view utf8, wchar_t* out, std::size_t maxPiece)
{
    std::size_t length = 0;
    while (!utf8.empty()) {
        // Cut before a character's continuation bytes: back, or forward past a character longer
        // than maxPiece.
        std::size_t piece = std::min(utf8.size(), maxPiece);
        while (piece > 0 && piece < utf8.size() && isContinuation(utf8[piece])) --piece;
        if (piece == 0) {
            piece = std::min(utf8.size(), maxPiece);
            while (piece < utf8.size() && isContinuation(utf8[piece])) ++piece;
        }
        const int bytes = static_cast<int>(piece);
        length += static_cast<std::size_t>(
            MultiByteToWideChar(CP_UTF8, 0, utf8.data(), bytes, out ? out + length : nullptr, out ? bytes : 0));
        utf8.remove_prefix(piece);
    }
    return length;
}

// Whether a block of `bytes` may be had: not beyond maxBytes, nor when the program's gate of
// large blocks refuses it.
bool mayHave(std::size_t bytes, std::size_t maxBytes)
{
    if (bytes > maxBytes) return false;
    try {
        rt::claimMemory(bytes);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// One conversion into a block sized for the most it can take, a UTF-16 unit per byte and a CR
// per LF (exact for the list, which is ASCII), then shrunk to the text. A block that may not be
// had is refused as one that Windows cannot give.
HGLOBAL renderBlock(std::string_view utf8, std::size_t maxBytes)
{
    const auto lfs = static_cast<std::size_t>(std::count(utf8.begin(), utf8.end(), '\n'));
    const std::size_t bound = utf8.size() + lfs;
    const std::size_t bytes = (bound + 1) * sizeof(wchar_t);
    HGLOBAL block = mayHave(bytes, maxBytes) ? GlobalAlloc(GMEM_MOVEABLE, bytes) : nullptr;
    if (block == nullptr) return nullptr;  // out of memory: a paste finds no text
    auto* out = static_cast<wchar_t*>(GlobalLock(block));
    if (out == nullptr) {
        GlobalFree(block);
        return nullptr;
    }
    const std::size_t length = windowsText(utf8, out);
    out[length] = L'\0';
    GlobalUnlock(block);
    if (length < bound) {
        if (HGLOBAL smaller = GlobalReAlloc(block, (length + 1) * sizeof(wchar_t), GMEM_MOVEABLE)) block = smaller;
    }
    return block;
}

}  // namespace

std::size_t windowsText(std::string_view utf8, wchar_t* out, std::size_t maxPiece)
{
    std::size_t length = 0;
    bool afterCr = false;
    while (!utf8.empty()) {
        const std::size_t lf = std::min(utf8.find('\n'), utf8.size());
        const std::string_view line = utf8.substr(0, lf);
        length += convertLine(line, out ? out + length : nullptr, maxPiece);
        if (!line.empty()) afterCr = line.back() == '\r';
        if (lf == utf8.size()) break;
        if (!afterCr) {
            if (out) out[length] = L'\r';
            ++length;
        }
        if (out) out[length] = L'\n';
        ++length;
        afterCr = false;
        utf8.remove_prefix(lf + 1);
    }
    return length;
}

// The owner window's messages, which Windows sends while the program handles its events.
struct WindowsClipboardMessages {
    static LRESULT CALLBACK handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* owner = reinterpret_cast<WindowsClipboardOwner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (owner == nullptr) return DefWindowProcW(window, message, wParam, lParam);
        switch (message) {
            case WM_RENDERFORMAT:  // a program pastes: the clipboard is open for us
                if (wParam == CF_UNICODETEXT) owner->render();
                return 0;
            case WM_RENDERALLFORMATS:  // this window goes while it owns the clipboard
                if (OpenClipboard(window)) {
                    if (GetClipboardOwner() == window) owner->render();
                    CloseClipboard();
                }
                return 0;
            case WM_DESTROYCLIPBOARD: owner->release(); return 0;
            default: return DefWindowProcW(window, message, wParam, lParam);
        }
    }
};

bool WindowsClipboardOwner::available()
{
    return QGuiApplication::platformName() == QLatin1String("windows");
}

WindowsClipboardOwner::WindowsClipboardOwner()
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &WindowsClipboardMessages::handle;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass);  // fails, harmlessly, when registered already
    HWND window =
        CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr);
    if (window != nullptr) SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    window_ = window;
}

WindowsClipboardOwner::~WindowsClipboardOwner()
{
    if (window_ != nullptr) DestroyWindow(static_cast<HWND>(window_));
}

bool WindowsClipboardOwner::offer(std::unique_ptr<ListMimeData> text)
{
    const auto window = static_cast<HWND>(window_);
    if (window == nullptr) return false;
    // Another program may hold the clipboard open for a moment.
    bool opened = false;
    for (int attempt = 0; attempt < 10 && !(opened = OpenClipboard(window)); ++attempt) Sleep(20);
    if (!opened) return false;
    EmptyClipboard();  // tells the former owner, this window perhaps, to let its text go
    text_ = std::move(text);
    SetClipboardData(CF_UNICODETEXT, nullptr);  // rendered when a program asks
    CloseClipboard();
    return true;
}

void WindowsClipboardOwner::render() const
{
    if (!text_) return;
    if (HGLOBAL block = renderBlock(text_->bytes(), text_->maxBytes())) {
        if (SetClipboardData(CF_UNICODETEXT, block) == nullptr) GlobalFree(block);
    } else {
        text_->tellPasteFailed();  // the program pasting gets no text
    }
}

void WindowsClipboardOwner::release()
{
    text_.reset();
}

}  // namespace karvelo::listview

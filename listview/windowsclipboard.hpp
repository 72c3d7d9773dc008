#pragma once
// On the `windows` platform the list view puts its copies on the Windows clipboard itself, as
// CF_UNICODETEXT rendered only when a program pastes. Through Qt's clipboard a pasted list of
// half a gigabyte would pass through four copies of a gigabyte each on its way (a QString, the
// same with Windows line ends, a byte array, the clipboard's block); rendered here, it is written
// once, straight into the clipboard's block. Windows only.

#include <cstddef>
#include <memory>
#include <string_view>

namespace karvelo::listview {

class ListMimeData;

// The length, in UTF-16 units, of UTF-8 text as Windows text: UTF-16, a lone LF as CR LF. When
// out is given, also writes it there (length units, no terminating zero). Converts at most
// maxPiece bytes at a time, cut before a UTF-8 continuation byte: the Windows conversion counts
// in int.
std::size_t windowsText(std::string_view utf8, wchar_t* out, std::size_t maxPiece = std::size_t{1} << 30);

class WindowsClipboardOwner {
public:
    // Whether the program runs on the `windows` platform, whose clipboard is the system's.
    static bool available();

    WindowsClipboardOwner();   // a message-only window that owns what it offers
    ~WindowsClipboardOwner();  // renders what is still on offer, which outlives the program
    WindowsClipboardOwner(const WindowsClipboardOwner&) = delete;
    WindowsClipboardOwner& operator=(const WindowsClipboardOwner&) = delete;

    // Empties the clipboard and offers text on it; false when the clipboard stayed busy.
    bool offer(std::unique_ptr<ListMimeData> text);

private:
    friend struct WindowsClipboardMessages;
    void render() const;  // into the clipboard, which the caller has open
    void release();       // another program owns the clipboard now

    void* window_;
    std::unique_ptr<ListMimeData> text_;
};

}  // namespace karvelo::listview

#pragma once
// The window is data plus code: every control is built from one of these records, and named by
// one identifier that its record, its page, its page's event table and the tests all use.
// Positions and sizes are in twips (15 per pixel); a page control's origin is the top-left corner
// of the tab control, tab row included.

#include <optional>
#include <string_view>

#include "ui/colours.hpp"

namespace karvelo::ui {

struct ControlId;

// The name of a control, or of a control array whose members share it. Each page declares its
// controls' names once, as constants, so that a misspelt or renamed control does not compile.
struct ControlName {
    std::u16string_view text;

    constexpr ControlId operator()(int index) const;  // member index of the array: 输入(0)
};

// One control: its name, and its index when it is a member of a control array.
struct ControlId {
    ControlName name;
    int index = -1;  // member of a control array when >= 0

    constexpr ControlId(ControlName controlName, int arrayIndex = -1) : name(controlName), index(arrayIndex) {}
};

constexpr ControlId ControlName::operator()(int index) const
{
    return ControlId(*this, index);
}

enum class ControlKind { Label, TextBox, CommandButton, PictureBox, RichTextBox, MonthView };

enum ControlFlag : unsigned {
    kMultiLine = 1u << 0,
    kLocked = 1u << 1,  // read-only for the user, still selectable and copyable
    kVerticalScrollBar = 1u << 2,
    kAutoSize = 1u << 3,  // a label that sizes itself to its caption
    kCentred = 1u << 4,
    kBorder = 1u << 5,     // fixed single border
    kGraphical = 1u << 6,  // a button whose face shows its back colour
    kNoTabStop = 1u << 7,
};

struct Twips {
    int left, top, width, height;
};

struct ControlRecord {
    ControlKind kind;
    ControlId id;
    int page = -1;  // page of the tab control, or -1 for a control on the window itself
    Twips place{};
    std::u16string_view text{};  // caption or initial text
    double fontPoints = 0;       // 宋体 at this size; 0 for the window's font
    Colour foreColour = kNoColour;
    Colour backColour = kNoColour;
    unsigned flags = 0;
    int maxLength = 0;  // 0: no limit
    std::u16string_view toolTip{};
    int tabIndex = -1;
    std::u16string_view accessibleName{};  // for screen readers, where no caption names it
    std::optional<ControlId> labelFor{};   // the box that this label names
};

constexpr int twipsToPixels(int twips)
{
    return (twips + 7) / 15;
}

}  // namespace karvelo::ui

#include "qttexts.hpp"

#include <algorithm>
#include <string_view>

namespace karvelo::app {
namespace {

struct Words {
    std::string_view source;  // as Qt writes it, "&" before the access key
    const char16_t* chinese;  // the access key in brackets at the end, as Chinese Windows menus have it
};

// The edit commands of the context menus, named alike by QLineEdit and by QWidgetTextControl
// (behind QPlainTextEdit).
constexpr std::string_view kEditContexts[] = {"QLineEdit", "QWidgetTextControl"};
constexpr Words kEditCommands[] = {
    {"&Undo", u"撤消(&U)"},  {"&Redo", u"重做(&R)"}, {"Cu&t", u"剪切(&T)"},   {"&Copy", u"复制(&C)"},
    {"&Paste", u"粘贴(&P)"}, {"Delete", u"删除"},    {"Select All", u"全选"},
};

struct Text {
    std::string_view context;
    Words words;
};

constexpr Text kOtherTexts[] = {
    // The year box of the month calendar.
    {"QAbstractSpinBox", {"&Select All", u"全选(&A)"}},
    {"QAbstractSpinBox", {"&Step up", u"增加(&U)"}},
    {"QAbstractSpinBox", {"Step &down", u"减少(&D)"}},
    // The one button of every message box.
    {"QPlatformTheme", {"OK", u"确定"}},
    // Named to screen readers even while every tab fits.
    {"QTabBar", {"Scroll Left", u"向左滚动"}},
    {"QTabBar", {"Scroll Right", u"向右滚动"}},
};

}  // namespace

QString QtTexts::translate(const char* context, const char* sourceText, const char* /*disambiguation*/, int /*n*/) const
{
    if (context == nullptr || sourceText == nullptr) return {};
    const std::string_view source(sourceText);
    if (std::ranges::find(kEditContexts, std::string_view(context)) != std::end(kEditContexts)) {
        for (const Words& words : kEditCommands) {
            if (words.source == source) return QString::fromUtf16(words.chinese);
        }
    }
    for (const Text& text : kOtherTexts) {
        if (text.context == context && text.words.source == source) return QString::fromUtf16(text.words.chinese);
    }
    return {};
}

}  // namespace karvelo::app

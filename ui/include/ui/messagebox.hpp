#pragma once
// The message box service: a real modal box with one OK button that returns when dismissed.

#include "runtime/runtime.hpp"

class QWidget;

namespace karvelo::ui {

enum class MessageIcon { Critical = 16, Information = 64 };

inline constexpr std::u16string_view kDefaultTitle = u"Karvelo";

// The messages of more than one command, each written once.
inline constexpr std::u16string_view kBadInput = u"输入的数据不正确！";      // 求质数, 因式分解
inline constexpr std::u16string_view kRunError = u"运行错误！请检查输入。";  // 身份证校验码, 日期计算

void messageBox(QWidget* parent, rt::TextView prompt, MessageIcon icon, rt::TextView title = kDefaultTitle);

}  // namespace karvelo::ui

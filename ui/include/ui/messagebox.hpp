#pragma once
// The message box service: a real modal box with one OK button that returns when dismissed.

#include "runtime/runtime.hpp"

class QWidget;

namespace karvelo {

enum class MessageIcon { Critical = 16, Information = 64 };

inline constexpr std::u16string_view kDefaultTitle = u"Karvelo";

void messageBox(QWidget* parent, rt::TextView prompt, MessageIcon icon, rt::TextView title = kDefaultTitle);

}  // namespace karvelo

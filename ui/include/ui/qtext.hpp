#pragma once
// Texts cross between the widgets (QString) and the run-time services (UTF-16 std::u16string)
// without any change of their code units.

#include <QString>

#include "runtime/runtime.hpp"

namespace karvelo::ui {

inline QString toQString(rt::TextView text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

inline rt::Text toText(const QString& text)
{
    return text.toStdU16String();
}

}  // namespace karvelo::ui

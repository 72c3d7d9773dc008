#pragma once
// 宋体, the font of every control: SimSun where it is installed, else a Song-style CJK face.

#include <QFont>
#include <QStringList>

namespace karvelo::ui {

QFont songFont(double points);

// The families that stand for 宋体, in the order the font takes them: the first one installed wins.
QStringList songFamilies();

}  // namespace karvelo::ui

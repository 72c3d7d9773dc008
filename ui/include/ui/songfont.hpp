#pragma once
// 宋体, the font of every control: SimSun where it is installed, else a Song-style CJK face.

#include <QFont>

namespace karvelo {

QFont songFont(double points);

}  // namespace karvelo

#include "ui/songfont.hpp"

#include <QStringList>

namespace karvelo {

QFont songFont(double points)
{
    QFont font;
    // The first family found wins; AR PL UMing (fonts-arphic-uming) keeps the Song style and the
    // 12-pixel Chinese character of 宋体 9 pt at 96 dots per inch.
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("AR PL UMing CN"),
                      QStringLiteral("AR PL UMing TW")});
    font.setPointSizeF(points);
    font.setWeight(QFont::Normal);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

}  // namespace karvelo

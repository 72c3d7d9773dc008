#include "ui/songfont.hpp"

namespace karvelo {

QStringList songFamilies()
{
    // AR PL UMing (fonts-arphic-uming) keeps the Song style and the 12-pixel Chinese character of
    // 宋体 9 pt at 96 dots per inch.
    return {QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("AR PL UMing CN"),
            QStringLiteral("AR PL UMing TW")};
}

QFont songFont(double points)
{
    QFont font;
    font.setFamilies(songFamilies());
    font.setPointSizeF(points);
    font.setWeight(QFont::Normal);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

}  // namespace karvelo

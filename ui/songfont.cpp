#include "ui/songfont.hpp"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

namespace karvelo::ui {
namespace {

// As Qt matches a family: by name, case aside; a family with several foundries is listed once
// for each, as "name [foundry]".
bool isInstalled(const QStringList& installed, const QString& family)
{
    const QString withFoundry = family + QStringLiteral(" [");
    for (const QString& name : installed) {
        if (name.compare(family, Qt::CaseInsensitive) == 0 || name.startsWith(withFoundry, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

// Qt takes the first family of a font that is installed. When that one is missing (SimSun, on
// Linux), Qt asks fontconfig for its stand-ins before it tries the next, for every size and script
// it loads. And when a font names more than one family, Qt asks fontconfig for the fallbacks of
// each script up front, as it loads the font (a sort of every installed font, each time), to put
// them after the families named. The first installed family named alone is the same face, and Qt
// asks for its fallbacks only when a character is missing from it; they are the same fallbacks,
// for the families after it are the same face or not installed (of AR PL UMing TW, only
// characters of the Private Use Area are missing from UMing CN, and fontconfig's fallbacks for
// UMing CN hold them too).
QStringList installedFamily()
{
    const QStringList preferred = songFamilies();
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : preferred) {
        if (isInstalled(installed, family)) {
            return {family};
        }
    }
    return preferred;
}

}  // namespace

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
    if (qGuiApp != nullptr) {
        static const QStringList families = installedFamily();  // fonts installed while running are not sought
        font.setFamilies(families);
    } else {
        font.setFamilies(songFamilies());  // no font database yet
    }
    font.setPointSizeF(points);
    font.setWeight(QFont::Normal);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

}  // namespace karvelo::ui

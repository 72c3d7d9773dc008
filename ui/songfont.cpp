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

// Qt takes the first family of a font that is installed; the ones after the first are the
// fallbacks for characters it lacks. When the first one is missing (SimSun, on Linux), Qt asks
// fontconfig for its stand-ins before it tries the next, for every size and script it loads.
// Naming the first installed family first, ahead of the same fallbacks, picks the same face
// without that detour.
QStringList installedFirst()
{
    const QStringList preferred = songFamilies();
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : preferred) {
        if (isInstalled(installed, family)) {
            return family == preferred.first() ? preferred : QStringList{family} + preferred.mid(1);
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
        static const QStringList families = installedFirst();  // fonts installed while running are not sought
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

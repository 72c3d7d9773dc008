/*
 * Builds the program's icon and ball picture from drawings in the Qt resources.
 */
#include "resources/resources.hpp"

#include <QString>

namespace karvelo::resources {

QIcon applicationIcon()
{
    QIcon icon;
    for (const char* name : {":/karvelo-16.png", ":/karvelo.png", ":/karvelo@1.5x.png", ":/karvelo@2x.png"})
        icon.addFile(QString::fromLatin1(name));
    return icon;
}

QPixmap soccerBall(qreal devicePixelRatio)
{
    struct Drawn {
        qreal scale;
        const char* name;
    };
    // Must stay in ascending order, as the loop stops at the first scale that is large enough:
    // 1.25 passes over 1.0 and takes 1.5.
    static constexpr Drawn drawn[] = {{1.0, ":/soccer.png"}, {1.5, ":/soccer@1.5x.png"}, {2.0, ":/soccer@2x.png"}};
    Drawn chosen = drawn[2];  // above 200 % the largest one is enlarged
    for (const Drawn& candidate : drawn) {
        if (candidate.scale >= devicePixelRatio) {
            chosen = candidate;
            break;
        }
    }
    QPixmap picture(QString::fromLatin1(chosen.name));
    // Makes each file lay out at the same size: 72 pixels at 1.5 give 48.
    picture.setDevicePixelRatio(chosen.scale);
    return picture;
}

}  // namespace karvelo::resources

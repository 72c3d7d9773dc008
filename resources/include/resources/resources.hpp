#pragma once
// The program's built-in pictures (karvelo.qrc), each drawn for 100 %, 150 % and 200 % display
// scaling by draw.py: the application icon and the soccer ball of the prime listing page.

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace karvelo::resources {

// The application icon in every size drawn, 16 to 256 pixels: the window and the desktop pick
// the one that fits. The 32-pixel image is the window's 16-colour icon.
QIcon applicationIcon();

// The soccer ball, 48 x 48 device-independent pixels, from the file drawn for the smallest scale
// (1, 1.5 or 2) not below devicePixelRatio, so that it is only ever reduced, never enlarged,
// up to 200 %.
QPixmap soccerBall(qreal devicePixelRatio);

// Qt's own texts in Chinese (PRC), for a QTranslator: ":/translations/qtbase_zh_CN.qm".
QString qtTranslationFile();

}  // namespace karvelo::resources

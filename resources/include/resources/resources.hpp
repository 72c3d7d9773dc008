#pragma once
// The program's built-in pictures (karvelo.qrc), each drawn for 100 %, 150 % and 200 % display
// scaling by draw.py: the application icon and the soccer ball of the prime listing page.

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace karvelo::resources {

// The window's icon: the sizes drawn for a title bar and a task bar at 100 % to 200 % display
// scaling, 16, 32, 48 and 64 pixels. The 32-pixel image is the window's 16-colour icon. Every
// size is read and sent to the window system as the window is shown; the 128- and 256-pixel
// drawings are for launchers and menus, which take them from the desktop entry's icons.
QIcon applicationIcon();

// The soccer ball, 48 x 48 device-independent pixels, from the file drawn for the smallest scale
// (1, 1.5 or 2) not below devicePixelRatio, so that it is only ever reduced, never enlarged,
// up to 200 %.
QPixmap soccerBall(qreal devicePixelRatio);

}  // namespace karvelo::resources

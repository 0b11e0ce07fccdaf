// The program symbol as a picture: the window icon and the icon files of the desktop entry.
#pragma once

#include <QIcon>
#include <QImage>

// The symbol on a transparent square of the given size in pixels.
QImage ProgramSymbolImage(int size);

// The window icon, in the sizes a desktop asks for.
QIcon ProgramIcon();

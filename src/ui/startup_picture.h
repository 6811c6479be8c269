// Pictures drawn by the program itself rather than shipped as files.
#pragma once

#include <QImage>

namespace ui {

inline constexpr int kStartupPictureWidth = 172;
inline constexpr int kStartupPictureHeight = 125;

// The start-up window's picture: part of Jupiter's banded disc with Ganymede
// in transit and its shadow, on black, 172 x 125 logical pixels drawn at the
// given device-pixel ratio. The same pixels on every call.
QImage DrawStartupPicture(double ratio = 1);

// Jupiter and its four Galilean moons in a row, on a transparent square of
// size × size pixels (meant for 16 to 256).
QImage DrawApplicationIcon(int size);

}  // namespace ui

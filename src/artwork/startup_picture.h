// The start-up picture and the application icon, drawn by code at build time
// (make_artwork) and compiled into the program as resources.
#pragma once

#include <QImage>
#include <string>

namespace artwork {

inline constexpr int kStartupPictureWidth = 172;
inline constexpr int kStartupPictureHeight = 125;

// The start-up window's picture: part of Jupiter's banded disc with Ganymede
// in transit and its shadow, on black, 172 x 125 logical pixels drawn at the
// given device-pixel ratio. The same pixels on every call.
QImage DrawStartupPicture(double ratio = 1);

// Jupiter and its four Galilean moons in a row, on a transparent square of
// size × size pixels (meant for 16 to 256).
QImage DrawApplicationIcon(int size);

// The same icon as a scalable SVG document: the scene of the 256-pixel size
// with gradients sampled from the same colours, without the cloud texture.
std::string ApplicationIconSvg();

}  // namespace artwork

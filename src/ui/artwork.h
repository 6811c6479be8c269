// The start-up picture and the window icon, loaded from the pixels drawn at
// build time.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace ui {

// The start-up picture for a screen of the given device-pixel ratio: the
// drawing made for that ratio, or for a fractional ratio the next larger one
// scaled down smoothly.
QPixmap StartupPicture(double ratio);

// The window icon at its five sizes from 16 to 128 pixels.
QIcon ApplicationIcon();

}  // namespace ui

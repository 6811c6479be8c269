/*
 * Builds the start-up picture for a screen's pixel ratio and the multi-size window icon from the
 * program's resources.
 */
#include "ui/artwork.h"

#include <QString>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {
constexpr int kPictureWidth = 172;
constexpr int kPictureHeight = 125;
constexpr int kLargestRatio = 4;
}  // namespace

QPixmap StartupPicture(double ratio) {
  ratio = std::clamp(ratio, 1.0, double(kLargestRatio));
  // Picks the next larger drawing, so 1.5 loads the 2x file and scales it to 258 by 188 pixels.
  const int drawn = static_cast<int>(std::ceil(ratio - 1e-6));
  QPixmap picture(QStringLiteral(":/artwork/startup@%1x.png").arg(drawn));
  if (ratio != drawn) {
    picture = picture.scaled(qRound(kPictureWidth * ratio), qRound(kPictureHeight * ratio),
                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  // Keeps the laid-out size at 172 by 125 whatever the ratio.
  picture.setDevicePixelRatio(ratio);
  return picture;
}

QIcon ApplicationIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128})
    icon.addFile(QStringLiteral(":/artwork/icon-%1.png").arg(size), QSize(size, size));
  return icon;
}

}  // namespace ui

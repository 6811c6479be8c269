/*
 * Checks that the start-up picture and the window icon the program loads match, pixel for pixel,
 * what the artwork drawing code produces now. Each loaded image is first converted to the drawn
 * image's format. The start-up picture is requested at whole and fractional screen ratios, and the
 * icon must carry exactly its drawn sizes.
 */
#include "ui/artwork.h"

#include <gtest/gtest.h>

#include "artwork/startup_picture.h"

namespace {

// The pictures drawn at build time are the ones the drawing code makes now.
TEST(Artwork, StartupPictureIsTheDrawingForTheScreensRatio) {
  for (int ratio : {1, 2, 3, 4}) {
    SCOPED_TRACE(ratio);
    // For whole ratios 1 to 4, the loaded pixmap keeps the requested ratio as its device pixel
    // ratio, so it is shown at one logical size.
    const QPixmap loaded = ui::StartupPicture(ratio);
    EXPECT_EQ(loaded.devicePixelRatio(), ratio);
    const QImage drawn = artwork::DrawStartupPicture(ratio);
    EXPECT_EQ(loaded.toImage().convertToFormat(drawn.format()), drawn);
  }
}

TEST(Artwork, FractionalRatiosGetTheirOwnPixelSize) {
  struct Case {
    double ratio;
    QSize pixels;
    double deviceRatio;
  };
  // The logical size stays 172 by 125 and the pixel size is that times the ratio, rounded: 1.5
  // gives 258 by 187.5, kept as 188. Below one, the ratio-1 picture is returned; above four, the
  // ratio-4 drawing at 688 by 500.
  const Case cases[] = {
      {1.25, {215, 156}, 1.25}, {1.5, {258, 188}, 1.5},
      {2.75, {473, 344}, 2.75}, {0.5, {172, 125}, 1},  // below one: the ordinary picture
      {6, {688, 500}, 4},                              // beyond the largest drawing: that drawing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ratio);
    const QPixmap picture = ui::StartupPicture(c.ratio);
    EXPECT_EQ(picture.size(), c.pixels);
    EXPECT_EQ(picture.devicePixelRatio(), c.deviceRatio);
    EXPECT_EQ(picture.deviceIndependentSize().toSize(), QSize(172, 125));
  }
}

TEST(Artwork, WindowIconHasItsFiveDrawnSizes) {
  const QIcon icon = ui::ApplicationIcon();
  EXPECT_EQ(icon.availableSizes(),
            (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}}));
  // Only the smallest and largest sizes are compared with their drawings.
  for (int size : {16, 128}) {
    SCOPED_TRACE(size);
    const QImage drawn = artwork::DrawApplicationIcon(size);
    EXPECT_EQ(icon.pixmap(size).toImage().convertToFormat(drawn.format()), drawn);
  }
}

}  // namespace

#include "platform/drawing_surface.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QPixmap>
#include <cmath>

namespace platform {
namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kRed = qRgb(255, 0, 0);

// The smallest rectangle holding every pixel of a colour.
QRect BoundsOf(const QImage& image, QRgb rgb) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == rgb) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

int CountOf(const QImage& image, QRgb rgb, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) count += image.pixel(x, y) == rgb;
  }
  return count;
}

// A surface of a given logical size, cleared to white, with a user scale.
class Surface {
 public:
  Surface(int width, int height, double ratio = 0) {
    if (ratio > 0) widget.SetDevicePixelRatioForTest(ratio);
    widget.resize(width, height);
    widget.Clear();
  }
  DrawingSurface widget;
};

TEST(DrawingSurfaceTest, PaletteHoldsTheSixteenClassicColoursRedInTheLowByte) {
  struct Case {
    int index;
    int red, green, blue;
  };
  const Case cases[] = {
      {0, 0, 0, 0},       {1, 0, 0, 128},    {2, 0, 128, 0},    {3, 0, 128, 128},
      {4, 128, 0, 0},     {5, 128, 0, 128},  {6, 128, 128, 0},  {7, 192, 192, 192},
      {8, 128, 128, 128}, {9, 0, 0, 255},    {10, 0, 255, 0},   {11, 0, 255, 255},
      {12, 255, 0, 0},    {13, 255, 0, 255}, {14, 255, 255, 0}, {15, 255, 255, 255},
      {16, 0, 0, 0},      {-1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const Color color = DrawingSurface::PaletteColor(c.index);
    EXPECT_EQ(color, static_cast<Color>(c.red | c.green << 8 | c.blue << 16)) << c.index;
    EXPECT_EQ(ToQColor(color), QColor(c.red, c.green, c.blue)) << c.index;
  }
  EXPECT_EQ(ToQColor(255), QColor(Qt::red));
}

// The moon strip's scale: 80 units across 400 pixels, 4 units down 200, so a
// vertical unit is ten times a horizontal one.
TEST(DrawingSurfaceTest, CircleIsRoundWhenTheUnitsDiffer) {
  Surface surface(400, 200);
  DrawingSurface& s = surface.widget;
  s.SetScale(0, 0, 80, 4);
  s.DrawCircle(40, 2, 1, 255);

  const QImage& image = s.Image();
  const QRect bounds = BoundsOf(image, kRed);
  // Radius 1 unit = 5 pixels: 10 pixels across and 10 down, within the one
  // pixel that the outline's width adds or takes.
  EXPECT_NEAR(bounds.width(), 10, 1);
  EXPECT_NEAR(bounds.height(), 10, 1);
  EXPECT_NEAR(bounds.center().x(), 200, 1);
  EXPECT_NEAR(bounds.center().y(), 100, 1);
  EXPECT_EQ(image.pixel(200, 100), kWhite) << "an outline, not a disc";
  // Closed: every row and every column of the box meets the outline.
  for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
    EXPECT_GT(CountOf(image, kRed, QRect(bounds.left(), y, bounds.width(), 1)), 0) << y;
  }
  for (int x = bounds.left(); x <= bounds.right(); ++x) {
    EXPECT_GT(CountOf(image, kRed, QRect(x, bounds.top(), 1, bounds.height())), 0) << x;
  }
}

TEST(DrawingSurfaceTest, CircleWithoutColourUsesTheForeground) {
  Surface surface(100, 100);
  DrawingSurface& s = surface.widget;
  s.SetScale(0, 0, 10, 10);
  s.SetForeColor(DrawingSurface::PaletteColor(1));
  s.DrawCircle(5, 5, 2);
  const QRect bounds = BoundsOf(s.Image(), qRgb(0, 0, 128));
  EXPECT_NEAR(bounds.width(), 40, 1);
  EXPECT_NEAR(bounds.height(), 40, 1);
}

TEST(DrawingSurfaceTest, MeasuresInTwipsUntilScaledAndKeepsTheScaleThroughClear) {
  Surface surface(200, 100);
  DrawingSurface& s = surface.widget;
  // 15 twips to a pixel: 150 twips down is row 10, 1500 across column 100.
  s.DrawLine(0, 150, 1500, 150);
  const QImage& before = s.Image();
  EXPECT_EQ(CountOf(before, kBlack, QRect(0, 10, 101, 1)), 101);
  EXPECT_EQ(before.pixel(101, 10), kWhite);
  EXPECT_EQ(CountOf(before, kBlack, before.rect()), 101);
  s.PlotPoint(300, 450, 255);
  EXPECT_EQ(s.Image().pixel(20, 30), kRed);

  s.SetScale(0, 0, 10, 5);  // 20 pixels to the unit
  s.Clear();
  EXPECT_EQ(CountOf(s.Image(), kWhite, s.Image().rect()), 200 * 100);
  s.PlotPoint(5, 2.5, 255);
  EXPECT_EQ(s.Image().pixel(100, 50), kRed);
  s.Clear();
  s.DrawLine(0, 1, 10, 1);
  EXPECT_EQ(CountOf(s.Image(), kBlack, QRect(0, 20, 200, 1)), 200);
}

TEST(DrawingSurfaceTest, DottedLinesShowEveryOtherPixel) {
  Surface surface(100, 40);
  DrawingSurface& s = surface.widget;
  s.SetScale(0, 0, 100, 40);
  s.DrawLine(0, 5, 99, 5);
  s.SetLineStyle(LineStyle::Dotted);
  s.DrawLine(0, 10, 99, 10);
  s.DrawLine(50, 20, 50, 39);
  s.SetLineStyle(LineStyle::Solid);
  s.DrawLine(70, 15, 75, 39);  // steep: one pixel on every row

  const QImage& image = s.Image();
  EXPECT_EQ(CountOf(image, kBlack, QRect(0, 5, 100, 1)), 100);
  for (int x = 0; x < 100; ++x) {
    EXPECT_EQ(image.pixel(x, 10), x % 2 == 0 ? kBlack : kWhite) << x;
  }
  for (int y = 20; y < 40; ++y) {
    EXPECT_EQ(image.pixel(50, y), y % 2 == 0 ? kBlack : kWhite) << y;
  }
  for (int y = 15; y < 40; ++y) {
    EXPECT_EQ(CountOf(image, kBlack, QRect(70, y, 6, 1)), 1) << y;
  }
}

TEST(DrawingSurfaceTest, PlotPointSetsOnePixelInItsColour) {
  Surface surface(60, 32);
  DrawingSurface& s = surface.widget;
  s.SetScale(0, 0, 60, 32);
  s.PlotPoint(31.0443, 0.06, DrawingSurface::PaletteColor(10));
  const QImage& image = s.Image();
  EXPECT_EQ(image.pixel(31, 0), qRgb(0, 255, 0));
  EXPECT_EQ(CountOf(image, kWhite, image.rect()), 60 * 32 - 1);
  // Off the surface: nothing, and no harm.
  s.PlotPoint(-1, 5, 255);
  s.PlotPoint(60, 5, 255);
  s.PlotPoint(1e300, -1e300, 255);
  EXPECT_EQ(CountOf(image, kWhite, image.rect()), 60 * 32 - 1);
}

TEST(DrawingSurfaceTest, FarOffShapesLeaveThePictureAlone) {
  Surface surface(60, 32);
  DrawingSurface& s = surface.widget;
  s.SetScale(0, 0, 60, 32);
  s.DrawLine(-1e308, -5, 1e308, -5);
  s.DrawLine(-1e308, -1e308, 1e308, -1e308);
  s.DrawLine(1e300, 0, 1e300, 32);
  s.DrawCircle(30, 16, 1e12);  // its ring lies far outside
  s.DrawCircle(-1e300, 0, 1);
  EXPECT_EQ(CountOf(s.Image(), kWhite, s.Image().rect()), 60 * 32);
}

TEST(DrawingSurfaceTest, BackColourClearsTheWholePicture) {
  Surface surface(50, 20);
  DrawingSurface& s = surface.widget;
  s.DrawLine(0, 0, 750, 300);
  s.SetBackColor(DrawingSurface::PaletteColor(7));
  EXPECT_EQ(CountOf(s.Image(), qRgb(192, 192, 192), s.Image().rect()), 50 * 20);
}

TEST(DrawingSurfaceTest, TextStartsAtThePositionOnATransparentBackground) {
  Surface surface(200, 60);
  DrawingSurface& s = surface.widget;
  s.SetScale(0, 0, 200, 60);
  // Paint the picture green, a colour that is not the background, so an
  // opaque text background would show as white.
  s.SetForeColor(DrawingSurface::PaletteColor(10));
  for (int y = 0; y < 60; ++y) s.DrawLine(0, y, 200, y);
  const QRgb green = qRgb(0, 255, 0);

  s.SetForeColor(0);
  s.SetFont("DejaVu Sans", 12);
  s.PosX = 50;
  s.PosY = 20;
  s.PrintText("HHH");

  const QImage& image = s.Image();
  QRect ink;
  int dark = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != green) ink |= QRect(x, y, 1, 1);
      dark += qGray(image.pixel(x, y)) < 64;
    }
  }
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_GT(dark, 20) << "glyphs in the foreground colour";
  EXPECT_EQ(CountOf(image, kWhite, image.rect()), 0) << "no background behind the text";
  // The capital's top sits between the line's top and its baseline; its left
  // edge within a small side bearing of the position.
  QFont font("DejaVu Sans");
  font.setPointSizeF(12);
  const QFontMetricsF metrics(font, &image);
  EXPECT_GE(ink.left(), 50);
  EXPECT_LT(ink.left(), 50 + metrics.averageCharWidth() / 2);
  EXPECT_GE(ink.top(), 20);
  EXPECT_LT(ink.top(), 20 + metrics.ascent());
  EXPECT_LE(ink.bottom(), 20 + metrics.height());
  EXPECT_GT(CountOf(image, green, ink), ink.width() * ink.height() / 4) << "gaps between strokes";
}

TEST(DrawingSurfaceTest, SeveralTextsRunOnWithoutAGap) {
  Surface joined(120, 30);
  Surface parts(120, 30);
  joined.widget.PrintText("43.8''");
  parts.widget.PrintText(QString("43.8"), QString("''"));
  EXPECT_EQ(joined.widget.Image(), parts.widget.Image());
  EXPECT_GT(CountOf(parts.widget.Image(), kBlack, parts.widget.Image().rect()), 0);
}

TEST(DrawingSurfaceTest, RepaintsFromTheBackingImageAfterBeingHidden) {
  for (const bool border : {false, true}) {
    SCOPED_TRACE(border ? "with border" : "without border");
    DrawingSurface s;
    s.SetBorder(border);
    s.resize(164, 84);
    s.show();
    s.SetScale(0, 0, 80, 4);
    s.Clear();
    s.DrawCircle(40, 2, 1, 255);
    s.DrawLine(0, 2, 80, 2);
    s.PosX = 1;
    s.PosY = 3;
    s.PrintText("West");

    const int inset = border ? 2 : 0;
    EXPECT_EQ(s.Image().size(), QSize(164 - 2 * inset, 84 - 2 * inset));
    const QRect inner(inset, inset, s.Image().width(), s.Image().height());
    const QImage first = s.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(first.copy(inner), s.Image());
    s.hide();
    QApplication::processEvents();
    s.show();
    QApplication::processEvents();
    const QImage second = s.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(second, first);
    if (border) {
      EXPECT_NE(second.pixel(0, 0), kWhite) << "the frame is drawn";
    }
  }
}

TEST(DrawingSurfaceTest, ResizingKeepsThePictureAtTheCorner) {
  Surface surface(40, 40);
  DrawingSurface& s = surface.widget;
  s.PlotPoint(150, 150, 255);  // pixel (10, 10)
  s.resize(80, 60);
  s.PlotPoint(900, 750, 255);  // pixel (60, 50), only on the larger surface
  const QImage& image = s.Image();
  EXPECT_EQ(image.size(), QSize(80, 60));
  EXPECT_EQ(image.pixel(10, 10), kRed);
  EXPECT_EQ(image.pixel(60, 50), kRed);
  EXPECT_EQ(CountOf(image, kWhite, image.rect()), 80 * 60 - 2);
}

// The strip, drawn at ratio 1 and at ratio 2 on surfaces of the same logical
// size.
void DrawStrip(DrawingSurface& s) {
  s.SetScale(0, 0, 80, 4);
  s.Clear();
  s.DrawCircle(40, 2, 1, 255);
  s.DrawLine(0, 2, 80, 2);
  s.PlotPoint(10, 1, DrawingSurface::PaletteColor(10));
  s.SetLineStyle(LineStyle::Dotted);
  s.DrawLine(0, 3, 80, 3);
}

TEST(DrawingSurfaceTest, RatioTwoDrawsTheSamePictureAtTwiceTheSize) {
  Surface single(200, 100);
  Surface doubled(200, 100, 2);
  DrawStrip(single.widget);
  DrawStrip(doubled.widget);
  const QImage& one = single.widget.Image();
  const QImage& two = doubled.widget.Image();
  ASSERT_EQ(two.size(), QSize(400, 200));
  EXPECT_EQ(two.devicePixelRatio(), 2);
  EXPECT_EQ(doubled.widget.ToDevice(40, 2), QPointF(200, 100));

  // The point and the solid line cover whole logical pixels.
  EXPECT_EQ(one.pixel(25, 25), qRgb(0, 255, 0));
  EXPECT_EQ(CountOf(two, qRgb(0, 255, 0), two.rect()), 4);
  EXPECT_EQ(CountOf(two, qRgb(0, 255, 0), QRect(50, 50, 2, 2)), 4);
  EXPECT_EQ(CountOf(one, kBlack, QRect(0, 50, 200, 1)), 200);
  EXPECT_EQ(CountOf(two, kBlack, QRect(0, 100, 400, 2)), 800);
  // The dots are two device pixels long with gaps as long.
  for (int x = 0; x < 400; ++x) {
    EXPECT_EQ(two.pixel(x, 150), (x / 2) % 2 == 0 ? kBlack : kWhite) << x;
  }
  // The circle doubles: the outline may shift by one device pixel.
  const QRect circleOne = BoundsOf(one, kRed);
  const QRect circleTwo = BoundsOf(two, kRed);
  EXPECT_NEAR(circleTwo.left(), 2 * circleOne.left(), 1);
  EXPECT_NEAR(circleTwo.top(), 2 * circleOne.top(), 1);
  EXPECT_NEAR(circleTwo.width(), 2 * circleOne.width(), 2);
  EXPECT_NEAR(circleTwo.height(), 2 * circleOne.height(), 2);
}

TEST(DrawingSurfaceTest, ANewRatioKeepsThePicture) {
  Surface surface(200, 100);
  DrawStrip(surface.widget);
  const QImage before = surface.widget.Image();
  surface.widget.SetDevicePixelRatioForTest(2);
  const QImage& after = surface.widget.Image();
  ASSERT_EQ(after.size(), QSize(400, 200));
  for (int y = 0; y < after.height(); ++y) {
    for (int x = 0; x < after.width(); ++x) {
      ASSERT_EQ(after.pixel(x, y), before.pixel(x / 2, y / 2)) << x << "," << y;
    }
  }
}

// QT_SCALE_FACTOR=-1 makes the screen report such ratios; the surface draws as
// at ratio 1 instead of making an image of negative or absurd size.
TEST(DrawingSurfaceTest, ARatioOfZeroOrBelowDrawsAsOne) {
  Surface plain(200, 100);
  DrawStrip(plain.widget);
  for (double ratio : {-1.0, 0.0, -0.5, std::nan(""), -HUGE_VAL}) {
    SCOPED_TRACE(ratio);
    Surface odd(200, 100);
    odd.widget.SetDevicePixelRatioForTest(ratio);
    DrawStrip(odd.widget);
    EXPECT_EQ(odd.widget.Image().devicePixelRatio(), 1.0);
    EXPECT_EQ(odd.widget.Image(), plain.widget.Image());
  }
}

}  // namespace
}  // namespace platform

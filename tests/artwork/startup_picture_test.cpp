#include "artwork/startup_picture.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QXmlStreamReader>
#include <algorithm>
#include <utility>
#include <vector>

namespace artwork {
namespace {

int Luminance(QRgb c) { return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000; }

// Alternations between dark and bright along a line of luminances, with a
// dead band of a tenth of the range so that cloud texture does not count.
int DarkBrightAlternations(const std::vector<int>& values) {
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  const int middle = (*low + *high) / 2;
  const int deadBand = (*high - *low) / 10;
  int state = 0;  // -1 dark, +1 bright
  int alternations = 0;
  for (int v : values) {
    const int now = v < middle - deadBand ? -1 : v > middle + deadBand ? 1 : state;
    if (state != 0 && now != state) ++alternations;
    state = now;
  }
  return alternations;
}

TEST(StartupPicture, IsJupitersBandedDiscOnBlack) {
  const QImage picture = DrawStartupPicture();
  ASSERT_EQ(picture.size(), QSize(172, 125));
  EXPECT_EQ(picture.format(), QImage::Format_RGB32);

  // The limb curves down the left: sky at the left corners and mid-left edge,
  // cloud tops at the right ones.
  for (const QPoint p : {QPoint(0, 0), QPoint(0, 124), QPoint(3, 62)}) {
    EXPECT_EQ(picture.pixel(p), qRgb(0, 0, 0)) << p.x() << "," << p.y();
  }
  for (const QPoint p : {QPoint(171, 0), QPoint(171, 124)}) {
    EXPECT_GT(Luminance(picture.pixel(p)), 100) << p.x() << "," << p.y();
  }

  // Down a line through the disc, at least three dark belts between bright zones.
  std::vector<int> column;
  for (int y = 0; y < picture.height(); ++y) column.push_back(Luminance(picture.pixel(150, y)));
  EXPECT_GE(DarkBrightAlternations(column), 5);

  // A moon's shadow: a near-black spot amid the bright clouds near the limb.
  int darkest = 255, brightest = 0;
  for (int y = 20; y < 60; ++y) {
    for (int x = 40; x < 60; ++x) {
      darkest = std::min(darkest, Luminance(picture.pixel(x, y)));
      brightest = std::max(brightest, Luminance(picture.pixel(x, y)));
    }
  }
  EXPECT_LT(darkest, 30);
  EXPECT_GT(brightest, 150);
}

TEST(StartupPicture, IsTheSameOnEveryCall) {
  EXPECT_EQ(DrawStartupPicture(), DrawStartupPicture());
}

TEST(StartupPicture, IsDrawnAtTheScreensPixelRatio) {
  const QImage normal = DrawStartupPicture(1);
  const QImage sharp = DrawStartupPicture(2);
  EXPECT_EQ(sharp.size(), QSize(344, 250));
  EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(172, 125));
  // The same scene: brought back to one pixel in two, it differs from the
  // ordinary picture only by sampling.
  const QImage halved = sharp.scaled(normal.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(normal.format());
  double difference = 0;
  for (int y = 0; y < normal.height(); ++y) {
    for (int x = 0; x < normal.width(); ++x) {
      difference += std::abs(qGray(normal.pixel(x, y)) - qGray(halved.pixel(x, y)));
    }
  }
  EXPECT_LT(difference / (normal.width() * normal.height()), 6.0) << "mean grey-level difference";
}

TEST(ApplicationIcon, ShowsJupiterAndFourSeparateMoonsInARow) {
  for (int size : {16, 32, 64, 256}) {
    SCOPED_TRACE(size);
    const QImage icon = DrawApplicationIcon(size);
    ASSERT_EQ(icon.size(), QSize(size, size));
    ASSERT_TRUE(icon.hasAlphaChannel());
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(size - 1, size - 1)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255);

    // Along the middle row: moon, moon, planet, moon, moon, each apart.
    const int row = size / 2;
    std::vector<int> runLengths;
    bool inside = false;
    for (int x = 0; x < size; ++x) {
      const bool opaque = qAlpha(icon.pixel(x, row)) >= 128;
      if (opaque && !inside) runLengths.push_back(0);
      if (opaque) ++runLengths.back();
      inside = opaque;
    }
    ASSERT_EQ(runLengths.size(), 5u);
    for (int i : {0, 1, 3, 4}) EXPECT_LT(runLengths[i] * 3, runLengths[2]) << i;
  }
}

// The horizontal extents of the opaque runs along a row of an icon.
std::vector<std::pair<int, int>> OpaqueRuns(const QImage& icon, int row) {
  std::vector<std::pair<int, int>> runs;
  bool inside = false;
  for (int x = 0; x < icon.width(); ++x) {
    const bool opaque = qAlpha(icon.pixel(x, row)) >= 128;
    if (opaque && !inside) runs.push_back({x, x});
    if (opaque) runs.back().second = x;
    inside = opaque;
  }
  return runs;
}

TEST(ApplicationIcon, ScalableVersionHasTheShapesOfTheLargestPng) {
  const QString svg = QString::fromStdString(ApplicationIconSvg());
  QXmlStreamReader xml(svg);
  // Each filled ellipse's left and right edge, in drawing order.
  std::vector<std::pair<double, double>> ellipses;
  QStringList fills;
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"ellipse") {
      const auto a = xml.attributes();
      const double cx = a.value("cx").toDouble(), rx = a.value("rx").toDouble();
      ellipses.push_back({cx - rx, cx + rx});
      fills << a.value("fill").toString();
    }
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  // The banded disc and its limb layer, the four moons from east to west, and
  // between them the spot and ovals on the disc.
  ASSERT_GE(fills.size(), 6);
  EXPECT_EQ(fills.front(), "url(#bands)");
  EXPECT_EQ(
      fills.mid(fills.size() - 5),
      (QStringList{"url(#limb)", "url(#callisto)", "url(#europa)", "url(#io)", "url(#ganymede)"}));

  // Along the middle row the PNG's five opaque runs are the SVG's disc and
  // moons, to within a pixel of antialiasing.
  const auto runs = OpaqueRuns(DrawApplicationIcon(256), 128);
  ASSERT_EQ(runs.size(), 5u);
  const std::pair<double, double> shapes[] = {ellipses[ellipses.size() - 4],
                                              ellipses[ellipses.size() - 3], ellipses.front(),
                                              ellipses[ellipses.size() - 2], ellipses.back()};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(runs[i].first, shapes[i].first, 1.0);
    EXPECT_NEAR(runs[i].second + 1, shapes[i].second, 1.0);
  }
}

}  // namespace
}  // namespace artwork

#include "artwork/light_curve_picture.h"

#include <gtest/gtest.h>

#include <QColor>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace artwork {
namespace {

using presentation::LightCurveChart;
using presentation::LightCurveSample;

constexpr double kMinute = 1.0 / 1440;
constexpr double kMid = 2461326.25;  // 2026-10-12 18:00 UT
const QSize kSize(520, 220);

// The share of a unit disc covered by a disc of radius `r` whose centre is
// `d` away: the area of the lens of two circles (Weisstein, "Circle-Circle
// Intersection").
double CoveredShare(double r, double d) {
  if (d >= 1 + r) return 0;
  if (d <= r - 1) return 1;
  if (d <= 1 - r) return r * r;
  const double a = r * r * std::acos((d * d + r * r - 1) / (2 * d * r)) +
                   std::acos((d * d + 1 - r * r) / (2 * d)) -
                   0.5 * std::sqrt((-d + r + 1) * (d + r - 1) * (d - r + 1) * (d + r + 1));
  return a / std::numbers::pi;
}

// A partial occultation of a unit disc by an equal disc passing 0.8 radii
// from its centre at one radius a minute: contacts where the centres are 2
// apart, sqrt(4 - 0.64) = 1.833 minutes either side of mid. The pair is two
// equally bright moons. An odd count of samples puts one at mid.
LightCurveChart PartialOccultation() {
  const double impact = 0.8;
  const double halfLength = std::sqrt(4 - impact * impact) * kMinute;
  LightCurveChart chart;
  chart.Contacts = {{kMid - halfLength}, {kMid + halfLength}};
  chart.Mid = ephemeris::JulianDayUt{kMid};
  chart.Span = {chart.Contacts.Start - 2 * kMinute, chart.Contacts.End + 2 * kMinute};
  const int count = 401;
  for (int i = 0; i < count; ++i) {
    const double time = chart.Span.Start.Days + chart.Span.Days() * i / (count - 1);
    const double along = (time - kMid) / kMinute;
    const double light = 1 - CoveredShare(1, std::hypot(impact, along));
    chart.Samples.push_back({time, light, (1 + light) / 2});
  }
  chart.ShowPair = true;
  chart.ZoneName = "GMT+1";
  chart.Zone = ephemeris::TimeZone::Fixed(-1);
  chart.TargetName = "Io";
  chart.PairName = "Io + Europa";
  chart.TargetLabel = "Io fades 0.52 mag";
  chart.PairLabel = "pair fades 0.21 mag";
  return chart;
}

// A total eclipse: the light falls linearly to nothing, stays at nothing
// between the umbral contacts and rises again.
LightCurveChart TotalEclipse() {
  LightCurveChart chart;
  chart.Contacts = {{kMid - 5 * kMinute}, {kMid + 5 * kMinute}};
  chart.Mid = ephemeris::JulianDayUt{kMid};
  chart.Umbra = ephemeris::UtRange{{kMid - 2 * kMinute}, {kMid + 2 * kMinute}};
  chart.Span = {chart.Contacts.Start - 2 * kMinute, chart.Contacts.End + 2 * kMinute};
  for (int i = 0; i <= 280; ++i) {
    const double time = chart.Span.Start.Days + chart.Span.Days() * i / 280;
    const double away = std::abs(time - kMid) / kMinute;
    const double light = std::clamp((away - 2) / 3, 0.0, 1.0);
    chart.Samples.push_back({time, light, 0.5 + light / 2});
  }
  chart.ZoneName = "GMT";
  chart.TargetName = "Io";
  chart.TargetLabel = "Io: no light";
  return chart;
}

bool Near(QRgb pixel, QRgb colour, int tolerance) {
  return std::abs(qRed(pixel) - qRed(colour)) <= tolerance &&
         std::abs(qGreen(pixel) - qGreen(colour)) <= tolerance &&
         std::abs(qBlue(pixel) - qBlue(colour)) <= tolerance;
}

// The drawn curve of one colour, column by column inside the plot, in device
// pixels: the middle row of its pixels, or -1 where it is absent. Antialiased
// edges within 40 of each channel count, so that the middle is the pen's; the
// other colours of the picture and their blends with white lie farther away.
std::vector<double> CurveRows(const QImage& image, const QRectF& plot, QRgb colour) {
  const double ratio = image.devicePixelRatio();
  std::vector<double> rows(static_cast<std::size_t>(image.width()), -1);
  for (int x = static_cast<int>(plot.left() * ratio) + 2; x < plot.right() * ratio - 1; ++x) {
    int top = -1, bottom = -1;
    for (int y = static_cast<int>(plot.top() * ratio); y < plot.bottom() * ratio - 1; ++y) {
      if (!Near(image.pixel(x, y), colour, 40)) continue;
      if (top < 0) top = y;
      bottom = y;
    }
    if (top >= 0) rows[static_cast<std::size_t>(x)] = (top + bottom) / 2.0;
  }
  return rows;
}

// The lowest point of a curve: its row, and the middle of the columns that
// reach it (a flat bottom is centred on its middle).
struct Lowest {
  double Column;
  double Row;
};
Lowest LowestPoint(const std::vector<double>& rows) {
  const double deepest = *std::max_element(rows.begin(), rows.end());
  int first = -1, last = -1;
  for (int x = 0; x < static_cast<int>(rows.size()); ++x) {
    if (rows[static_cast<std::size_t>(x)] < deepest - 0.5) continue;
    if (first < 0) first = x;
    last = x;
  }
  return {(first + last) / 2.0, deepest};
}

// The device columns inside the plot where at least a fifth of the height
// is exactly the colour: the marks' vertical lines, dashed or not.
std::vector<int> MarkColumns(const QImage& image, const QRectF& plot, QRgb colour) {
  const double ratio = image.devicePixelRatio();
  const int top = static_cast<int>(std::ceil(plot.top() * ratio));
  const int bottom = static_cast<int>(plot.bottom() * ratio) - 1;
  std::vector<int> columns;
  // From two logical pixels inside the frame, whose left line is black too.
  for (int x = static_cast<int>((plot.left() + 2) * ratio); x < plot.right() * ratio; ++x) {
    int count = 0;
    for (int y = top; y < bottom; ++y) count += image.pixel(x, y) == colour;
    if (count * 5 >= bottom - top) columns.push_back(x);
  }
  return columns;
}

TEST(LightCurvePicture, ScaleSpansTheAxesAndFitsTheDip) {
  LightCurveChart chart = PartialOccultation();
  const LightCurveScale scale = LightCurveScaleOf(chart, QSizeF(kSize));
  const double from = chart.Span.Start.Days, to = chart.Span.End.Days;
  EXPECT_DOUBLE_EQ(scale.X({from}), scale.Plot.left());
  EXPECT_DOUBLE_EQ(scale.X({to}), scale.Plot.right());
  EXPECT_DOUBLE_EQ(scale.X({(from + to) / 2}), scale.Plot.center().x());
  EXPECT_DOUBLE_EQ(scale.Y(scale.Low), scale.Plot.bottom());
  EXPECT_DOUBLE_EQ(scale.Y(scale.High), scale.Plot.top());
  EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(kSize)).contains(scale.Plot));

  // Whatever the depth, the whole dip and the steady light are inside the
  // plot, and the dip fills at least half of the height below full light.
  for (const double lowest : {0.0, 0.05, 0.3745, 0.62, 0.9, 0.958, 0.995}) {
    chart.Samples = {{from, 1, 1}, {chart.Mid, lowest, lowest}, {to, 1, 1}};
    const LightCurveScale s = LightCurveScaleOf(chart, QSizeF(kSize));
    EXPECT_LT(s.Low, lowest) << lowest;
    EXPECT_GT(s.High, 1) << lowest;
    EXPECT_GE((1 - lowest) / (1 - s.Low), 0.5) << lowest;
    // Grid lines a round step apart, four or more between the bottom and full light.
    EXPECT_GE((1 - s.Low) / s.GridStep, 4) << lowest;
  }
}

TEST(LightCurvePicture, TicksAtRoundLocalMinutes) {
  // From 17:56:10 to 18:03:50 UT: in GMT+1 the ticks read 18:57 to 19:03,
  // one a minute since the 450-pixel plot has room for eight labels.
  LightCurveChart chart = PartialOccultation();
  const LightCurveScale scale = LightCurveScaleOf(chart, QSizeF(kSize));
  const std::vector<TimeTick> ticks = LightCurveTicks(chart, scale);
  ASSERT_FALSE(ticks.empty());
  EXPECT_EQ(ticks.front().Label, "18:57");
  EXPECT_EQ(ticks.back().Label, "19:03");
  EXPECT_EQ(ticks.size(), 7u);
  // 19:00 local is 18:00 UT, the middle.
  const auto seven = std::find_if(ticks.begin(), ticks.end(),
                                  [](const TimeTick& tick) { return tick.Label == "19:00"; });
  ASSERT_NE(seven, ticks.end());
  EXPECT_NEAR(seven->X, scale.X({kMid}), 1e-6);

  // Across local midnight, five hours behind UT, ten minutes apart on a
  // narrow picture: 23:50 to 00:20 local is 04:50 to 05:20 UT.
  chart.Zone = ephemeris::TimeZone::Fixed(5);
  chart.Span = {{kMid + (10 * 60 + 50) * kMinute}, {kMid + (11 * 60 + 20) * kMinute}};
  const LightCurveScale narrow = LightCurveScaleOf(chart, QSizeF(260, 200));
  std::vector<QString> labels;
  for (const TimeTick& tick : LightCurveTicks(chart, narrow)) labels.push_back(tick.Label);
  EXPECT_EQ(labels, (std::vector<QString>{"23:50", "00:00", "00:10", "00:20"}));
}

}  // namespace
}  // namespace artwork

namespace artwork {
namespace {

using presentation::LightCurveChart;
using presentation::LightCurveSample;

class LightCurveAtRatio : public testing::TestWithParam<double> {};

TEST_P(LightCurveAtRatio, CurveLowestAtMidAndAtTheDepth) {
  const double ratio = GetParam();
  const LightCurveChart chart = PartialOccultation();
  const QImage image = DrawLightCurve(chart, kSize, ratio);
  ASSERT_EQ(image.size(), kSize * ratio);
  EXPECT_EQ(image.devicePixelRatio(), ratio);
  const LightCurveScale scale = LightCurveScaleOf(chart, QSizeF(kSize));

  // Equal discs 0.8 radii apart: the lens is 2 acos(0.4) - 0.4 sqrt(3.36) =
  // 1.58535 of the target's pi, 0.50463; the target falls to 0.49537, the pair
  // to 0.74768. One device pixel either way: the pen's rows are whole pixels
  // around a centre that is not.
  const double targetLowest = 1 - CoveredShare(1, 0.8);
  EXPECT_NEAR(targetLowest, 0.49537, 0.00001);
  struct Case {
    const char* curve;
    QRgb colour;
    double lowest;
  };
  for (const Case& c : {Case{"target", kTargetCurveColour, targetLowest},
                        Case{"pair", kPairCurveColour, (1 + targetLowest) / 2}}) {
    const Lowest lowest = LowestPoint(CurveRows(image, scale.Plot, c.colour));
    EXPECT_NEAR(lowest.Column, scale.X({kMid}) * ratio, 1) << c.curve;
    EXPECT_NEAR(lowest.Row, scale.Y(c.lowest) * ratio, 1) << c.curve;
  }
  // Full light before the start: the curve at the left edge lies on 100 %.
  const std::vector<double> rows = CurveRows(image, scale.Plot, kTargetCurveColour);
  const int early = static_cast<int>(scale.X(chart.Contacts.Start - kMinute) * ratio);
  EXPECT_NEAR(rows[static_cast<std::size_t>(early)], scale.Y(1) * ratio, 1);
}

TEST_P(LightCurveAtRatio, ContactsMarkedOnWholeDevicePixels) {
  const double ratio = GetParam();
  const LightCurveChart chart = TotalEclipse();
  const QImage image = DrawLightCurve(chart, kSize, ratio);
  const LightCurveScale scale = LightCurveScaleOf(chart, QSizeF(kSize));
  // A line one logical pixel wide is as many device pixels as the ratio.
  const int width = static_cast<int>(std::lround(ratio));

  struct Case {
    const char* mark;
    QRgb colour;
    std::vector<ephemeris::JulianDayUt> times;
  };
  const Case cases[] = {
      {"start and end", kContactColour, {chart.Contacts.Start, chart.Contacts.End}},
      {"mid", kMidColour, {chart.Mid}},
      {"umbral contacts", kUmbraColour, {chart.Umbra->Start, chart.Umbra->End}},
  };
  for (const Case& c : cases) {
    const std::vector<int> columns = MarkColumns(image, scale.Plot, c.colour);
    ASSERT_EQ(columns.size(), c.times.size() * width) << c.mark;
    for (std::size_t i = 0; i < c.times.size(); ++i) {
      // Whole columns, side by side, centred within a device pixel of the time.
      const int first = columns[i * width];
      const int last = columns[i * width + width - 1];
      EXPECT_EQ(last - first, width - 1) << c.mark;
      EXPECT_NEAR((first + last + 1) / 2.0, scale.X(c.times[i]) * ratio, 1) << c.mark;
      // Sharp: where the ground two pixels out is white on both sides, so
      // is the pixel next to the line; a line between pixels would blur into it.
      int checked = 0;
      for (int y = static_cast<int>(scale.Plot.top() * ratio) + 1;
           y < static_cast<int>(scale.Plot.bottom() * ratio) - 1; ++y) {
        if (image.pixel(first, y) != c.colour ||
            image.pixel(first - 2, y) != kLightCurveBackground ||
            image.pixel(last + 2, y) != kLightCurveBackground)
          continue;
        ++checked;
        EXPECT_EQ(image.pixel(first - 1, y), kLightCurveBackground) << c.mark << " row " << y;
        EXPECT_EQ(image.pixel(last + 1, y), kLightCurveBackground) << c.mark << " row " << y;
      }
      EXPECT_GT(checked, 20) << c.mark;
    }
  }

  // The flat bottom between the umbral contacts lies on no light; its middle
  // is mid.
  const Lowest lowest = LowestPoint(CurveRows(image, scale.Plot, kTargetCurveColour));
  EXPECT_NEAR(lowest.Row, scale.Y(0) * ratio, 1);
  EXPECT_NEAR(lowest.Column, scale.X({kMid}) * ratio, 1);
  // An eclipse shows no pair's curve.
  const std::vector<double> pair = CurveRows(image, scale.Plot, kPairCurveColour);
  EXPECT_TRUE(std::all_of(pair.begin(), pair.end(), [](double row) { return row < 0; }));
}

INSTANTIATE_TEST_SUITE_P(Ratios, LightCurveAtRatio, testing::Values(1.0, 2.0, 3.0),
                         [](const testing::TestParamInfo<double>& info) {
                           return "x" + std::to_string(static_cast<int>(info.param));
                         });

TEST(LightCurvePicture, NoUmbralMarksWithoutUmbralContacts) {
  const LightCurveChart chart = PartialOccultation();
  const QImage image = DrawLightCurve(chart, kSize, 1);
  const LightCurveScale scale = LightCurveScaleOf(chart, QSizeF(kSize));
  EXPECT_TRUE(MarkColumns(image, scale.Plot, kUmbraColour).empty());
  EXPECT_EQ(MarkColumns(image, scale.Plot, kContactColour).size(), 2u);
}

// An occultation that dims neither moon: the curves lie flat on full light.
LightCurveChart NoDrop() {
  LightCurveChart chart = PartialOccultation();
  for (LightCurveSample& sample : chart.Samples) sample = {sample.Time, 1, 1};
  chart.TargetLabel = "Callisto: no measurable drop";
  chart.PairLabel = "pair: no measurable drop";
  return chart;
}

// The depth labels stand clear of the curves, by the picture's pixels: none
// of a curve's colour inside a label's rectangle, the label's dark text in
// it, inside the plot and apart from each other; at two sizes and ratios.
TEST(LightCurvePicture, LabelsStandClearOfTheCurves) {
  struct Case {
    const char* name;
    LightCurveChart chart;
  };
  const Case cases[] = {
      {"partial", PartialOccultation()}, {"total", TotalEclipse()}, {"no drop", NoDrop()}};
  for (const Case& c : cases) {
    for (const QSize size : {kSize, QSize(320, 150)}) {
      for (const double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(testing::Message() << c.name << " " << size.width() << " x" << ratio);
        const QImage image = DrawLightCurve(c.chart, size, ratio);
        const LightCurveScale scale = LightCurveScaleOf(c.chart, QSizeF(size));
        const std::vector<PlacedLabel> labels = LightCurveLabels(c.chart, QSizeF(size));
        ASSERT_EQ(labels.size(), c.chart.ShowPair ? 2u : 1u);
        EXPECT_EQ(labels[0].Text.toStdString(), c.chart.TargetLabel);
        for (const PlacedLabel& label : labels) {
          SCOPED_TRACE(label.Text.toStdString());
          EXPECT_TRUE(scale.Plot.contains(label.Box));
          const QRect device(QPoint(static_cast<int>(std::floor(label.Box.left() * ratio)),
                                    static_cast<int>(std::floor(label.Box.top() * ratio))),
                             QPoint(static_cast<int>(std::ceil(label.Box.right() * ratio)) - 1,
                                    static_cast<int>(std::ceil(label.Box.bottom() * ratio)) - 1));
          int curve = 0, dark = 0;
          for (int y = device.top(); y <= device.bottom(); ++y) {
            for (int x = device.left(); x <= device.right(); ++x) {
              const QRgb pixel = image.pixel(x, y);
              curve += Near(pixel, kTargetCurveColour, 60) || Near(pixel, kPairCurveColour, 60);
              dark += qGray(pixel) < 100;
            }
          }
          EXPECT_EQ(curve, 0) << "curve pixels under the label";
          EXPECT_GT(dark, 10 * ratio * ratio) << "the label's text is drawn there";
        }
        if (labels.size() == 2) {
          EXPECT_FALSE(labels[0].Box.intersects(labels[1].Box));
        }
      }
    }
  }
}

TEST(LightCurvePicture, TooSmallOrEmptyIsABlankPicture) {
  LightCurveChart empty;
  for (const auto& [chart, size] :
       {std::pair{PartialOccultation(), QSize(40, 30)}, std::pair{empty, kSize}}) {
    const QImage image = DrawLightCurve(chart, size, 2);
    EXPECT_EQ(image.size(), size * 2);
    bool blank = true;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) blank &= image.pixel(x, y) == kLightCurveBackground;
    EXPECT_TRUE(blank) << size.width();
  }
}

}  // namespace
}  // namespace artwork

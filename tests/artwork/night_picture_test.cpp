#include "artwork/night_picture.h"

#include <gtest/gtest.h>

#include <QColor>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/night.h"

namespace artwork {
namespace {

using ephemeris::Moon;
using presentation::MoonPassage;
using presentation::NightPlan;
using presentation::PassageKind;

constexpr double kHour = 1.0 / 24;
constexpr double kStart = 2461388.25;  // 2026 Dec 13, 18:00 UT; the zone is UT
const QSize kSize(860, 440);

// Twelve hours from 18:00 to 06:00: day, the three twilights and night,
// then back; Jupiter a steady 20 degrees up; passages at uneven minutes, so
// that no bar's edge falls on an hour's grid line.
NightPlan MakePlan() {
  NightPlan plan;
  plan.Date = {2026, 12, 13};
  plan.Span.Start = ephemeris::JulianDayUt{kStart};
  plan.Span.End = ephemeris::JulianDayUt{kStart + 12 * kHour};
  const std::pair<double, events::SkyKind> sky[] = {
      {0, events::SkyKind::Day},
      {1, events::SkyKind::CivilTwilight},
      {1.5, events::SkyKind::NauticalTwilight},
      {2, events::SkyKind::AstronomicalTwilight},
      {2.5, events::SkyKind::Night},
      {9.5, events::SkyKind::AstronomicalTwilight},
      {10, events::SkyKind::NauticalTwilight},
      {10.5, events::SkyKind::CivilTwilight},
      {11, events::SkyKind::Day},
      {12, events::SkyKind::Day},
  };
  for (std::size_t i = 0; i + 1 < std::size(sky); ++i)
    plan.Sky.push_back(
        {kStart + sky[i].first * kHour, kStart + sky[i + 1].first * kHour, sky[i].second});
  for (int i = 0; i <= 144; ++i) plan.Samples.push_back({kStart + i * 5.0 / 1440, 20, -30});
  auto at = [](double hours) { return kStart + hours * kHour; };
  plan.Passages = {
      {Moon::Io,
       PassageKind::Transit,
       at(3 + 10 / 60.0),
       at(5 + 20 / 60.0),
       true,
       true,
       {{at(4 + 15 / 60.0), at(5 + 20 / 60.0)}}},
      {Moon::Europa,
       PassageKind::Shadow,
       at(2 + 40 / 60.0),
       at(4 + 25 / 60.0),
       true,
       true,
       {{at(2 + 40 / 60.0), at(4 + 25 / 60.0)}}},
      {Moon::Ganymede, PassageKind::Occultation, at(-1.2), at(1 + 10 / 60.0), true, true, {}},
      {Moon::Ganymede,
       PassageKind::Occultation,
       at(5 + 35 / 60.0),
       at(7 + 25 / 60.0),
       true,
       true,
       {{at(5 + 35 / 60.0), at(7 + 25 / 60.0)}}},
      {Moon::Callisto,
       PassageKind::Eclipse,
       at(6 + 10 / 60.0),
       at(8 + 50 / 60.0),
       true,
       true,
       {{at(6 + 10 / 60.0), at(8 + 50 / 60.0)}}},
  };
  plan.HasRedSpot = true;
  plan.RedSpot = {{at(7 + 20 / 60.0), true}};
  events::MutualEvent mutual;
  mutual.Actor = Moon::Europa;
  mutual.Target = Moon::Io;
  mutual.Span.Start = ephemeris::JulianDayUt{at(8 + 5 / 60.0)};
  mutual.Mid = ephemeris::JulianDayUt{at(8 + 11 / 60.0)};
  mutual.Span.End = ephemeris::JulianDayUt{at(8 + 17 / 60.0)};
  plan.Mutual = {{mutual, true}};
  plan.Instant = ephemeris::JulianDayUt{at(9 + 37 / 60.0)};
  return plan;
}

int Distance(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
         std::abs(qBlue(a) - qBlue(b));
}

QRgb Blend(const QColor& over, const QColor& under, double opacity) {
  auto mix = [&](int a, int b) {
    return static_cast<int>(std::lround(a * opacity + b * (1 - opacity)));
  };
  return qRgb(mix(over.red(), under.red()), mix(over.green(), under.green()),
              mix(over.blue(), under.blue()));
}

// The device pixel at a logical point.
QRgb PixelAt(const QImage& image, double x, double y) {
  const double ratio = image.devicePixelRatio();
  return image.pixel(static_cast<int>(std::floor(x * ratio)),
                     static_cast<int>(std::floor(y * ratio)));
}

class NightPictureAtRatio : public testing::TestWithParam<int> {
 protected:
  NightPlan plan = MakePlan();
  NightLayout layout = LayOutNight(QRectF(QPointF(0, 0), QSizeF(kSize)));
  QImage image = DrawNightImage(plan, kSize, GetParam());
  double X(double julianDayUt) const { return TimeToX(layout, plan, {julianDayUt}); }
};

TEST_P(NightPictureAtRatio, HasThePixelsOfItsRatio) {
  EXPECT_EQ(image.size(), kSize * GetParam());
  EXPECT_EQ(image.devicePixelRatio(), GetParam());
}

// Along the middle of Io's transit bar, the first and last device columns of
// the bar lie where the time axis puts its start and end, within a pixel.
TEST_P(NightPictureAtRatio, BarEndsFallOnTheirTimes) {
  const int ratio = GetParam();
  const QColor io = MoonColor(Moon::Io);
  const QRgb faint = Blend(io, SkyColor(events::SkyKind::Night), kFaintOpacity);
  const MoonPassage& transit = plan.Passages[0];
  const int y =
      static_cast<int>(PassageRow(layout, Moon::Io, PassageKind::Transit).center().y() * ratio);
  int first = -1, last = -1;
  for (int x = 0; x < image.width(); ++x) {
    const QRgb pixel = image.pixel(x, y);
    if (Distance(pixel, io.rgb()) < 12 || Distance(pixel, faint) < 12) {
      if (first < 0) first = x;
      last = x;
    }
  }
  ASSERT_GE(first, 0) << "no bar found";
  EXPECT_NEAR(first, X(transit.Span.Start.Days) * ratio, 1);
  EXPECT_NEAR(last + 1, X(transit.Span.End.Days) * ratio, 1);
}

// The part seen from the site in the moon's own colour, the rest faint over
// the night sky; where seeing begins, the colour changes within a pixel.
TEST_P(NightPictureAtRatio, ObservablePartStrongTheRestFaint) {
  const int ratio = GetParam();
  const MoonPassage& transit = plan.Passages[0];
  const double y = PassageRow(layout, Moon::Io, PassageKind::Transit).center().y();
  const double seen = transit.Observable[0].Start.Days;
  const QRgb strong = MoonColor(Moon::Io).rgb();
  const QRgb faint = Blend(MoonColor(Moon::Io), SkyColor(events::SkyKind::Night), kFaintOpacity);
  // The painter keeps the opacity in 1/255ths: a unit either way in each channel.
  EXPECT_LE(Distance(PixelAt(image, (X(transit.Span.Start.Days) + X(seen)) / 2, y), faint), 3);
  EXPECT_EQ(PixelAt(image, (X(seen) + X(transit.Span.End.Days)) / 2, y) & 0xFFFFFF,
            strong & 0xFFFFFF);
  const int row = static_cast<int>(y * ratio);
  int change = -1;
  for (int x = static_cast<int>(X(transit.Span.Start.Days) * ratio) + 2; x < image.width(); ++x)
    if (Distance(image.pixel(x, row), strong) < 12) {
      change = x;
      break;
    }
  EXPECT_NEAR(change, X(seen) * ratio, 1);
  // A passage beyond the night's start is cut at the plot's edge, all faint.
  const MoonPassage& early = plan.Passages[2];
  // The middle of the bar's top edge, a pixel and a half high below the row's first pixel.
  const double earlyY = PassageRow(layout, Moon::Ganymede, PassageKind::Occultation).top() + 1.75;
  EXPECT_LE(
      Distance(PixelAt(image, layout.Plot.left() + 3, earlyY),
               Blend(MoonColor(Moon::Ganymede), SkyColor(events::SkyKind::Day), kFaintOpacity)),
      3);
  EXPECT_LE(Distance(PixelAt(image, X(early.Span.End.Days) - 3, earlyY),
                     Blend(MoonColor(Moon::Ganymede), SkyColor(events::SkyKind::CivilTwilight),
                           kFaintOpacity)),
            3);
  EXPECT_EQ(PixelAt(image, layout.Plot.left() - 3, earlyY) & 0xFFFFFF,
            kMarginColor.rgb() & 0xFFFFFF);
}

// Each kind of passage has its own row in the lane and its own look: the
// moon on the disc solid, its shadow black in a frame, the moon behind the
// disc dotted, the moon in the shadow hatched.
TEST_P(NightPictureAtRatio, PassageKindsLookDifferent) {
  struct Case {
    std::size_t passage;
    std::optional<QColor> inside;  // the bar's middle
  };
  const Case cases[] = {
      {0, MoonColor(Moon::Io)},
      {1, QColor(Qt::black)},
      {3, std::nullopt},
      {4, std::nullopt},
  };
  const int ratio = GetParam();
  for (const Case& c : cases) {
    const MoonPassage& p = plan.Passages[c.passage];
    const QRectF row = PassageRow(layout, p.Moon, p.Kind);
    const double middle = (X(p.Observable[0].Start.Days) + X(p.Observable[0].End.Days)) / 2;
    SCOPED_TRACE(static_cast<int>(p.Kind));
    EXPECT_EQ(PixelAt(image, middle, row.top() + 1.75) & 0xFFFFFF,
              MoonColor(p.Moon).rgb() & 0xFFFFFF)
        << "the bar's top edge";
    if (c.inside) {
      EXPECT_EQ(PixelAt(image, middle, row.center().y()) & 0xFFFFFF, c.inside->rgb() & 0xFFFFFF);
    } else {
      // Dots or hatching: some of the middle in the moon's colour, not all of it.
      int coloured = 0, all = 0;
      for (int dy = -2 * ratio; dy <= 2 * ratio; ++dy)
        for (int dx = -6 * ratio; dx <= 6 * ratio; ++dx, ++all)
          coloured += (image.pixel(static_cast<int>(middle * ratio) + dx,
                                   static_cast<int>(row.center().y() * ratio) + dy) &
                       0xFFFFFF) == (MoonColor(p.Moon).rgb() & 0xFFFFFF);
      EXPECT_GT(coloured, all / 10);
      EXPECT_LT(coloured, all * 9 / 10);
    }
  }
  // The rows differ: nothing of Io's transit in the shadow's row at its middle.
  const QRectF shadowRow = PassageRow(layout, Moon::Io, PassageKind::Shadow);
  EXPECT_EQ(
      PixelAt(image,
              (X(plan.Passages[0].Span.Start.Days) + X(plan.Passages[0].Span.End.Days)) / 2 + 0.3,
              shadowRow.center().y()) &
          0xFFFFFF,
      SkyColor(events::SkyKind::Night).rgb() & 0xFFFFFF);
}

// The sky behind the chart, by the Sun: day, the three twilights, night.
TEST_P(NightPictureAtRatio, SkyShadedByTheSun) {
  struct Case {
    double hours;
    events::SkyKind kind;
  };
  const Case cases[] = {
      {0.5, events::SkyKind::Day},
      {1.25, events::SkyKind::CivilTwilight},
      {1.75, events::SkyKind::NauticalTwilight},
      {2.25, events::SkyKind::AstronomicalTwilight},
      {6.4, events::SkyKind::Night},
      {10.25, events::SkyKind::NauticalTwilight},
      {11.5, events::SkyKind::Day},
  };
  const double y = layout.Altitude.top() + 4;
  for (const Case& c : cases)
    EXPECT_EQ(PixelAt(image, X(kStart + c.hours * kHour), y) & 0xFFFFFF,
              SkyColor(c.kind).rgb() & 0xFFFFFF)
        << c.hours << " h";
  EXPECT_NE(SkyColor(events::SkyKind::Day), SkyColor(events::SkyKind::Night));
}

// The calculation's instant: a line of its own colour at its column, across
// the chart and the lanes, and nowhere a few pixels aside.
TEST_P(NightPictureAtRatio, InstantLineAtItsColumn) {
  const int ratio = GetParam();
  const double x = X(plan.Instant->Days);
  for (double y : {layout.Altitude.top() + 4, layout.Moons[3].center().y()}) {
    EXPECT_EQ(PixelAt(image, x, y) & 0xFFFFFF, kInstantColor.rgb() & 0xFFFFFF) << y;
    for (double aside : {-2.5, 2.5})
      EXPECT_NE(PixelAt(image, x + aside, y) & 0xFFFFFF, kInstantColor.rgb() & 0xFFFFFF) << aside;
  }
  // Without an instant in the night, no line.
  NightPlan none = plan;
  none.Instant.reset();
  const QImage without = DrawNightImage(none, kSize, ratio);
  EXPECT_NE(PixelAt(without, x, layout.Altitude.top() + 4) & 0xFFFFFF,
            kInstantColor.rgb() & 0xFFFFFF);
}

// At the window's smallest size every line of the legend is in the
// picture, the least altitude's dashes among them; the same when wide.
TEST_P(NightPictureAtRatio, TheWholeLegendFitsAtTheSmallestSize) {
  for (const QSize size : {QSize(420, 260), kSize}) {
    SCOPED_TRACE(size.width());
    const NightLayout small = LayOutNight(QRectF(QPointF(0, 0), QSizeF(size)));
    EXPECT_LE(small.Legend.bottom(), size.height());
    EXPECT_GT(small.Plot.height(), 100) << "room left for the chart and lanes";
    const QImage picture = DrawNightImage(plan, size, GetParam());
    const QRgb dash = Blend(QColor(255, 190, 90), kMarginColor, 160 / 255.0);
    bool instant = false, leastAltitude = false;
    for (double y = small.Legend.top(); y < small.Legend.bottom(); y += 0.5) {
      for (double x = small.Legend.left(); x < small.Legend.right(); x += 0.5) {
        const QRgb pixel = PixelAt(picture, x, y);
        instant = instant || Distance(pixel, kInstantColor.rgb()) == 0;
        leastAltitude = leastAltitude || Distance(pixel, dash) <= 6;
      }
    }
    EXPECT_TRUE(instant) << "the last item, the calculation's line";
    EXPECT_TRUE(leastAltitude);
  }
}

// A label of Jupiter's course sits to one side of the calculation's line,
// not across it.
TEST_P(NightPictureAtRatio, LabelsClearOfTheInstantLine) {
  for (const QSize size : {QSize(420, 260), kSize}) {
    SCOPED_TRACE(size.width());
    NightPlan rising = plan;
    const double rise = kStart + 6 * kHour;
    for (presentation::AltitudeSample& sample : rising.Samples)
      sample.Jupiter = (sample.Moment.Days - rise) / kHour * 10;
    rising.SkyEvents = {{rise, events::SkyEventKind::JupiterRise, 0}};
    rising.Instant = ephemeris::JulianDayUt{rise};
    const NightLayout at = LayOutNight(QRectF(QPointF(0, 0), QSizeF(size)));
    const QImage picture = DrawNightImage(rising, size, GetParam());
    const double line = std::round(TimeToX(at, rising, {rise}));
    const double y = AltitudeToY(at, 0);
    int left = 0, right = 0;
    for (double py = y - 20; py < y - 6; py += 0.5) {
      for (double px = line - 70; px < line + 70; px += 0.5) {
        if (Distance(PixelAt(picture, px, py), qRgb(225, 225, 225)) > 90) continue;
        if (px < line - 1) ++left;
        if (px >= line + 1) ++right;
      }
    }
    EXPECT_GT(left + right, 0) << "the label is drawn";
    EXPECT_TRUE(left == 0 || right == 0) << left << " text pixels left, " << right << " right";
  }
}

// The Red Spot's tick at its transit, its band 50 minutes either side; the
// mutual event in its target's lane.
TEST_P(NightPictureAtRatio, RedSpotBandAndMutualEvent) {
  const double transit = plan.RedSpot[0].Moment.Days;
  const double y = layout.RedSpot.center().y();
  const QRgb night = SkyColor(events::SkyKind::Night).rgb();
  EXPECT_EQ(PixelAt(image, X(transit), y) & 0xFFFFFF, kRedSpotColor.rgb() & 0xFFFFFF);
  for (double minutes : {-45.0, 45.0})
    EXPECT_GT(Distance(PixelAt(image, X(transit + minutes / 1440), y), night), 30) << minutes;
  for (double minutes : {-56.0, 56.0})
    EXPECT_EQ(PixelAt(image, X(transit + minutes / 1440), y) & 0xFFFFFF, night & 0xFFFFFF)
        << minutes;
  const events::MutualEvent& mutual = plan.Mutual[0].Event;
  EXPECT_EQ(PixelAt(image, X(mutual.Mid.Days), layout.Moons[0].center().y()) & 0xFFFFFF,
            kMutualColor.rgb() & 0xFFFFFF);
  EXPECT_NE(PixelAt(image, X(mutual.Mid.Days), layout.Moons[1].center().y()) & 0xFFFFFF,
            kMutualColor.rgb() & 0xFFFFFF);
}

// The axis runs from the span's start at the plot's left to its end at the
// right, the hours' grid lines at whole hours and not between them.
TEST(NightPicture, TimeAxisInLocalHours) {
  NightPlan plan = MakePlan();
  plan.Zone = ephemeris::TimeZone();  // the fixture's
  const NightLayout layout = LayOutNight(QRectF(QPointF(0, 0), QSizeF(kSize)));
  EXPECT_DOUBLE_EQ(TimeToX(layout, plan, plan.Span.Start), layout.Plot.left());
  EXPECT_DOUBLE_EQ(TimeToX(layout, plan, plan.Span.End), layout.Plot.right());
  EXPECT_DOUBLE_EQ(TimeToX(layout, plan, {(plan.Span.Start.Days + plan.Span.End.Days) / 2}),
                   layout.Plot.center().x());

  plan.Passages.clear();
  plan.Mutual.clear();
  plan.RedSpot.clear();
  plan.Instant.reset();
  const double y = layout.Moons[3].center().y();
  const QRgb night = SkyColor(events::SkyKind::Night).rgb() & 0xFFFFFF;
  for (const std::int16_t offset : {0, -2}) {
    plan.Zone = ephemeris::TimeZone::Fixed(offset);
    const QImage image = DrawNightImage(plan, kSize, 1);
    // 23:00 UT is a whole hour in both zones; 23:30 UT in neither.
    EXPECT_NE(PixelAt(image, std::round(TimeToX(layout, plan, {kStart + 5 * kHour})), y) & 0xFFFFFF,
              night)
        << offset;
    EXPECT_EQ(
        PixelAt(image, std::round(TimeToX(layout, plan, {kStart + 5.5 * kHour})), y) & 0xFFFFFF,
        night)
        << offset;
  }
}

INSTANTIATE_TEST_SUITE_P(Ratios, NightPictureAtRatio, testing::Values(1, 2, 3));

TEST(NightPicture, ClickPicksTheNearerEndOfABar) {
  const NightPlan plan = MakePlan();
  const QRectF rect(QPointF(0, 0), QSizeF(kSize));
  const NightLayout layout = LayOutNight(rect);
  const MoonPassage& transit = plan.Passages[0];
  const double x0 = TimeToX(layout, plan, transit.Span.Start),
               x1 = TimeToX(layout, plan, transit.Span.End);
  const double y = PassageRow(layout, Moon::Io, PassageKind::Transit).center().y();
  struct Case {
    QPointF point;
    std::optional<ephemeris::JulianDayUt> expected;
  };
  const Case cases[] = {
      {{x0 + 3, y}, transit.Span.Start},
      {{x1 - 3, y}, transit.Span.End},
      {{x0 - 20, y}, std::nullopt},                                   // beside the bar
      {{(x0 + x1) / 2, layout.Moons[3].center().y()}, std::nullopt},  // another lane
      {{TimeToX(layout, plan, plan.RedSpot[0].Moment) + 2, layout.RedSpot.center().y()},
       plan.RedSpot[0].Moment},
      {{TimeToX(layout, plan, plan.Mutual[0].Event.Span.End), layout.Moons[0].center().y()},
       plan.Mutual[0].Event.Mid},
      {{5, 5}, std::nullopt},  // the margin
  };
  for (const Case& c : cases) {
    const std::optional<ephemeris::JulianDayUt> hit = NightPictureHit(rect, plan, c.point);
    EXPECT_EQ(hit.has_value(), c.expected.has_value()) << c.point.x() << "," << c.point.y();
    if (hit && c.expected) {
      EXPECT_DOUBLE_EQ(hit->Days, c.expected->Days);
    }
  }
}

// A plan with nothing in it (the searches found nothing, the span is empty)
// still draws its frame and legend, without a mark of a passage.
TEST(NightPicture, EmptyPlanDrawsTheFrameOnly) {
  NightPlan plan;
  plan.Span = {{kStart}, {kStart}};
  const QImage image = DrawNightImage(plan, kSize, 1);
  EXPECT_EQ(image.size(), kSize);
  for (const Moon moon : ephemeris::kMoons) {
    const NightLayout layout = LayOutNight(QRectF(QPointF(0, 0), QSizeF(kSize)));
    const QRectF lane = layout.Moons[ephemeris::MoonIndex(moon)];
    for (double x = lane.left() + 2; x < lane.right(); x += 7)
      ASSERT_NE(PixelAt(image, x, lane.center().y()) & 0xFFFFFF, MoonColor(moon).rgb() & 0xFFFFFF);
  }
}

// Polar sites found by the program itself: under the midnight sun the chart
// is day from end to end, in the polar night at the pole night from end to
// end; both with Jupiter's curve and the hours drawn.
TEST(NightPicture, PolarNightsDrawnInTheirSky) {
  struct Case {
    double latitude;
    int month;
    events::SkyKind sky;
  };
  const Case cases[] = {
      {78, 6, events::SkyKind::Day},
      {-78, 12, events::SkyKind::Day},
      {89.9, 12, events::SkyKind::Night},
      {-89.9, 6, events::SkyKind::Night},
  };
  for (const Case& c : cases) {
    app::NightRequest request;
    request.Date = {2026, c.month, 21};
    request.Site = {c.latitude, 15, 0};
    const NightPlan plan = app::FindNight(request);
    const QImage image = DrawNightImage(plan, kSize, 2);
    const NightLayout layout = LayOutNight(QRectF(QPointF(0, 0), QSizeF(kSize)));
    int unlike = 0;
    for (double x = layout.Plot.left() + 1; x < layout.Plot.right() - 1; x += 5)
      unlike += (PixelAt(image, x, layout.Altitude.top() + 2) & 0xFFFFFF) !=
                (SkyColor(c.sky).rgb() & 0xFFFFFF);
    // Only the hours' grid lines differ from the sky's colour along the top.
    EXPECT_LE(unlike, 26) << c.latitude << " in month " << c.month;
    // Jupiter's curve crosses the middle column where it stands within the
    // chart then (near the south pole it never comes that high).
    const double middle = layout.Plot.center().x();
    const auto sample = std::min_element(
        plan.Samples.begin(), plan.Samples.end(), [&](const auto& a, const auto& b) {
          return std::abs(TimeToX(layout, plan, a.Moment) - middle) <
                 std::abs(TimeToX(layout, plan, b.Moment) - middle);
        });
    int curve = 0;
    for (int y = 0; y < image.height(); ++y)
      curve += Distance(image.pixel(static_cast<int>(middle * 2), y), kJupiterColor.rgb()) < 40;
    // Within a degree of the chart's bottom the pen's width decides; not asked.
    if (sample->Jupiter > kMinAltitude + 1) {
      EXPECT_GT(curve, 0) << c.latitude << " in month " << c.month;
    } else if (sample->Jupiter < kMinAltitude - 1) {
      EXPECT_EQ(curve, 0) << c.latitude << " in month " << c.month;
    }
  }
}

}  // namespace
}  // namespace artwork

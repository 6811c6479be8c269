#include "presentation/light_curve_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ephemeris/calendar.h"

namespace presentation {
namespace {

using ephemeris::Moon;
using events::MutualEvent;
using events::MutualKind;
using events::MutualType;

double Jd(int year, int month, int day, int hour, int minute, double second) {
  return ephemeris::CalendarToJulianDay(year, month, day, hour, minute, second);
}

MutualEvent Event(Moon actor, Moon target, MutualKind kind, MutualType type, double magnitude,
                  double fluxDrop) {
  MutualEvent event;
  event.Actor = actor;
  event.Target = target;
  event.Kind = kind;
  event.Type = type;
  event.Magnitude = magnitude;
  event.FluxDrop = fluxDrop;
  return event;
}

TEST(LightCurveText, DescriptionsOfEachKindOfEvent) {
  // Europa occults Io: 38 % lost is 2.5 log10(1 / 0.62) = 0.519 mag; the
  // pair at 82 % is 0.216 mag; times an hour ahead of UT.
  MutualEvent partial =
      Event(Moon::Europa, Moon::Io, MutualKind::Occultation, MutualType::Partial, 0.38, 0.38);
  partial.Span.Start = ephemeris::JulianDayUt{Jd(2026, 10, 12, 18, 2, 10)};
  partial.Mid = ephemeris::JulianDayUt{Jd(2026, 10, 12, 18, 5, 40)};
  partial.Span.End = ephemeris::JulianDayUt{Jd(2026, 10, 12, 18, 9, 12)};

  // A total eclipse whose mid, 0.4 s before midnight, rounds into the next
  // day, on Jupiter's disc.
  MutualEvent total = Event(Moon::Ganymede, Moon::Io, MutualKind::Eclipse, MutualType::Total, 1, 1);
  total.Span.Start = ephemeris::JulianDayUt{Jd(2026, 11, 3, 23, 50, 0)};
  total.Mid = ephemeris::JulianDayUt{Jd(2026, 11, 3, 23, 59, 59.6)};
  total.Span.End = ephemeris::JulianDayUt{Jd(2026, 11, 4, 0, 10, 30)};
  total.Umbra = ephemeris::UtRange{{Jd(2026, 11, 3, 23, 55, 0)}, {Jd(2026, 11, 4, 0, 5, 0)}};
  total.TargetOnDisc = true;

  // Only the penumbra: 4.3 % lost is 0.0477 mag, written to the thousandth;
  // five hours behind UT; the target behind Jupiter.
  MutualEvent penumbral =
      Event(Moon::Io, Moon::Europa, MutualKind::Eclipse, MutualType::Penumbral, 0, 0.043);
  penumbral.Span.Start = ephemeris::JulianDayUt{Jd(2027, 2, 1, 3, 0, 0)};
  penumbral.Mid = ephemeris::JulianDayUt{Jd(2027, 2, 1, 3, 4, 30)};
  penumbral.Span.End = ephemeris::JulianDayUt{Jd(2027, 2, 1, 3, 9, 0)};
  penumbral.Visible = false;

  // Io, the smaller, wholly inside Ganymede's disc, both in front of Jupiter.
  MutualEvent annular =
      Event(Moon::Io, Moon::Ganymede, MutualKind::Occultation, MutualType::Annular, 0.69, 0.479);
  annular.Span.Start = ephemeris::JulianDayUt{Jd(2026, 12, 1, 6, 0, 0)};
  annular.Mid = ephemeris::JulianDayUt{Jd(2026, 12, 1, 6, 3, 0)};
  annular.Span.End = ephemeris::JulianDayUt{Jd(2026, 12, 1, 6, 6, 0)};
  annular.ActorOnDisc = true;
  annular.TargetOnDisc = true;

  // Discs that pass without touching: the closest approach instead of a depth.
  MutualEvent grazing =
      Event(Moon::Callisto, Moon::Ganymede, MutualKind::Occultation, MutualType::Partial, 0, 0);
  grazing.Mid = ephemeris::JulianDayUt{Jd(2027, 3, 5, 12, 0, 0)};
  grazing.Separation = 5061.7;
  MutualEvent grazingShadow =
      Event(Moon::Callisto, Moon::Ganymede, MutualKind::Eclipse, MutualType::Penumbral, 0, 0);
  grazingShadow.Mid = grazing.Mid;
  grazingShadow.Separation = 7400.2;
  // Touching, but 0.000 of the light in the CSV: nothing to measure.
  MutualEvent touching = Event(Moon::Europa, Moon::Callisto, MutualKind::Occultation,
                               MutualType::Partial, 0.02, 0.0003);
  touching.Span.Start = ephemeris::JulianDayUt{Jd(2026, 12, 2, 3, 0, 0)};
  touching.Mid = ephemeris::JulianDayUt{Jd(2026, 12, 2, 3, 4, 0)};
  touching.Span.End = ephemeris::JulianDayUt{Jd(2026, 12, 2, 3, 8, 0)};

  struct Case {
    const char* name;
    MutualEvent event;
    double pairAtMid;
    std::int16_t zone;
    const char* expected;
  };
  const Case cases[] = {
      {"partial occultation", partial, 0.82, -1,
       "Europa occults Io, partial, 38 % of Io's diameter covered. Io's light begins to fall at "
       "19:02:10, is lowest at 19:05:40 with 38 % lost (0.52 mag) and is whole again at 19:09:12; "
       "the two moons' combined light falls by 0.22 mag. Times in GMT+1."},
      {"total eclipse", total, 0.7, 0,
       "Ganymede's shadow eclipses Io, total. Io's light begins to fall at 23:50:00, is lowest at "
       "00:00:00 with all its light lost and is whole again at 00:10:30; umbral contacts at "
       "23:55:00 and 00:05:00. Io is in front of Jupiter's disc: photometry is hard. Times in "
       "GMT."},
      {"penumbral eclipse", penumbral, 0.98, 5,
       "Io's shadow eclipses Europa, penumbral only. Europa's light begins to fall at 22:00:00, "
       "is lowest at 22:04:30 with 4.3 % lost (0.048 mag) and is whole again at 22:09:00. Not "
       "observable: a moon is behind Jupiter or in its shadow. Times in GMT-5."},
      {"annular occultation", annular, 0.75, 0,
       "Io occults Ganymede, annular, 69 % of Ganymede's diameter covered. Ganymede's light "
       "begins to fall at 06:00:00, is lowest at 06:03:00 with 48 % lost (0.71 mag) and is whole "
       "again at 06:06:00; the two moons' combined light falls by 0.31 mag. Io and Ganymede are "
       "in front of Jupiter's disc: photometry is hard. Times in GMT."},
      {"grazing occultation", grazing, 1, 0,
       "Callisto occults Ganymede, grazing. Their centres pass 5062 km apart at 12:00:00 and no "
       "light is lost. Times in GMT."},
      {"grazing shadow", grazingShadow, 1, -2,
       "Callisto's shadow eclipses Ganymede, grazing. The shadow's axis passes 7400 km from its "
       "centre at 14:00:00 and no light is lost. Times in GMT+2."},
      {"touching occultation", touching, 0.9998, 0,
       "Europa occults Callisto, partial, 2.0 % of Callisto's diameter covered. Callisto's light "
       "begins to fall at 03:00:00, is lowest at 03:04:00 with no measurable drop and is whole "
       "again at 03:08:00. Times in GMT."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LightCurveDescription(c.event, c.pairAtMid, ephemeris::TimeZone::Fixed(c.zone)),
              c.expected)
        << c.name;
  }
}

TEST(LightCurveText, DepthInMagnitudes) {
  // Exact decades of light: a tenth left is 2.5 mag, a hundredth 5 mag.
  EXPECT_DOUBLE_EQ(MagnitudeDrop(0.1), 2.5);
  EXPECT_DOUBLE_EQ(MagnitudeDrop(0.01), 5);
  EXPECT_DOUBLE_EQ(MagnitudeDrop(1), 0);
  EXPECT_EQ(MagnitudeDrop(0), std::numeric_limits<double>::infinity());

  struct Case {
    double remaining;
    const char* text;
  };
  const Case cases[] = {
      {0.62, "0.52 mag"},     // 0.519
      {0.1, "2.50 mag"},      //
      {0.9125, "0.099 mag"},  // 0.0994: still thousandths
      {0.9123, "0.10 mag"},   // 0.0997 would print as 0.100: hundredths
      {1, "0.000 mag"},       // no dip at all
      {0.0006, "8.05 mag"},   // the faintest light still written as a figure
      {0.0004, "gone"},       // below it, nothing is left
      {0, "gone"},
  };
  for (const Case& c : cases) EXPECT_EQ(DepthText(c.remaining), c.text) << c.remaining;
}

// A fading is a positive change in magnitude, as observers write it.
TEST(LightCurveText, FadingLabels) {
  struct Case {
    double remaining;
    const char* label;
  };
  const Case cases[] = {
      {0.0037, "Io fades 6.08 mag"},      {0.62, "Io fades 0.52 mag"},
      {0.9994, "Io fades 0.001 mag"},  // 0.0006 lost: 0.001 in the CSV
      {0.9996, "Io: no measurable drop"}, {1, "Io: no measurable drop"},
      {0.0004, "Io: no light"},
  };
  for (const Case& c : cases) EXPECT_EQ(FadingLabel("Io", c.remaining), c.label) << c.remaining;
}

TEST(LightCurveText, SpanAddsAFifthOfTheEventOrTwoMinutesEachSide) {
  struct Case {
    double minutes;  // the event's length
    double margin;   // expected minutes before start and after end
  };
  const Case cases[] = {{30, 6}, {10, 2}, {4, 2}, {0.5, 2}};
  for (const Case& c : cases) {
    MutualEvent event;
    event.Span.Start = ephemeris::JulianDayUt{Jd(2026, 10, 12, 18, 0, 0)};
    event.Span.End = event.Span.Start + c.minutes / 1440;
    const ephemeris::UtRange span = LightCurveSpanOf(event);
    // Julian Days near 2.46e6 hold a millisecond; a tenth of a second is ample.
    EXPECT_NEAR((event.Span.Start - span.Start) * 86400, c.margin * 60, 0.1) << c.minutes;
    EXPECT_NEAR((span.End.Days - event.Span.End.Days) * 86400, c.margin * 60, 0.1) << c.minutes;
  }
}

}  // namespace
}  // namespace presentation

namespace presentation {
namespace {

TEST(LightCurveText, StretchesJoinAtTheContactsAndMid) {
  MutualEvent event;
  event.Span.Start = ephemeris::JulianDayUt{Jd(2026, 11, 3, 23, 50, 0)};
  event.Mid = ephemeris::JulianDayUt{Jd(2026, 11, 3, 23, 55, 0)};
  event.Span.End = ephemeris::JulianDayUt{Jd(2026, 11, 4, 0, 0, 0)};
  MutualEvent umbral = event;
  umbral.Umbra = ephemeris::UtRange{{Jd(2026, 11, 3, 23, 53, 0)}, {Jd(2026, 11, 3, 23, 57, 0)}};
  // The umbra only touched at mid: one joint there, not three.
  MutualEvent touching = event;
  touching.Umbra = ephemeris::UtRange{{event.Mid}, {event.Mid}};

  struct Case {
    const char* name;
    MutualEvent event;
    std::vector<ephemeris::JulianDayUt> joints;  // inside the span
  };
  const Case cases[] = {
      {"no umbra", event, {event.Span.Start, event.Mid, event.Span.End}},
      {"umbral contacts",
       umbral,
       {event.Span.Start, umbral.Umbra->Start, event.Mid, umbral.Umbra->End, event.Span.End}},
      {"umbra touched at mid", touching, {event.Span.Start, event.Mid, event.Span.End}},
  };
  for (const Case& c : cases) {
    const int count = 401;
    const std::vector<ephemeris::UtRange> stretches = LightCurveStretches(c.event);
    const ephemeris::UtRange span = LightCurveSpanOf(c.event);
    ASSERT_EQ(stretches.size(), c.joints.size() + 1) << c.name;
    EXPECT_EQ(stretches.front().Start.Days, span.Start.Days) << c.name;
    EXPECT_EQ(stretches.back().End.Days, span.End.Days) << c.name;
    int samples = 0;
    for (std::size_t i = 0; i < stretches.size(); ++i) {
      if (i > 0) {
        EXPECT_EQ(stretches[i].Start.Days, c.joints[i - 1].Days) << c.name << " joint " << i;
      }
      if (i + 1 < stretches.size()) {
        EXPECT_EQ(stretches[i].End.Days, c.joints[i].Days) << c.name;
      }
      const int stretchSamples = StretchSamples(stretches[i], span, count);
      EXPECT_GE(stretchSamples, 2) << c.name;
      samples += stretchSamples;
    }
    // Shared by length, each rounded: within one a stretch of the count.
    EXPECT_NEAR(samples, count, static_cast<double>(stretches.size())) << c.name;
  }
  // A short stretch still gets its two end samples.
  EXPECT_EQ(StretchSamples(LightCurveStretches(umbral)[1], LightCurveSpanOf(umbral), 10), 2);
}

}  // namespace
}  // namespace presentation

/*
 * Turns a mutual event into the numbers and words of its light-curve picture. LightCurveSpanOf
 * pads the event's span into the time axis. LightCurveStretches cuts that axis at each contact, so
 * that StretchSamples can share out the samples by length. MagnitudeDrop, DepthText and
 * LightPercentText make the fading readable, and LightCurveDescription joins everything into one
 * paragraph with each time as the zone's local second.
 */
#include "presentation/light_curve_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "presentation/event_texts.h"
#include "presentation/printed.h"

namespace presentation {

namespace {

constexpr double kMinutesPerDay = 1440;
// Below this the curve is flat: the discs or the shadow only graze the target.
constexpr double kNoLoss = 0.0001;

std::string Possessive(ephemeris::Moon moon) { return std::string(MoonName(moon)) + "'s"; }

// An event losing less than kNoLoss is "grazing", whatever its type. A total event gets no
// percentage, and Penumbral or any other value falls through to "penumbral only".
std::string TypeWords(const events::MutualEvent& event) {
  if (event.FluxDrop < kNoLoss) return "grazing";
  const std::string covered =
      LightPercentText(event.Magnitude) + " of " + Possessive(event.Target) + " diameter covered";
  switch (event.Type) {
    case events::MutualType::Partial:
      return "partial, " + covered;
    case events::MutualType::Annular:
      return "annular, " + covered;
    case events::MutualType::Total:
      return "total";
    case events::MutualType::Penumbral:
      break;
  }
  return "penumbral only";
}

}  // namespace

ephemeris::UtRange LightCurveSpanOf(const events::MutualEvent& event) {
  // The margin is a fifth of the event's length but at least two minutes: a 60-minute event gets
  // 12 minutes each side, a 5-minute one gets 2.
  const double margin = std::max(0.2 * event.Span.Days(), 2 / kMinutesPerDay);
  return {{event.Span.Start.Days - margin}, {event.Span.End.Days + margin}};
}

std::vector<ephemeris::UtRange> LightCurveStretches(const events::MutualEvent& event) {
  const ephemeris::UtRange span = LightCurveSpanOf(event);
  std::vector<ephemeris::JulianDayUt> joints = {span.Start, event.Span.Start, event.Mid,
                                                event.Span.End, span.End};
  if (event.Umbra) {
    joints.push_back(event.Umbra->Start);
    joints.push_back(event.Umbra->End);
  }
  // Sorting places the umbral contacts, appended last, among the others. Without an umbra 5 joints
  // make 4 stretches; with one, up to 7 joints make 6.
  std::sort(joints.begin(), joints.end());
  // Contacts at the same instant (an umbra only touched at mid) make one joint.
  joints.erase(std::unique(joints.begin(), joints.end()), joints.end());
  std::vector<ephemeris::UtRange> stretches;
  for (std::size_t i = 0; i + 1 < joints.size(); ++i)
    stretches.push_back({joints[i], joints[i + 1]});
  return stretches;
}

int StretchSamples(const ephemeris::UtRange& stretch, const ephemeris::UtRange& span, int count) {
  const double share = stretch.Days() / span.Days();
  // Each stretch gets at least two samples, so that both its ends are drawn: 3 minutes of a
  // 30-minute axis with 200 samples gets 20, and a few seconds still gets 2.
  return std::max(2, static_cast<int>(std::lround(share * count)));
}

// Half the light left gives 2.5 × log10 2, about 0.75 mag.
double MagnitudeDrop(double remaining) {
  if (remaining <= 0) return std::numeric_limits<double>::infinity();
  // As 1 / remaining, so that full light is 0 rather than -0.
  return 2.5 * std::log10(1 / remaining);
}

std::string DepthText(double remaining) {
  if (remaining < kNoLight) return "gone";
  const double magnitudes = MagnitudeDrop(remaining);
  // Hundredths, or thousandths for the shallowest dips.
  return magnitudes >= 0.0995 ? Printed("%.2f mag", magnitudes) : Printed("%.3f mag", magnitudes);
}

std::string LightPercentText(double fraction) {
  const double percent = 100 * fraction;
  // Whole percents are used from 9.95 on, where one decimal would show "10.0": 0.38 gives "38 %"
  // and 0.045 gives "4.5 %".
  return percent >= 9.95 ? Printed("%.0f %%", percent) : Printed("%.1f %%", percent);
}

std::string FadingLabel(const std::string& name, double remaining) {
  if (remaining < kNoLight) return name + ": no light";
  if (1 - remaining < kUnmeasurableDrop) return name + ": no measurable drop";
  return name + " fades " + DepthText(remaining);
}

std::string LocalSecondText(ephemeris::JulianDayUt instant, const ephemeris::TimeZone& zone) {
  const CalendarTime time = CalendarSecond(zone.LocalJulianDay(instant).Days);
  return Printed("%02d:%02d:%02d", time.Hour, time.Minute, time.Second);
}

std::string MutualEventName(const events::MutualEvent& event) {
  const std::string actor(MoonName(event.Actor));
  const std::string target(MoonName(event.Target));
  // Every kind other than an occultation is worded as an eclipse by the actor's shadow.
  if (event.Kind == events::MutualKind::Occultation) return actor + " occults " + target;
  return actor + "'s shadow eclipses " + target;
}

std::string LightCurveDescription(const events::MutualEvent& event, double pairAtMid,
                                  const ephemeris::TimeZone& zone) {
  auto at = [&zone](ephemeris::JulianDayUt instant) { return LocalSecondText(instant, zone); };
  const std::string target(MoonName(event.Target));
  std::string text = MutualEventName(event) + ", " + TypeWords(event) + ". ";

  if (event.FluxDrop < kNoLoss) {
    const std::string passing = event.Kind == events::MutualKind::Occultation
                                    ? "Their centres pass %.0f km apart at "
                                    : "The shadow's axis passes %.0f km from its centre at ";
    // The format is one of the two literals above, each with a single %.0f for the separation.
    text += Printed(passing.c_str(), event.Separation) + at(event.Mid) + " and no light is lost";
  } else {
    const double remaining = 1 - event.FluxDrop;
    // No light is checked before an unmeasurable drop. A drop of 0.38 reads "with 38 % lost (0.52
    // mag)".
    const std::string lowest =
        remaining < kNoLight ? "with all its light lost"
        : event.FluxDrop < kUnmeasurableDrop
            ? "with no measurable drop"
            : "with " + LightPercentText(event.FluxDrop) + " lost (" + DepthText(remaining) + ")";
    text += Possessive(event.Target) + " light begins to fall at " + at(event.Span.Start) +
            ", is lowest at " + at(event.Mid) + " " + lowest + " and is whole again at " +
            at(event.Span.End);
    if (event.Umbra)
      text += "; umbral contacts at " + at(event.Umbra->Start) + " and " + at(event.Umbra->End);
    if (event.Kind == events::MutualKind::Occultation && 1 - pairAtMid >= kUnmeasurableDrop)
      text += "; the two moons' combined light falls by " + DepthText(pairAtMid);
  }
  text += ".";

  // An unobservable event gets only this sentence, even when a moon is also on the disc.
  if (!event.Visible) {
    text += " Not observable: a moon is behind Jupiter or in its shadow.";
  } else if (event.ActorOnDisc || event.TargetOnDisc) {
    const std::string onDisc = event.ActorOnDisc && event.TargetOnDisc
                                   ? std::string(MoonName(event.Actor)) + " and " + target + " are"
                               : event.ActorOnDisc ? std::string(MoonName(event.Actor)) + " is"
                                                   : target + " is";
    text += " " + onDisc + " in front of Jupiter's disc: photometry is hard.";
  }
  // The zone's name is taken at the mid, so it is the one in force at the event's lowest light.
  return text + " Times in " + ZoneName(zone, event.Mid) + ".";
}

}  // namespace presentation

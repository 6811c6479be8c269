// A mutual event's light curve in words and in the few figures its picture
// labels: how long it is drawn for, how deep it goes in magnitudes, and the
// times in the chosen zone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ephemeris/time_range.h"
#include "ephemeris/time_zone.h"
#include "events/mutual_events.h"

namespace presentation {

// The stretch of time a light curve is drawn over: the event with a fifth of
// its length before and after, but at least two minutes, so that a short
// event still shows the steady light around it.
ephemeris::UtRange LightCurveSpanOf(const events::MutualEvent& event);

// The stretches the curve is sampled over, end to end from the span's start
// to its end, split at the contacts and at mid so that the curve's corners and
// its lowest point are samples themselves; neighbours share their end samples.
std::vector<ephemeris::UtRange> LightCurveStretches(const events::MutualEvent& event);

// A stretch's share of about `count` samples over the whole span, by its
// length: at least two, its ends.
int StretchSamples(const ephemeris::UtRange& stretch, const ephemeris::UtRange& span, int count);

// How many magnitudes fainter a light is when `remaining` (0..1] of it is
// left: 2.5 log10(1 / remaining). Infinite for no light.
double MagnitudeDrop(double remaining);

// Below this fraction the light is taken as gone (a total eclipse): a
// magnitude figure would only be a rounding of the theory's zero.
inline constexpr double kNoLight = 0.0005;

// Below this fraction of its light lost a moon's fading is not measurable:
// the CSV's three decimals read 0.000 and the magnitudes' 0.000 or 0.001.
inline constexpr double kUnmeasurableDrop = 0.0005;

// "0.52 mag", or "gone" when no light is left.
std::string DepthText(double remaining);

// Whole per cent from ten per cent up; a tenth below, so that a shallow
// penumbral dip does not read as nothing: "31 %", "3.4 %".
std::string LightPercentText(double fraction);

// The label of a light's lowest point, the fading as observers write it, a
// positive change in magnitude: "Io fades 0.52 mag", "Io: no light", "pair:
// no measurable drop".
std::string FadingLabel(const std::string& name, double remaining);

// "19:05:40", the local time of an instant to the second.
std::string LocalSecondText(ephemeris::JulianDayUt instant, const ephemeris::TimeZone& zone);

// "Europa occults Io", "Ganymede's shadow eclipses Io".
std::string MutualEventName(const events::MutualEvent& event);

// The light curve in sentences, for a screen reader and a tooltip:
// the kind and depth, when the target's light starts to fall, how low it goes
// and when, when it is whole again, the umbral contacts of an eclipse, the
// pair's fading for an occultation, and why photometry may be hard.
// pairAtMid is the pair's light at mid as a fraction of its usual light.
// The times are in the zone, named as at mid ("Times in CEST.").
std::string LightCurveDescription(const events::MutualEvent& event, double pairAtMid,
                                  const ephemeris::TimeZone& zone);

}  // namespace presentation

/*
 * Turns MonthRow values (a moon event, a Red Spot transit or a mutual event held in one variant)
 * into the events tables' texts and into CSV lines. MonthRow's own methods pick each row's time,
 * centre and visibility by the alternative it holds, and everything else builds on them.
 * SiteTextsOf folds the hidden reason, the site's hindrance and the disc note into the one Note
 * that both tables share. Small mutual-event helpers (type word, drop text, duration) serve the
 * row texts, the Event column and the CSV alike. As a result, the screen and the files round and
 * word the same values the same way.
 */
#include "presentation/month_rows.h"

#include <cmath>
#include <cstdio>

#include "ephemeris/moon.h"
#include "presentation/event_texts.h"
#include "presentation/light_curve_text.h"
#include "presentation/printed.h"

namespace presentation {

namespace {

// Local date and minute joined by a space, as the local and local_mid columns of both CSV files
// write them.
std::string LocalText(ephemeris::JulianDayUt instant, const ephemeris::TimeZone& zone) {
  const CalendarTime local = LocalMinute(instant, zone);
  return DateText(local) + ' ' + HourMinuteText(local);
}

// The CSV's one-letter type; Penumbral, and any value outside the listed cases, falls through to
// 'Q'.
char TypeLetter(events::MutualType type) {
  switch (type) {
    case events::MutualType::Partial:
      return 'P';
    case events::MutualType::Annular:
      return 'A';
    case events::MutualType::Total:
      return 'T';
    case events::MutualType::Penumbral:
      break;
  }
  return 'Q';
}

// Whether the moon is between the start and the end of one kind of event at
// that moment, from the month's list: the last of the two before it, or, when
// the month holds none before, the first after it being an end.
bool InsideSpan(const std::vector<events::MoonEvent>& events, ephemeris::Moon moon,
                events::MoonEventKind start, events::MoonEventKind end,
                ephemeris::JulianDayUt julianDayUt) {
  // Scans the whole list without stopping: each later matching event at or before the moment
  // overwrites `before`, so with the list in time order it holds the latest, while `after` keeps
  // only the first one past the moment. Example: a start before mid and an end after it give
  // before = start, so inside. With neither found, `after` is empty, compares unequal to `end`,
  // and the answer is false.
  std::optional<events::MoonEventKind> before;
  std::optional<events::MoonEventKind> after;
  for (const events::MoonEvent& event : events) {
    if (event.Moon != moon || (event.Kind != start && event.Kind != end)) continue;
    if (event.Moment <= julianDayUt) {
      before = event.Kind;
    } else if (!after) {
      after = event.Kind;
    }
  }
  return before ? *before == start : after == end;
}

std::string SiteColumns(const MonthRow& row) {
  // Three empty fields keep a row without a sky as wide as the three site columns of the header.
  if (!row.Sky) return ",,,";
  return ',' + TenthsText(row.Sky->JupiterAltitude) + ',' + TenthsText(row.Sky->SunAltitude) + ',' +
         (row.Observable() ? "yes" : "no");
}

// Jupiter's altitude, the sky's name and the note, as both tables give them.
struct SiteTexts {
  std::string Jupiter;
  std::string Sky;
  std::string Note;
};
SiteTexts SiteTextsOf(const MonthRow& row) {
  SiteTexts texts;
  std::string siteReason;
  // Without a sky, Jupiter, Sky and the site reason all stay empty.
  if (row.Sky) {
    texts.Jupiter = JupiterAltitudeText(row.Sky->JupiterAltitude, row.Hindrance);
    texts.Sky = SkyName(events::SkyFromSunAltitude(row.Sky->SunAltitude));
    siteReason = SiteReason(row.Hindrance, *row.Sky);
  }
  // The Note starts as the hidden reason, and the site's reason joins it after "; ". The disc note
  // only fills a Note that is still empty, so it never stands beside a reason why the row cannot
  // be seen.
  texts.Note = row.HiddenReason;
  if (!siteReason.empty()) texts.Note += (texts.Note.empty() ? "" : "; ") + siteReason;
  if (texts.Note.empty()) {
    if (const auto* mutual = std::get_if<events::MutualEvent>(&row.What))
      texts.Note = MutualDiscNote(*mutual);
  }
  return texts;
}

}  // namespace

// Exactly one alternative is held, so a row that is neither a moon event nor a transit is mutual
// and std::get cannot throw here.
ephemeris::JulianDayUt MonthRow::Moment() const {
  if (const auto* moon = std::get_if<events::MoonEvent>(&What)) return moon->Moment;
  if (const auto* spot = std::get_if<RedSpotTransit>(&What)) return spot->Moment;
  return std::get<events::MutualEvent>(What).Span.Start;
}

ephemeris::JulianDayUt MonthRow::CentreUt() const {
  if (const auto* mutual = std::get_if<events::MutualEvent>(&What)) return mutual->Mid;
  return Moment();
}

bool MonthRow::Visible() const {
  if (const auto* moon = std::get_if<events::MoonEvent>(&What)) return moon->Visible();
  if (const auto* mutual = std::get_if<events::MutualEvent>(&What)) return mutual->Visible;
  return true;  // the Red Spot faces the Earth at its transit
}

std::string_view SkyName(events::SkyKind sky) {
  switch (sky) {
    case events::SkyKind::Night:
      return "night";
    case events::SkyKind::AstronomicalTwilight:
      return "astronomical twilight";
    case events::SkyKind::NauticalTwilight:
      return "nautical twilight";
    case events::SkyKind::CivilTwilight:
      return "civil twilight";
    case events::SkyKind::Day:
      break;
  }
  return "day";
}

std::string SiteReason(events::SiteHindrance hindrance, const events::SkyAt& sky) {
  switch (hindrance) {
    case events::SiteHindrance::JupiterBelowHorizon:
      return "Jupiter below the horizon";
    case events::SiteHindrance::JupiterLow:
      return "Jupiter " + JupiterAltitudeText(sky.JupiterAltitude, hindrance) + " up";
    // A Sun that is up past the limit reads as the sky it makes: "daylight" in full day, otherwise
    // the twilight's name, so a limit set inside twilight is explained by which twilight holds.
    case events::SiteHindrance::SunUp: {
      const events::SkyKind kind = events::SkyFromSunAltitude(sky.SunAltitude);
      return kind == events::SkyKind::Day ? "daylight" : std::string(SkyName(kind));
    }
    case events::SiteHindrance::Nothing:
      break;
  }
  return {};
}

std::string TenthsText(double degrees) {
  // std::round of a small negative value such as -0.04 gives -0.0, which compares equal to 0 and
  // is replaced by 0.0, so the text is "0.0".
  const double tenths = std::round(degrees * 10);
  return Printed("%.1f", tenths == 0 ? 0.0 : tenths / 10);
}

std::string JupiterAltitudeText(double degrees, events::SiteHindrance hindrance) {
  if (hindrance != events::SiteHindrance::JupiterLow) return TenthsText(degrees) + "\u00B0";
  // Flooring instead of rounding: 9.96° gives floor(99.6) = 99 and reads "9.9°", where TenthsText
  // would give "10.0°". Negative altitudes floor away from zero, so -0.05 reads "-0.1°".
  const double tenths = std::floor(degrees * 10);
  return Printed("%.1f", tenths == 0 ? 0.0 : tenths / 10) + "\u00B0";
}

// FluxDrop times 1000, rounded, is the drop in tenths of a per cent as the CSV's three decimals
// show it; percent times 10 is the limit in the same unit. Example: a drop of 0.0496 rounds to 50
// and passes a 5 % limit of 50.
bool DropsAtLeast(const events::MutualEvent& event, double percent) {
  // A ten-thousandth of a tenth allows for the limit's binary fraction.
  return std::round(event.FluxDrop * 1000) >= percent * 10 - 1e-4;
}

// kDeepDrop of 0.5 becomes a 50 % limit, 500 tenths, so a drop written as 0.500 is deep.
bool IsDeep(const events::MutualEvent& event) { return DropsAtLeast(event, 100 * kDeepDrop); }

std::string DurationText(const events::MutualEvent& event) {
  const double minutes = event.Span.Days() * 1440;
  // Short events keep a tenth of a minute, so 3.46 minutes reads "3.5 min".
  if (minutes < 9.95) return Printed("%.1f min", minutes);
  // Rounding comes before the split into hours, so 59.6 minutes becomes 60 and reads "1 h 00 min",
  // never "60 min".
  const long whole = std::lround(minutes);
  if (whole < 60) return Printed("%ld min", whole);
  return Printed("%ld h %02ld min", whole / 60, whole % 60);
}

std::string_view MutualTypeWord(events::MutualType type) {
  switch (type) {
    case events::MutualType::Partial:
      return "partial";
    case events::MutualType::Annular:
      return "annular";
    case events::MutualType::Total:
      return "total";
    case events::MutualType::Penumbral:
      break;
  }
  return "penumbral";
}

std::string MutualDropText(const events::MutualEvent& event) {
  // The checks run in this order: an unmeasurable drop first, then no light left, then a
  // percentage. Example: a FluxDrop of 0.31 leaves 0.69, and 2.5 log10(1/0.69) ≈ 0.40, so the text
  // is "31 % lost (0.40 mag)".
  if (event.FluxDrop < kUnmeasurableDrop) return "no measurable drop";
  const double remaining = 1 - event.FluxDrop;
  if (remaining < kNoLight) return "all its light lost";
  return LightPercentText(event.FluxDrop) + " lost (" + DepthText(remaining) + ")";
}

std::string MutualMoonText(const events::MutualEvent& event) {
  // The actor's numeral comes first and the target's follows the arrow.
  return std::string(ephemeris::Facts(event.Actor).Numeral) + " \u2192 " +
         std::string(ephemeris::Facts(event.Target).Numeral);
}

std::string MutualEventText(const events::MutualEvent& event, const ephemeris::TimeZone& zone) {
  // The Moon column names the pair: the kind first, so that the text stays
  // short enough to be read whole beside the site's columns.
  const bool occultation = event.Kind == events::MutualKind::Occultation;
  return std::string(occultation ? "occultation" : "eclipse") + ", " +
         std::string(MutualTypeWord(event.Type)) + ", " + MutualDropText(event) + ", " +
         DurationText(event) + ", mid " + HourMinuteText(LocalMinute(event.Mid, zone)) + ", end " +
         HourMinuteText(LocalMinute(event.Span.End, zone));
}

std::string MutualHiddenReason(const events::MutualEvent& event,
                               const std::vector<events::MoonEvent>& monthEvents) {
  // A visible event needs no reason; every check below looks only at mid.
  if (event.Visible) return {};
  using Kind = events::MoonEventKind;
  const std::string target(MoonName(event.Target));
  // Checked in this order: the target behind Jupiter, then the target in Jupiter's shadow, then,
  // for an eclipse alone, the actor in the shadow. The first check that holds gives the reason.
  if (InsideSpan(monthEvents, event.Target, Kind::OccultationStart, Kind::OccultationEnd,
                 event.Mid))
    return "not visible: " + target + " behind Jupiter";
  if (InsideSpan(monthEvents, event.Target, Kind::EclipseStart, Kind::EclipseEnd, event.Mid))
    return "not visible: " + target + " in Jupiter's shadow";
  if (event.Kind == events::MutualKind::Eclipse &&
      InsideSpan(monthEvents, event.Actor, Kind::EclipseStart, Kind::EclipseEnd, event.Mid))
    return "not visible: " + std::string(MoonName(event.Actor)) + " in Jupiter's shadow";
  // When no moon event of the month brackets mid, the reason names both possible causes.
  return "not visible: behind Jupiter or in its shadow";
}

std::string MutualDiscNote(const events::MutualEvent& event) {
  // Empty for a hidden event, and when neither moon is on the disc.
  if (!event.Visible || (!event.ActorOnDisc && !event.TargetOnDisc)) return {};
  std::string moons;
  if (event.ActorOnDisc && event.TargetOnDisc) {
    moons = std::string(MoonName(event.Actor)) + " and " + std::string(MoonName(event.Target));
  } else {
    // Only one of the two moons is on the disc in this branch.
    moons = MoonName(event.ActorOnDisc ? event.Actor : event.Target);
  }
  return moons + " in front of Jupiter: photometry hard";
}

RowTexts MakeRowTexts(const MonthRow& row, const ephemeris::TimeZone& zone,
                      std::string_view shownZone) {
  // The date and time come from Moment(), so a mutual row is dated and timed by its start, not its
  // mid.
  const CalendarTime local = LocalMinute(row.Moment(), zone);
  RowTexts texts;
  texts.Date = DateText(local);
  texts.Time = ZonedHourMinuteText(row.Moment(), zone, shownZone);
  if (const auto* moon = std::get_if<events::MoonEvent>(&row.What)) {
    texts.Moon = MoonLabel(moon->Moon);
    texts.Event = EventText(*moon);
  } else if (std::holds_alternative<RedSpotTransit>(row.What)) {
    texts.Moon = "GRS";
    texts.Event = "Red Spot on the central meridian";
  } else {
    const auto& mutual = std::get<events::MutualEvent>(row.What);
    texts.Moon = MutualMoonText(mutual);
    texts.Event = MutualEventText(mutual, zone);
    // Only mutual rows can be bold.
    texts.Bold = IsDeep(mutual);
  }
  SiteTexts site = SiteTextsOf(row);
  texts.Jupiter = std::move(site.Jupiter);
  texts.Sky = std::move(site.Sky);
  texts.Note = std::move(site.Note);
  // Grey follows Observable(): the row is either hidden geometrically or held back by the site.
  texts.Grey = !row.Observable();
  return texts;
}

MutualRowTexts MakeMutualRowTexts(const MonthRow& row, const ephemeris::TimeZone& zone,
                                  std::string_view shownZone) {
  // std::get throws std::bad_variant_access unless the row holds a mutual event, so callers must
  // pass mutual rows only.
  const auto& event = std::get<events::MutualEvent>(row.What);
  const CalendarTime start = LocalMinute(event.Span.Start, zone);
  MutualRowTexts texts;
  // The date is the start's, so an event running past local midnight is dated on the day it
  // begins.
  texts.Date = DateText(start);
  texts.Start = ZonedHourMinuteText(event.Span.Start, zone, shownZone);
  texts.Mid = ZonedHourMinuteText(event.Mid, zone, shownZone);
  texts.End = ZonedHourMinuteText(event.Span.End, zone, shownZone);
  texts.Duration = DurationText(event);
  texts.Moon = MutualMoonText(event);
  texts.Event = event.Kind == events::MutualKind::Occultation ? "occultation" : "eclipse";
  texts.Type = MutualTypeWord(event.Type);
  texts.Depth = LightPercentText(event.FluxDrop);
  // Uses the same threshold as MutualDropText: "none" when the drop is unmeasurable, otherwise
  // DepthText of the light left.
  texts.Fades = event.FluxDrop < kUnmeasurableDrop ? "none" : DepthText(1 - event.FluxDrop);
  SiteTexts site = SiteTextsOf(row);
  texts.Jupiter = std::move(site.Jupiter);
  texts.Sky = std::move(site.Sky);
  texts.Note = std::move(site.Note);
  texts.Grey = !row.Observable();
  texts.Bold = IsDeep(event);
  return texts;
}

void WriteRowsCsv(std::ostream& out, const std::vector<MonthRow>& rows,
                  const ephemeris::TimeZone& zone, bool withSite) {
  // The optional header columns match SiteColumns, which writes three fields whether or not the
  // row has a sky.
  out << "utc,local,moon,event,visible" << (withSite ? ",jupiter_alt,sun_alt,observable" : "")
      << '\n';
  for (const MonthRow& row : rows) {
    // A mutual row is written at Moment(), which is its start.
    out << UtcText(row.Moment()) << ',' << LocalText(row.Moment(), zone) << ',';
    if (const auto* moon = std::get_if<events::MoonEvent>(&row.What)) {
      out << MoonName(moon->Moon) << ',' << CsvEventName(moon->Kind);
    } else if (std::holds_alternative<RedSpotTransit>(row.What)) {
      out << "GRS,grs-transit";
    } else {
      const auto& mutual = std::get<events::MutualEvent>(row.What);
      out << mutual.Code() << ','
          << (mutual.Kind == events::MutualKind::Occultation ? "mutual-occultation"
                                                             : "mutual-eclipse");
    }
    out << ',' << (row.Visible() ? "yes" : "no");
    if (withSite) out << SiteColumns(row);
    out << '\n';
  }
}

std::string MutualCsvHeader(bool withSite) {
  return std::string(
             "code,utc_start,utc_mid,utc_end,local_mid,kind,type,magnitude,flux_drop,umbra_start,"
             "umbra_end,visible") +
         (withSite ? ",jupiter_alt,sun_alt,observable" : "");
}

std::string MutualCsvLine(const MonthRow& row, const ephemeris::TimeZone& zone, bool withSite) {
  const auto* event = std::get_if<events::MutualEvent>(&row.What);
  // Non-mutual rows give an empty string; WriteMutualCsv filters with IsMutual first, so no blank
  // lines reach the file.
  if (!event) return {};
  const bool occultation = event->Kind == events::MutualKind::Occultation;
  // The umbra columns stay empty when the event has no umbral contacts; the magnitude and flux
  // drop carry three decimals.
  std::string line =
      event->Code() + ',' + UtcText(event->Span.Start) + ',' + UtcText(event->Mid) + ',' +
      UtcText(event->Span.End) + ',' + LocalText(event->Mid, zone) + ',' +
      (occultation ? "occultation" : "eclipse") + ',' + TypeLetter(event->Type) + ',' +
      Printed("%.3f", event->Magnitude) + ',' + Printed("%.3f", event->FluxDrop) + ',' +
      (event->Umbra ? UtcText(event->Umbra->Start) : "") + ',' +
      (event->Umbra ? UtcText(event->Umbra->End) : "") + ',' + (event->Visible ? "yes" : "no");
  if (withSite) line += SiteColumns(row);
  return line;
}

void WriteMutualCsv(std::ostream& out, const std::vector<MonthRow>& rows,
                    const ephemeris::TimeZone& zone, bool withSite) {
  out << MutualCsvHeader(withSite) << '\n';
  for (const MonthRow& row : rows) {
    if (row.IsMutual()) out << MutualCsvLine(row, zone, withSite) << '\n';
  }
}

}  // namespace presentation

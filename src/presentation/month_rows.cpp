#include "presentation/month_rows.h"

#include <cmath>
#include <cstdio>

#include "presentation/event_texts.h"
#include "presentation/moon_table.h"

namespace presentation {

namespace {

std::string Printed(const char* format, auto... values) {
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, format, values...);
  return std::string(buffer, static_cast<std::size_t>(length));
}

std::string LocalText(double julianDayUt, const astro::TimeZone& zone) {
  const CalendarTime local = LocalMinute(julianDayUt, zone);
  return DateText(local) + ' ' + HourMinuteText(local);
}

std::string_view TypeWord(astro::MutualType type) {
  switch (type) {
    case astro::MutualType::Partial:
      return "partial";
    case astro::MutualType::Annular:
      return "annular";
    case astro::MutualType::Total:
      return "total";
    case astro::MutualType::Penumbral:
      break;
  }
  return "penumbral";
}

char TypeLetter(astro::MutualType type) {
  switch (type) {
    case astro::MutualType::Partial:
      return 'P';
    case astro::MutualType::Annular:
      return 'A';
    case astro::MutualType::Total:
      return 'T';
    case astro::MutualType::Penumbral:
      break;
  }
  return 'Q';
}

std::string Percent(double fraction) { return std::to_string(std::lround(fraction * 100)) + " %"; }

// Whether the moon is between the start and the end of one kind of event at
// that moment, from the month's list: the last of the two before it, or, when
// the month holds none before, the first after it being an end.
bool InsideSpan(const std::vector<astro::MoonEvent>& events, int moon, astro::MoonEventKind start,
                astro::MoonEventKind end, double julianDayUt) {
  std::optional<astro::MoonEventKind> before;
  std::optional<astro::MoonEventKind> after;
  for (const astro::MoonEvent& event : events) {
    if (event.Moon != moon || (event.Kind != start && event.Kind != end)) continue;
    if (event.JulianDayUt <= julianDayUt) {
      before = event.Kind;
    } else if (!after) {
      after = event.Kind;
    }
  }
  return before ? *before == start : after == end;
}

std::string SiteColumns(const MonthRow& row) {
  if (!row.Sky) return ",,,";
  return ',' + TenthsText(row.Sky->JupiterAltitude) + ',' + TenthsText(row.Sky->SunAltitude) + ',' +
         (row.Observable() ? "yes" : "no");
}

}  // namespace

double MonthRow::JulianDayUt() const {
  if (const auto* moon = std::get_if<astro::MoonEvent>(&What)) return moon->JulianDayUt;
  if (const auto* spot = std::get_if<RedSpotTransit>(&What)) return spot->JulianDayUt;
  return std::get<astro::MutualEvent>(What).Mid;
}

bool MonthRow::Visible() const {
  if (const auto* moon = std::get_if<astro::MoonEvent>(&What)) return moon->Visible();
  if (const auto* mutual = std::get_if<astro::MutualEvent>(&What)) return mutual->Visible;
  return true;  // the Red Spot faces the Earth at its transit
}

std::string_view SkyName(astro::SkyKind sky) {
  switch (sky) {
    case astro::SkyKind::Night:
      return "night";
    case astro::SkyKind::AstronomicalTwilight:
      return "astronomical twilight";
    case astro::SkyKind::NauticalTwilight:
      return "nautical twilight";
    case astro::SkyKind::CivilTwilight:
      return "civil twilight";
    case astro::SkyKind::Day:
      break;
  }
  return "day";
}

std::string SiteReason(astro::SiteHindrance hindrance, const astro::SkyAt& sky) {
  switch (hindrance) {
    case astro::SiteHindrance::JupiterBelowHorizon:
      return "Jupiter below the horizon";
    case astro::SiteHindrance::JupiterLow:
      // Whole degrees cut down, so that a planet short of a 10° limit never
      // reads "10° up".
      return "Jupiter " + std::to_string(static_cast<int>(std::floor(sky.JupiterAltitude))) +
             "\u00B0 up";
    case astro::SiteHindrance::SunUp: {
      const astro::SkyKind kind = astro::SkyFromSunAltitude(sky.SunAltitude);
      return kind == astro::SkyKind::Day ? "daylight" : std::string(SkyName(kind));
    }
    case astro::SiteHindrance::Nothing:
      break;
  }
  return {};
}

std::string TenthsText(double degrees) {
  const double tenths = std::round(degrees * 10);
  return Printed("%.1f", tenths == 0 ? 0.0 : tenths / 10);
}

std::string MutualMoonText(const astro::MutualEvent& event) {
  return std::string(Facts(MoonAt(event.Actor)).Numeral) + " \u2192 " +
         std::string(Facts(MoonAt(event.Target)).Numeral);
}

std::string MutualEventText(const astro::MutualEvent& event) {
  const std::string actor(MoonName(event.Actor));
  const std::string target(MoonName(event.Target));
  std::string text;
  if (event.Kind == astro::MutualKind::Occultation) {
    text = actor + " occults " + target + " (" + std::string(TypeWord(event.Type)) + ", " +
           Percent(event.Magnitude) + ")";
  } else {
    text = actor + "'s shadow eclipses " + target + " (" + std::string(TypeWord(event.Type)) +
           ", " + Percent(event.Magnitude) + ", drop " + Percent(event.FluxDrop) + ")";
  }
  const double minutes = (event.End - event.Start) * 1440;
  text += minutes < 9.95 ? Printed(", %.1f min", minutes) : Printed(", %.0f min", minutes);
  return text;
}

std::string MutualHiddenReason(const astro::MutualEvent& event,
                               const std::vector<astro::MoonEvent>& monthEvents) {
  if (event.Visible) return {};
  using Kind = astro::MoonEventKind;
  const std::string target(MoonName(event.Target));
  if (InsideSpan(monthEvents, event.Target, Kind::OccultationStart, Kind::OccultationEnd,
                 event.Mid))
    return "not visible: " + target + " behind Jupiter";
  if (InsideSpan(monthEvents, event.Target, Kind::EclipseStart, Kind::EclipseEnd, event.Mid))
    return "not visible: " + target + " in Jupiter's shadow";
  if (event.Kind == astro::MutualKind::Eclipse &&
      InsideSpan(monthEvents, event.Actor, Kind::EclipseStart, Kind::EclipseEnd, event.Mid))
    return "not visible: " + std::string(MoonName(event.Actor)) + " in Jupiter's shadow";
  return "not visible: behind Jupiter or in its shadow";
}

std::string MutualDiscNote(const astro::MutualEvent& event) {
  if (!event.Visible || (!event.ActorOnDisc && !event.TargetOnDisc)) return {};
  std::string moons;
  if (event.ActorOnDisc && event.TargetOnDisc) {
    moons = std::string(MoonName(event.Actor)) + " and " + std::string(MoonName(event.Target));
  } else {
    moons = MoonName(event.ActorOnDisc ? event.Actor : event.Target);
  }
  return moons + " in front of Jupiter: photometry hard";
}

RowTexts MakeRowTexts(const MonthRow& row, const astro::TimeZone& zone,
                      std::string_view shownZone) {
  const CalendarTime local = LocalMinute(row.JulianDayUt(), zone);
  RowTexts texts;
  texts.Date = DateText(local);
  texts.Time = HourMinuteText(local);
  // Summer time begun or ended within the month.
  if (zone.IsNamed() && !shownZone.empty()) {
    const std::string name = ZoneName(zone, row.JulianDayUt());
    if (name != shownZone) texts.Time += " " + name;
  }
  if (const auto* moon = std::get_if<astro::MoonEvent>(&row.What)) {
    texts.Moon = MoonLabel(moon->Moon);
    texts.Event = EventText(*moon);
  } else if (std::holds_alternative<RedSpotTransit>(row.What)) {
    texts.Moon = "GRS";
    texts.Event = "Red Spot on the central meridian";
  } else {
    const auto& mutual = std::get<astro::MutualEvent>(row.What);
    texts.Moon = MutualMoonText(mutual);
    texts.Event = MutualEventText(mutual);
  }
  std::string siteReason;
  if (row.Sky) {
    texts.Jupiter = TenthsText(row.Sky->JupiterAltitude) + "\u00B0";
    texts.Sky = SkyName(astro::SkyFromSunAltitude(row.Sky->SunAltitude));
    siteReason = SiteReason(row.Hindrance, *row.Sky);
  }
  texts.Note = row.HiddenReason;
  if (!siteReason.empty()) texts.Note += (texts.Note.empty() ? "" : "; ") + siteReason;
  if (texts.Note.empty()) {
    if (const auto* mutual = std::get_if<astro::MutualEvent>(&row.What))
      texts.Note = MutualDiscNote(*mutual);
  }
  texts.Grey = !row.Observable();
  return texts;
}

void WriteRowsCsv(std::ostream& out, const std::vector<MonthRow>& rows, const astro::TimeZone& zone,
                  bool withSite) {
  out << "utc,local,moon,event,visible" << (withSite ? ",jupiter_alt,sun_alt,observable" : "")
      << '\n';
  for (const MonthRow& row : rows) {
    out << UtcText(row.JulianDayUt()) << ',' << LocalText(row.JulianDayUt(), zone) << ',';
    if (const auto* moon = std::get_if<astro::MoonEvent>(&row.What)) {
      out << MoonName(moon->Moon) << ',' << CsvEventName(moon->Kind);
    } else if (std::holds_alternative<RedSpotTransit>(row.What)) {
      out << "GRS,grs-transit";
    } else {
      const auto& mutual = std::get<astro::MutualEvent>(row.What);
      out << mutual.Code() << ','
          << (mutual.Kind == astro::MutualKind::Occultation ? "mutual-occultation"
                                                            : "mutual-eclipse");
    }
    out << ',' << (row.Visible() ? "yes" : "no");
    if (withSite) out << SiteColumns(row);
    out << '\n';
  }
}

void WriteMutualCsv(std::ostream& out, const std::vector<MonthRow>& rows,
                    const astro::TimeZone& zone, bool withSite) {
  out << "code,utc_start,utc_mid,utc_end,local_mid,kind,type,magnitude,flux_drop,umbra_start,"
         "umbra_end,visible"
      << (withSite ? ",jupiter_alt,sun_alt,observable" : "") << '\n';
  for (const MonthRow& row : rows) {
    const auto* event = std::get_if<astro::MutualEvent>(&row.What);
    if (!event) continue;
    const bool occultation = event->Kind == astro::MutualKind::Occultation;
    out << event->Code() << ',' << UtcText(event->Start) << ',' << UtcText(event->Mid) << ','
        << UtcText(event->End) << ',' << LocalText(event->Mid, zone) << ','
        << (occultation ? "occultation" : "eclipse") << ',' << TypeLetter(event->Type) << ','
        << Printed("%.3f", event->Magnitude) << ',' << Printed("%.3f", event->FluxDrop) << ','
        << (event->UmbraStart ? UtcText(*event->UmbraStart) : "") << ','
        << (event->UmbraEnd ? UtcText(*event->UmbraEnd) : "") << ','
        << (event->Visible ? "yes" : "no");
    if (withSite) out << SiteColumns(row);
    out << '\n';
  }
}

}  // namespace presentation

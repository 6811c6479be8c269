/*
 * Tells a NightPlan in words: its heading, one line for each moon passage, mutual event or Red
 * Spot transit, the rows of its table, and one joined description. Every time goes through Clock,
 * which formats instants in the plan's zone and passes the zone's name at the span's start as the
 * shown zone. The description puts Jupiter's course, the Sun and its dark windows, and Jupiter's
 * observable windows first. The plan's timed items follow, sorted by their start, with "; "
 * between all parts and a full stop at the end.
 */
#include "presentation/night_text.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "presentation/event_texts.h"
#include "presentation/month_names.h"
#include "presentation/text_conversions.h"

namespace presentation {

namespace {

// The Sun's centre when its upper limb is on the horizon, degrees.
constexpr double kSunsetAltitude = -0.833;

// Separators go in only once the text is non-empty, so empty parts at the front add nothing; an
// empty list gives an empty string.
std::string Join(const std::vector<std::string>& parts, std::string_view between) {
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text += between;
    text += part;
  }
  return text;
}

std::string Degrees(double degrees) {
  // Rounded half away from zero to a whole degree: 23.5 gives "24°".
  return std::to_string(static_cast<int>(std::lround(degrees))) + "\u00B0";
}

// Keeps a reference to the plan, so a Clock must not outlive the NightPlan it was built from; the
// zone's name is worked out once, at construction.
class Clock {
 public:
  explicit Clock(const NightPlan& plan) : plan_(plan), zone_(NightZoneName(plan)) {}
  std::string operator()(ephemeris::JulianDayUt instant) const {
    return ZonedHourMinuteText(instant, plan_.Zone, zone_);
  }
  std::string Range(ephemeris::UtRange range) const {
    return (*this)(range.Start) + "\u2013" + (*this)(range.End);
  }
  // "from A to B", "until B", "from A" or `whole` when a window fills the span.
  std::string Window(const ephemeris::UtRange& w, std::string_view whole) const {
    // A window that reaches an edge of the drawn span is told as open on that side: one running
    // from before the span's start to 02:10 reads "until 02:10".
    const bool fromStart = w.Start <= plan_.Span.Start, toEnd = w.End >= plan_.Span.End;
    if (fromStart && toEnd) return std::string(whole);
    if (fromStart) return "until " + (*this)(w.End);
    if (toEnd) return "from " + (*this)(w.Start);
    return "from " + (*this)(w.Start) + " to " + (*this)(w.End);
  }

 private:
  const NightPlan& plan_;
  std::string zone_;
};

// Collects Jupiter's rise, culmination and set in SkyEvents order.
std::string JupiterCourse(const NightPlan& plan, const Clock& at) {
  std::vector<const events::SkyEvent*> events;
  for (const events::SkyEvent& e : plan.SkyEvents)
    if (e.Kind == events::SkyEventKind::JupiterRise ||
        e.Kind == events::SkyEventKind::JupiterCulmination ||
        e.Kind == events::SkyEventKind::JupiterSet)
      events.push_back(&e);
  const auto highestSample = std::max_element(
      plan.Samples.begin(), plan.Samples.end(),
      [](const AltitudeSample& a, const AltitudeSample& b) { return a.Jupiter < b.Jupiter; });
  // `crosses` tells whether Jupiter rises or sets within the span. Without a crossing, the highest
  // sample decides: a highest sample of -3° gives "Jupiter does not rise", and one above 0° gives
  // "up all night".
  const bool crosses = std::any_of(events.begin(), events.end(), [](const events::SkyEvent* e) {
    return e->Kind != events::SkyEventKind::JupiterCulmination;
  });
  // With no samples there is nothing to judge the course by.
  if (highestSample == plan.Samples.end()) return "Jupiter's course unknown";
  if (!crosses && highestSample->Jupiter <= 0) return "Jupiter does not rise";

  std::string highest;
  // Only a culmination above the horizon names the highest point; with more than one, the last in
  // order is kept.
  for (const events::SkyEvent* e : events)
    if (e->Kind == events::SkyEventKind::JupiterCulmination && e->JupiterAltitude > 0)
      highest = "highest " + at(e->Moment) + " at " + Degrees(e->JupiterAltitude);
  if (!crosses) {
    // Without such a culmination, the highest sample stands in for it.
    if (highest.empty())
      highest = "highest " + at(highestSample->Moment) + " at " + Degrees(highestSample->Jupiter);
    return "Jupiter is up all night, " + highest;
  }

  std::vector<std::string> parts;
  const AltitudeSample& first = plan.Samples.front();
  // `events` is non-empty here because `crosses` holds. When Jupiter is already up at the span's
  // start and the first event is not a rise, its altitude at the start opens the list.
  if (first.Jupiter > 0 && events.front()->Kind != events::SkyEventKind::JupiterRise)
    parts.push_back(Degrees(first.Jupiter) + " up at " + at(first.Moment));
  for (const events::SkyEvent* e : events) {
    switch (e->Kind) {
      case events::SkyEventKind::JupiterRise:
        parts.push_back("rises " + at(e->Moment));
        break;
      case events::SkyEventKind::JupiterSet:
        parts.push_back("sets " + at(e->Moment));
        break;
      default:
        // A culmination below the horizon is left out of the course.
        if (e->JupiterAltitude > 0)
          parts.push_back("highest " + at(e->Moment) + " at " + Degrees(e->JupiterAltitude));
        break;
    }
  }
  return "Jupiter " + Join(parts, ", ");
}

bool AnySkyEvent(const NightPlan& plan, events::SkyEventKind kind) {
  return std::any_of(plan.SkyEvents.begin(), plan.SkyEvents.end(),
                     [kind](const events::SkyEvent& e) { return e.Kind == kind; });
}

// True when no sunset falls in the span and every sample has the Sun's centre above -0.833°. With
// no samples, all_of holds, so only the missing sunset decides.
bool SunDoesNotSet(const NightPlan& plan) {
  return !AnySkyEvent(plan, events::SkyEventKind::SunSet) &&
         std::all_of(plan.Samples.begin(), plan.Samples.end(),
                     [](const AltitudeSample& s) { return s.Sun > kSunsetAltitude; });
}

// The mirror of SunDoesNotSet: no sunrise in the span, and every sample has the Sun at or below
// the sunset altitude.
bool SunDoesNotRise(const NightPlan& plan) {
  return !AnySkyEvent(plan, events::SkyEventKind::SunRise) &&
         std::all_of(plan.Samples.begin(), plan.Samples.end(),
                     [](const AltitudeSample& s) { return s.Sun <= kSunsetAltitude; });
}

// The chosen limit, named: the observer chose it, and "dark" would claim
// more than the end of civil twilight gives.
std::string SunLimit(const NightPlan& plan) {
  return "Sun " + NumberText(plan.Limits.SunBelow) + "\u00B0 down";
}

std::string SunAndDark(const NightPlan& plan, const Clock& at) {
  std::vector<std::string> parts;
  // A Sun that does not set is told alone, with nothing said about dark windows.
  if (SunDoesNotSet(plan)) return "the Sun does not set";
  if (SunDoesNotRise(plan)) parts.push_back("the Sun does not rise");
  // With no dark window, the text says the chosen limit is never reached.
  if (plan.Dark.empty()) {
    parts.push_back("the Sun never gets " + NumberText(plan.Limits.SunBelow) + "\u00B0 down");
  } else {
    std::vector<std::string> windows;
    // Each window is told relative to the span, reading "all the time" when it fills it.
    for (const ephemeris::UtRange& w : plan.Dark) windows.push_back(at.Window(w, "all the time"));
    parts.push_back(SunLimit(plan) + " " + Join(windows, " and "));
  }
  return Join(parts, ", ");
}

std::string Observability(const NightPlan& plan, const Clock& at) {
  if (plan.JupiterObservable.empty()) return "Jupiter cannot be observed";
  std::vector<std::string> windows;
  for (const ephemeris::UtRange& w : plan.JupiterObservable)
    windows.push_back(at.Window(w, "all the time"));
  return "Jupiter observable " + Join(windows, " and ");
}

std::string PassageText(const MoonPassage& p, const Clock& at) {
  std::string text = std::string(MoonName(p.Moon)) + " " + std::string(PassageWords(p.Kind)) + " " +
                     at.Range(p.Span);
  // For an eclipse, the hidden contacts are said to be behind Jupiter; for an occultation, in
  // Jupiter's shadow. Transits and shadow transits get no remarks on their contacts.
  const bool hidden = p.Kind == PassageKind::Eclipse;  // the other passage hides a contact
  if (p.Kind == PassageKind::Occultation || hidden) {
    const char* by = hidden ? " hidden behind Jupiter" : " hidden in Jupiter's shadow";
    if (!p.StartVisible) text += std::string(", its disappearance") + by;
    if (!p.EndVisible) text += std::string(", its reappearance") + by;
  }
  // A single observable part that covers the whole passage reads just "observable"; otherwise each
  // part's range is listed.
  if (p.Observable.empty()) return text + ", not observable";
  if (p.Observable.size() == 1 && p.Observable.front().Start <= p.Span.Start &&
      p.Observable.front().End >= p.Span.End)
    return text + ", observable";
  std::vector<std::string> parts;
  for (const ephemeris::UtRange& w : p.Observable) parts.push_back(at.Range(w));
  return text + ", observable " + Join(parts, " and ");
}

std::string MutualText(const NightMutualEvent& m, const Clock& at) {
  const events::MutualEvent& e = m.Event;
  const char* verb = e.Kind == events::MutualKind::Occultation ? " occults " : " eclipses ";
  return std::string(MoonName(e.Actor)) + verb + std::string(MoonName(e.Target)) + " " +
         at.Range(e.Span) + (m.Observable ? ", observable" : ", not observable");
}

}  // namespace

std::string_view PassageWords(PassageKind kind) {
  switch (kind) {
    case PassageKind::Transit:
      return "transit";
    case PassageKind::Shadow:
      return "shadow transit";
    case PassageKind::Occultation:
      return "occultation";
    case PassageKind::Eclipse:
      break;
  }
  return "eclipse";
}

// The zone's name as it stands at the span's start; every Clock and the heading use it.
std::string NightZoneName(const NightPlan& plan) { return ZoneName(plan.Zone, plan.Span.Start); }

std::string NightHeading(const NightPlan& plan) {
  std::string text = "Night of " + std::to_string(plan.Date.Day) + " " +
                     std::string(MonthName(plan.Date.Month)) + " " + std::to_string(plan.Date.Year);
  if (!plan.SiteName.empty()) text += " at " + plan.SiteName;
  text += ", times in " + NightZoneName(plan);
  // The unusual features of the night are appended after a colon.
  std::vector<std::string> unusual;
  if (SunDoesNotSet(plan)) unusual.push_back("the Sun does not set");
  if (SunDoesNotRise(plan)) unusual.push_back("the Sun does not rise");
  // Relies on the exact wording JupiterCourse returns, so changing that string there silently
  // drops this note.
  if (JupiterCourse(plan, Clock(plan)) == "Jupiter does not rise")
    unusual.push_back("Jupiter does not rise");
  if (!unusual.empty()) text += ": " + Join(unusual, ", ");
  return text;
}

std::string PassageLine(const NightPlan& plan, const MoonPassage& passage) {
  return PassageText(passage, Clock(plan));
}

std::string MutualLine(const NightPlan& plan, const NightMutualEvent& event) {
  return MutualText(event, Clock(plan));
}

std::string RedSpotLine(const NightPlan& plan, const RedSpotPassage& transit) {
  return "Red Spot on the central meridian " + Clock(plan)(transit.Moment) +
         (transit.Observable ? ", observable" : ", not observable");
}

// Each row is paired with a sort key: a passage's start, a mutual event's start, or a transit's
// moment. stable_sort keeps passages, then mutual events, then transits among equal keys.
std::vector<NightRow> NightRows(const NightPlan& plan) {
  const Clock at(plan);
  std::vector<std::pair<ephemeris::JulianDayUt, NightRow>> rows;
  for (const MoonPassage& p : plan.Passages) {
    NightRow row{p.Span.Start,
                 std::string(MoonName(p.Moon)),
                 std::string(PassageWords(p.Kind)),
                 at(p.Span.Start),
                 at(p.Span.End),
                 "no"};
    if (p.Observable.size() == 1 && p.Observable.front().Start <= p.Span.Start &&
        p.Observable.front().End >= p.Span.End) {
      row.Observable = "yes";
    } else if (!p.Observable.empty()) {
      std::vector<std::string> parts;
      for (const ephemeris::UtRange& w : p.Observable) parts.push_back(at.Range(w));
      row.Observable = Join(parts, ", ");
    }
    rows.emplace_back(p.Span.Start, std::move(row));
  }
  for (const NightMutualEvent& m : plan.Mutual) {
    const events::MutualEvent& e = m.Event;
    const char* verb = e.Kind == events::MutualKind::Occultation ? "occults " : "eclipses ";
    // The row stores the event's mid, but it is sorted by its start.
    rows.emplace_back(
        e.Span.Start,
        NightRow{e.Mid, std::string(MoonName(e.Actor)), verb + std::string(MoonName(e.Target)),
                 at(e.Span.Start), at(e.Span.End), m.Observable ? "yes" : "no"});
  }
  for (const RedSpotPassage& r : plan.RedSpot) {
    // A transit has no moon and no end time, so those fields are empty.
    rows.emplace_back(r.Moment, NightRow{r.Moment, "", "Red Spot on the central meridian",
                                         at(r.Moment), "", r.Observable ? "yes" : "no"});
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<NightRow> result;
  for (auto& row : rows) result.push_back(std::move(row.second));
  return result;
}

std::string NightDescription(const NightPlan& plan) {
  const Clock at(plan);
  // The fixed parts come first: Jupiter's course, the Sun and its dark windows, then Jupiter's
  // observability.
  std::vector<std::string> parts = {JupiterCourse(plan, at), SunAndDark(plan, at),
                                    Observability(plan, at)};
  std::vector<std::pair<ephemeris::JulianDayUt, std::string>> items;
  for (const MoonPassage& p : plan.Passages) items.emplace_back(p.Span.Start, PassageText(p, at));
  for (const RedSpotPassage& r : plan.RedSpot) items.emplace_back(r.Moment, RedSpotLine(plan, r));
  for (const NightMutualEvent& m : plan.Mutual)
    items.emplace_back(m.Event.Span.Start, MutualText(m, at));
  // The calculation's instant, when the plan has one, is sorted among the timed items.
  if (plan.Instant)
    items.emplace_back(*plan.Instant, "the calculation's instant " + at(*plan.Instant));
  // Among equal times, the order stays passages, Red Spot transits, mutual events, then the
  // instant.
  std::stable_sort(items.begin(), items.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& item : items) parts.push_back(std::move(item.second));
  // Said whenever there are no moon passages, even when transits or mutual events are listed.
  if (plan.Passages.empty()) parts.push_back("no passages of the moons");
  parts.push_back("times in " + NightZoneName(plan));
  return Join(parts, "; ") + ".";
}

}  // namespace presentation

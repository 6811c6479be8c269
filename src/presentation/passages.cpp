/*
 * Pairs each moon's contact events into passages. Events are scanned in the given order, and a
 * table indexed by moon and passage kind holds at most one open start for each pair. An end closes
 * and emits the open start of its moon and kind; an end with none open begins at the search's
 * start. Starts still open after the scan end at the search's end, and the list is then sorted by
 * start.
 */
#include "presentation/passages.h"

#include <algorithm>
#include <array>
#include <optional>

namespace presentation {

namespace {

using events::MoonEvent;
using events::MoonEventKind;

// The start and end contact kinds that bound one kind of passage.
struct PassageEvents {
  MoonEventKind Start;
  MoonEventKind End;
  PassageKind Kind;
};
constexpr std::array<PassageEvents, 4> kPassageEvents = {{
    {MoonEventKind::TransitStart, MoonEventKind::TransitEnd, PassageKind::Transit},
    {MoonEventKind::ShadowStart, MoonEventKind::ShadowEnd, PassageKind::Shadow},
    {MoonEventKind::OccultationStart, MoonEventKind::OccultationEnd, PassageKind::Occultation},
    {MoonEventKind::EclipseStart, MoonEventKind::EclipseEnd, PassageKind::Eclipse},
}};

}  // namespace

std::vector<MoonPassage> PairPassages(const std::vector<MoonEvent>& events,
                                      ephemeris::UtRange searched) {
  std::vector<MoonPassage> passages;
  std::array<std::array<std::optional<MoonPassage>, 4>, 4> open{};  // [moon][kind]
  for (const MoonEvent& event : events) {
    for (const PassageEvents& pair : kPassageEvents) {
      auto& pending = open[ephemeris::MoonIndex(event.Moon)][static_cast<std::size_t>(pair.Kind)];
      if (event.Kind == pair.Start) {
        // A start takes the search's end as a provisional end along with its own visibility; a
        // second start of the same moon and kind before any end replaces it.
        pending = MoonPassage{
            event.Moon, pair.Kind, event.Moment, searched.End.Days, event.Visible(), true, {}};
      } else if (event.Kind == pair.End) {
        MoonPassage passage = pending.value_or(
            MoonPassage{event.Moon, pair.Kind, searched.Start.Days, event.Moment, true, true, {}});
        passage.Span.End = event.Moment;
        passage.EndVisible = event.Visible();
        passages.push_back(passage);
        pending.reset();
      }
    }
  }
  for (const auto& moon : open)
    for (const auto& pending : moon)
      if (pending) passages.push_back(*pending);
  // std::sort is not stable, so passages with equal starts come out in no fixed order.
  std::sort(passages.begin(), passages.end(),
            [](const MoonPassage& a, const MoonPassage& b) { return a.Span.Start < b.Span.Start; });
  return passages;
}

}  // namespace presentation

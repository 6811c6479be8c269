// What a command line asks for, once read: the command, its month or date
// and the options typed; or the one line saying what is wrong with it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "ephemeris/time_zone.h"
#include "events/site_sky.h"
#include "settings/telescope_view.h"

namespace app {

enum class CommandKind { Events, Mutual, Night, Positions, View, Help, Version };
enum class OutputFormat { Csv, Ics };
// --view: the picture's scale, the moons' orbits or Jupiter's disc.
enum class PictureZoom { WholeSystem, Disc };
// --size: the picture's side in pixels, without it and at most.
inline constexpr int kDefaultPictureSize = 800;
inline constexpr int kSmallestPictureSize = 100;
inline constexpr int kLargestPictureSize = 4000;

// The Red Spot as typed: without a date, its longitude holds at the start of
// the month asked for.
struct RedSpotArgument {
  double Longitude = 0;
  double DriftPer30Days = 0;
  std::optional<int> Year, Month, Day;
};

struct CommandRequest {
  CommandKind Kind = CommandKind::Events;
  int Year = 0;
  int Month = 0;
  int Day = 0;  // --night, --positions and --view
  // --positions and --view: the local time of day.
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  // Empty for the saved site's zone, or else the Options'.
  std::optional<ephemeris::TimeZone> Zone;
  // Each empty for the saved site's.
  std::optional<events::ObservingSite> Site;
  std::optional<RedSpotArgument> RedSpot;
  std::optional<double> MinJupiterAltitude;
  std::optional<double> SunBelow;
  // --mutual: the least part of the target's light lost, per cent.
  std::optional<double> MinDropPercent;
  bool ObservableOnly = false;
  // --events and --mutual: the CSV, or the month's passages as an iCalendar
  // file, with a reminder before each when Remind.
  OutputFormat Format = OutputFormat::Csv;
  bool Remind = false;
  // --view: the picture; each empty for the saved view (else erect), the
  // whole system and its usual size.
  std::optional<settings::Orientation> Orientation;
  std::optional<PictureZoom> Zoom;
  std::optional<int> PictureSize;  // pixels, width and height
  std::string Output;              // FILE.png or FILE.svg
  // The options given, in the order typed.
  std::vector<std::string_view> Given;
};

struct ArgumentError {
  std::string Message;  // one line, without the program's name
};

// A value read from the command line, or the one line saying why not.
template <typename T>
class Parsed {
 public:
  Parsed(T value) : held_(std::move(value)) {}
  Parsed(ArgumentError error) : held_(std::move(error)) {}

  explicit operator bool() const { return held_.index() == 0; }
  const T& operator*() const { return std::get<0>(held_); }
  const T* operator->() const { return &std::get<0>(held_); }
  const std::string& Error() const { return std::get<1>(held_).Message; }

 private:
  std::variant<T, ArgumentError> held_;
};

}  // namespace app

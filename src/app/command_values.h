// The values the command line's options take, each read into its type or
// refused with the one line saying what is wrong: the month or date, the
// zone, the site, the Red Spot, the limits and the output's format. The
// ranges are the Site window's and site.ini's (settings/site_text.h).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/command_request.h"

namespace app {

// An argument shown in a message: cut after a few dozen bytes (at a
// character's start) so that a huge one does not flood the terminal, and
// made printable as paths are.
std::string EchoArgument(std::string_view text);

// A number's range, with what a message calls the number and its unit; a
// number from a list when Choices holds one.
struct Bounded {
  std::string_view Name;
  double Least;
  double Most;
  std::string_view Unit;
  std::span<const double> Choices = {};
};
// "0 to 90", or "0.8, 6, 12 or 18".
std::string RangeText(const Bounded& bounds);

// The years the theories serve, as the help and the messages write them:
// "1000-01 to 2400-12" or "1000-01-01 to 2400-12-31".
std::string MonthsText();
std::string DaysText();

struct Date {
  int Year = 0, Month = 0, Day = 0;
};
// YYYY-MM, or YYYY-MM-DD `withDay`, within the years the theories serve;
// `what` names it in a message ("month", "Red Spot date").
Parsed<Date> ParseDate(std::string_view text, bool withDay, std::string_view what);

// YYYY-MM-DDTHH:MM[:SS], a local date and time within the years the
// theories serve.
struct DateTime {
  Date Day;
  int Hour = 0, Minute = 0, Second = 0;
};
Parsed<DateTime> ParseDateTime(std::string_view text);

// Whole hours as the Options list names them (+1 is GMT+1), or a name of
// the system's zones.
Parsed<ephemeris::TimeZone> ParseZone(std::string_view text);

// LAT,LON[,HEIGHT] in decimal degrees and metres.
Parsed<events::ObservingSite> ParseSite(std::string_view text);

// LON[,DRIFT[,YYYY-MM-DD]].
Parsed<RedSpotArgument> ParseRedSpot(std::string_view text);

// A decimal number within its bounds; `form` says how to write it.
Parsed<double> ParseBounded(std::string_view text, const Bounded& bounds, std::string_view form);

Parsed<OutputFormat> ParseFormat(std::string_view text);

// --view's words: an orientation (settings::kOrientationNames), a zoom
// (system or disc), a file ending in .png or .svg.
Parsed<settings::Orientation> ParseOrientation(std::string_view text);
Parsed<PictureZoom> ParseZoom(std::string_view text);
Parsed<std::string> ParsePictureFile(std::string_view text);

}  // namespace app

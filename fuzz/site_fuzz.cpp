// site.ini as a person may leave it: any bytes go through ParseSiteText and,
// line by line, through the angle, number, date and name readers. A site read
// from them must lie within its ranges and be written and read back as the
// same site; the readers' results keep their ranges.
//
// Input: the whole input is the file's text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "settings/site_file.h"
#include "settings/site_text.h"

namespace {

using fuzz::Check;
using namespace settings;

void CheckRanges(const std::optional<RedSpotSetting>& spot) {
  if (spot) {
    Check(spot->Longitude >= 0 && spot->Longitude <= kLargestRedSpotLongitude,
          "Red Spot longitude in range");
    Check(std::abs(spot->DriftPer30Days) <= kLargestRedSpotDrift, "drift in range");
    Check(ParseIsoDate(FormatIsoDate({spot->Year, spot->Month, spot->Day})).has_value(),
          "the date is a day of the calendar");
  }
}

void CheckRanges(const SiteSettings& site) {
  Check(std::abs(site.Latitude) <= kLargestLatitude, "latitude in range");
  Check(std::abs(site.Longitude) <= kLargestLongitude, "longitude in range");
  Check(site.Height >= kLowestHeight && site.Height <= kHighestHeight, "height in range");
  Check(site.MinJupiterAltitude >= kLowestMinAltitude &&
            site.MinJupiterAltitude <= kHighestMinAltitude,
        "minimum altitude in range");
  Check(ParseSunBelow(FormatDecimal(site.SunBelow, 6, true)).has_value(), "a Sun limit offered");
  Check(ParseSiteName(site.Name) == site.Name, "the name reads as itself");
}

// Written with 6 decimals (height 1) and read again: the same site and Red Spot.
void CheckRoundTrip(const SiteText& parsed) {
  const SiteText again = ParseSiteText(SiteFileText({parsed.Site, parsed.RedSpot}));
  Check(again.RedSpot.has_value() == parsed.RedSpot.has_value(), "Red Spot kept");
  Check(again.Site.has_value() == parsed.Site.has_value(), "a written site reads back");
  if (!parsed.Site || !again.Site) return;
  const SiteSettings& site = *parsed.Site;
  const SiteSettings& back = *again.Site;
  Check(back.Name == site.Name, "name kept");
  Check(std::abs(back.Latitude - site.Latitude) <= 5e-7, "latitude kept");
  Check(std::abs(back.Longitude - site.Longitude) <= 5e-7, "longitude kept");
  Check(std::abs(back.Height - site.Height) <= 0.05, "height kept");
  Check(back.SunBelow == site.SunBelow, "Sun limit kept");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const SiteText parsed = ParseSiteText(text);
  Check(!(parsed.Site && !parsed.BadField.empty()), "a site or a bad field, not both");
  Check(!(parsed.RedSpot && !parsed.BadField.empty()), "a Red Spot or a bad field, not both");
  if (parsed.Site) CheckRanges(*parsed.Site);
  CheckRanges(parsed.RedSpot);
  if (parsed.BadField.empty()) CheckRoundTrip(parsed);
  // Each line on its own, as a window field would hold it.
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    for (Axis axis : {Axis::Latitude, Axis::Longitude}) {
      if (const auto angle = ParseAngle(line, axis)) {
        const double largest = axis == Axis::Latitude ? kLargestLatitude : kLargestLongitude;
        Check(std::isfinite(*angle) && std::abs(*angle) <= largest, "angle in range");
      }
    }
    if (const auto value = ParseDecimal(line, -10, 10)) {
      Check(*value >= -10 && *value <= 10, "number in range");
    }
    if (const auto date = ParseIsoDate(line)) {
      Check(date->Year >= kFirstYear && date->Year <= kLastYear, "year in range");
    }
    start = end + 1;
  }
  return 0;
}

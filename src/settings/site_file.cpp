/*
 * Converts the observing site, the Red Spot setting and the telescope view between structured
 * values and a key=value text, and reads or replaces that text as a placed settings file.
 * ParseSiteText collects the known keys line by line, then checks them group by group; it fills
 * the result only after every check has passed, so a result with BadField carries nothing else.
 * SiteFileText writes the reverse. WriteSiteFile parses its own text back and refuses a write that
 * would not read as the same groups.
 */
#include "settings/site_file.h"

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <map>

#include "settings/placed_file.h"
#include "settings/site_text.h"

namespace settings {

namespace {

constexpr int kAngleDecimals = 6;   // 0.000001 degrees: 11 cm on the ground
constexpr int kHeightDecimals = 1;  // metres
constexpr std::string_view kMountTurn = "mount";

// Spaces and tabs are trimmed at both ends, a carriage return only at the end, so lines ending in
// CR LF read like lines ending in LF.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

// Order matters: the first kSiteKeys entries are the site's keys, which siteGiven tests; the rest
// belong to the Red Spot and the view.
constexpr std::string_view kKeys[] = {"name",         "latitude",  "longitude", "height",
                                      "min_altitude", "sun_below", "zone",      "grs_longitude",
                                      "grs_date",     "grs_drift", "view",      "view_turn"};
constexpr std::ptrdiff_t kSiteKeys = 7;  // the first ones: the site's

bool Known(std::string_view key) {
  for (std::string_view known : kKeys) {
    if (key == known) return true;
  }
  return false;
}

}  // namespace

SiteText ParseSiteText(std::string_view text) {
  SiteText result;
  // The byte-order mark some editors put before the first line.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(3);
  std::map<std::string, std::string, std::less<>> values;
  int number = 0;
  // The number == 0 test makes one pass over an empty text, so that pass reads an empty line and
  // the result has no values.
  while (!text.empty() || number == 0) {
    ++number;
    const std::size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    // The last line needs no newline: when none is found the rest becomes empty and the loop
    // stops.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    // Section headers are skipped, so a key counts once whatever section holds it, and a second
    // one anywhere is a duplicate.
    if (line.front() == '[' && line.back() == ']') continue;
    const std::size_t equals = line.find('=');
    // A line without '=' fails as "line N", where N counts every line, blank and comment lines
    // included.
    if (equals == std::string_view::npos) {
      result.BadField = "line " + std::to_string(number);
      return result;
    }
    const std::string_view key = Trim(line.substr(0, equals));
    // Unknown keys are ignored, but a known key given twice fails under its own name, even when
    // both values are equal.
    if (!Known(key)) continue;
    if (!values.emplace(std::string(key), std::string(Trim(line.substr(equals + 1)))).second) {
      result.BadField = std::string(key);
      return result;
    }
  }

  // Emptied by hand, or only comments left: no site, as without a file.
  if (values.empty()) return result;

  // An optional key with an empty value counts as absent.
  const auto value = [&values](std::string_view key) -> std::optional<std::string_view> {
    const auto found = values.find(key);
    if (found == values.end() || found->second.empty()) return std::nullopt;
    return std::string_view(found->second);
  };
  // Returns result as it stands, holding only BadField, since Site, RedSpot and View are assigned
  // only at the very end.
  const auto bad = [&result](const char* key) {
    result.BadField = key;
    return result;
  };

  // The site's keys make a site, which needs its latitude and longitude.
  const bool siteGiven =
      std::any_of(std::begin(kKeys), std::begin(kKeys) + kSiteKeys,
                  [&value](std::string_view key) { return value(key).has_value(); });
  SiteSettings site;
  if (siteGiven) {
    if (const auto name = value("name")) {
      const auto parsed = ParseSiteName(*name);
      if (!parsed) return bad("name");
      site.Name = *parsed;
    }
    // An absent latitude, longitude or height is passed on as an empty text, so ParseAngle or
    // ParseHeight decides whether it is accepted.
    const auto latitude = ParseAngle(value("latitude").value_or(""), Axis::Latitude);
    if (!latitude) return bad("latitude");
    site.Latitude = *latitude;
    const auto longitude = ParseAngle(value("longitude").value_or(""), Axis::Longitude);
    if (!longitude) return bad("longitude");
    site.Longitude = *longitude;
    const auto height = ParseHeight(value("height").value_or(""));
    if (!height) return bad("height");
    site.Height = *height;
    if (const auto text = value("min_altitude")) {
      const auto parsed = ParseDecimal(*text, kLowestMinAltitude, kHighestMinAltitude);
      if (!parsed) return bad("min_altitude");
      site.MinJupiterAltitude = *parsed;
    }
    if (const auto text = value("sun_below")) {
      const auto parsed = ParseSunBelow(*text);
      if (!parsed) return bad("sun_below");
      site.SunBelow = *parsed;
    }
    if (const auto text = value("zone")) {
      const auto parsed = ParseZoneName(*text);
      if (!parsed) return bad("zone");
      site.Zone = *parsed;
    }
  }
  std::optional<RedSpotSetting> redSpot;
  // Only grs_longitude starts a Red Spot setting; grs_date is then parsed whether given or not,
  // and grs_drift only when given.
  if (const auto text = value("grs_longitude")) {
    RedSpotSetting spot;
    const auto longitudeII = ParseDecimal(*text, 0, kLargestRedSpotLongitude);
    if (!longitudeII) return bad("grs_longitude");
    spot.Longitude = *longitudeII;
    const auto date = ParseIsoDate(value("grs_date").value_or(""));
    if (!date) return bad("grs_date");
    spot.Year = date->Year;
    spot.Month = date->Month;
    spot.Day = date->Day;
    if (const auto drift = value("grs_drift")) {
      const auto parsed = ParseDecimal(*drift, -kLargestRedSpotDrift, kLargestRedSpotDrift);
      if (!parsed) return bad("grs_drift");
      spot.DriftPer30Days = *parsed;
    }
    redSpot = spot;
  }
  std::optional<TelescopeView> view;
  const auto word = value("view");
  const auto turn = value("view_turn");
  // Either key alone makes a view, and the missing one keeps TelescopeView's default.
  if (word || turn) {
    TelescopeView chosen;
    if (word) {
      const auto orientation = OrientationOfWord(*word);
      if (!orientation) return bad("view");
      chosen.Turn = *orientation;
    }
    if (turn) {
      // "none" as a person may write it; the program leaves the key out.
      if (*turn != kMountTurn && *turn != "none") return bad("view_turn");
      chosen.AsMountShows = *turn == kMountTurn;
    }
    view = chosen;
  }
  if (siteGiven) result.Site = site;
  result.RedSpot = redSpot;
  result.View = view;
  return result;
}

std::string SiteFileText(const SiteFileContents& contents) {
  // With nothing set, the text is a single comment line, which reads back as no values and so as
  // no site.
  if (!contents.Site && !contents.RedSpot && !contents.View)
    return "# Sarvendo's observing site: none set\n";
  std::string text = "# Sarvendo's observing site: degrees (north and east positive), metres\n";
  const auto line = [&text](std::string_view key, const std::string& value) {
    text.append(key).append("=").append(value).append("\n");
  };
  if (!contents.Site)
    text += contents.RedSpot ? "# No site set; the Red Spot's longitude holds without one\n"
                             : "# No site set; the telescope's view holds without one\n";
  if (contents.Site) {
    const SiteSettings& site = *contents.Site;
    // The name is written even when empty, and an empty value reads back as absent; an empty zone
    // is left out altogether.
    line("name", site.Name);
    line("latitude", FormatDecimal(site.Latitude, kAngleDecimals));
    line("longitude", FormatDecimal(site.Longitude, kAngleDecimals));
    line("height", FormatDecimal(site.Height, kHeightDecimals));
    line("min_altitude", FormatDecimal(site.MinJupiterAltitude, kAngleDecimals, true));
    line("sun_below", FormatDecimal(site.SunBelow, kAngleDecimals, true));
    if (!site.Zone.empty()) line("zone", site.Zone);
  }
  if (contents.RedSpot) {
    const RedSpotSetting& spot = *contents.RedSpot;
    line("grs_longitude", FormatDecimal(spot.Longitude, kAngleDecimals, true));
    line("grs_date", FormatIsoDate({spot.Year, spot.Month, spot.Day}));
    // The drift is always written, so it is present when the setting is read back.
    line("grs_drift", FormatDecimal(spot.DriftPer30Days, kAngleDecimals, true));
  }
  if (contents.View) {
    // A turn no name has is written empty, which does not read back.
    const auto index = static_cast<std::size_t>(contents.View->Turn);
    line("view", index < kOrientationNames.size() ? std::string(kOrientationNames[index].Word)
                                                  : std::string());
    if (contents.View->AsMountShows) line("view_turn", std::string(kMountTurn));
  }
  return text;
}

// A site alone, with no Red Spot and no view.
std::string SiteFileText(const SiteSettings& site) { return SiteFileText({site, std::nullopt}); }

SiteReadOutcome ReadSiteFile(const SettingsPlaces& places) {
  const PlacedRead read =
      ReadPlacedFile(places, kSiteFileName, kLargestSiteFile, WhenMissing::Leave);
  SiteReadOutcome outcome;
  static_cast<Outcome&>(outcome) = read;
  // A failed read keeps its failure and path. When no file is found, the outcome succeeds and
  // holds no site, Red Spot or view, and Leave has made nothing.
  if (!read || !read.Found) return outcome;
  // Longer means there were more than kLargestSiteFile bytes; the file is refused rather than
  // parsed cut short, and LargestTail carries the limit that Describe prints.
  if (read.Longer) {
    outcome.Failure = Problem::Oversized;
    outcome.Error = EFBIG;
    outcome.LargestTail = kLargestSiteFile;
    return outcome;
  }
  const SiteText parsed = ParseSiteText(
      std::string_view(reinterpret_cast<const char*>(read.Bytes.data()), read.Bytes.size()));
  outcome.Site = parsed.Site;
  outcome.RedSpot = parsed.RedSpot;
  outcome.View = parsed.View;
  // Failure stays None even when BadField is set; the parsed groups copied above are then all
  // empty.
  outcome.BadField = parsed.BadField;
  return outcome;
}

// Writes the "none set" text instead of removing the file, so a later read finds a file with no
// values.
Outcome ClearSiteFile(const SettingsPlaces& places) {
  return WriteSiteFile(places, SiteFileContents{});
}

Outcome WriteSiteFile(const SettingsPlaces& places, const SiteSettings& site) {
  return WriteSiteFile(places, SiteFileContents{site, std::nullopt});
}

Outcome WriteSiteFile(const SettingsPlaces& places, const SiteFileContents& contents) {
  const std::string text = SiteFileText(contents);
  // Parsing the text about to be written catches a value that would not read back. For example, a
  // view whose turn has no name is written as "view=", reads back as a different view or none, and
  // is refused here with nothing written.
  const SiteText back = ParseSiteText(text);
  if (back.Site.has_value() != contents.Site.has_value() ||
      back.RedSpot.has_value() != contents.RedSpot.has_value() || back.View != contents.View) {
    // The refusal names no file, so Describe gives only the cause, the strerror text of EINVAL.
    Outcome refused;
    refused.Failure = Problem::Failed;
    refused.Error = EINVAL;
    return refused;
  }
  // KeepTail is false, so the new file is the text alone, however much shorter it is than the old
  // one.
  return WritePlacedFile(places, kSiteFileName,
                         {.Head = {text.begin(), text.end()}, .KeepTail = false});
}

}  // namespace settings

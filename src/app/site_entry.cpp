/*
 * Turns the Site window's typed texts into site and Red Spot settings, or into a rejection that
 * names one field and says what it takes, and turns saved settings back into the window's texts.
 * TakeSiteEntry reads the fields in a fixed order and stops at the first failure. Its entry then
 * feeds NoSiteQuestion, which asks before a site-less save drops a typed name or a new Red Spot.
 * SiteFileProblem and the SiteFileWarning overloads turn the outcome of reading the site file into
 * message text, where an empty string means there is nothing to say.
 */
#include "app/site_entry.h"

#include <cctype>

#include "ephemeris/time_zone.h"
#include "settings/site_text.h"

namespace app {

namespace {

using settings::FormatDecimal;
using settings::ValueProblem;
using settings::ValueReading;

// Only spaces and tabs count as blank, so a line break or other whitespace makes the text count as
// given.
bool Blank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// Sets only Rejected and leaves Site and RedSpot at their defaults.
SiteEntry Reject(SiteField field, std::string message) {
  SiteEntry entry;
  entry.Rejected = Rejection<SiteField>{field, std::move(message)};
  return entry;
}

// Strips spaces and tabs at both ends: "  ab\t" gives first 2 and last 3, so the length is 2 and
// the result is "ab". An all-blank text gives an empty string.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The text as typed, quoted, when short enough to be read in a message.
std::string Echo(const std::string& text) {
  // The limit counts characters with CountCharacters, not bytes. Past 30 the quote is dropped, so
  // the message reads, for example, "Latitude is not a number". The leading space lets the echo
  // follow the caption directly.
  const std::string trimmed = Trimmed(text);
  if (settings::CountCharacters(trimmed) > 30) return {};
  return " \"" + trimmed + "\"";
}

// What a field's value does wrong, after its caption: " is missing",
// " 95° is beyond 90°", " \"abc\" is not a number".
std::string Wrong(const ValueReading& read, const std::string& text, double lowest, double highest,
                  const char* unit) {
  // Each bound and found value carries the unit, for example "95°" or "9000 m".
  const auto value = [unit](double v) { return FormatDecimal(v, 6, true) + unit; };
  switch (read.Problem) {
    case ValueProblem::Missing:
      return " is missing";
    case ValueProblem::TooHigh:
      return " " + value(read.Found) + " is beyond " + value(highest);
    case ValueProblem::TooLow:
      // A negative lowest bound is a limit on the far side, so it reads "is beyond"; otherwise it
      // reads "is below".
      return " " + value(read.Found) + (lowest < 0 ? " is beyond " : " is below ") + value(lowest);
    case ValueProblem::WrongLetter:
      return Echo(text) + " has the letter of the other axis";
    case ValueProblem::SignAndLetter:
      return Echo(text) + " has both a sign and a letter";
    case ValueProblem::Sixty:
      return Echo(text) + " has minutes or seconds of 60 or more";
    // An unreadable value, and the None case, fall through to the generic "is not a number".
    case ValueProblem::NotReadable:
    case ValueProblem::None:
      break;
  }
  return Echo(text) + " is not a number";
}

// Built once, and used by the name messages and by the long-name notice.
const std::string kLongestName = std::to_string(settings::kLongestSiteName);

// Angle-only wording covers an unreadable text and a wrong letter. Every other problem goes to
// Wrong with the symmetric range from -largest to +largest in degrees.
std::string AngleWrong(const ValueReading& read, const std::string& text, double largest) {
  if (read.Problem == ValueProblem::NotReadable) return Echo(text) + " is not an angle";
  // The field is told apart by its largest value. If it equals kLargestLatitude, this is the
  // latitude box, and it was given E or W.
  if (read.Problem == ValueProblem::WrongLetter)
    return Echo(text) + (largest == settings::kLargestLatitude
                             ? " has E or W, a longitude's letter"
                             : " has N or S, a latitude's letter");
  return Wrong(read, text, -largest, largest, "\u00B0");
}

std::string DateWrong(const std::string& text) {
  // IsoDateProblem reads the text again to say why ParseIsoDate refused it.
  switch (settings::IsoDateProblem(text)) {
    case settings::DateProblem::Missing:
      return " is missing";
    case settings::DateProblem::OutOfYears:
      return Echo(text) + " is outside the years " + std::to_string(settings::kFirstYear) + " to " +
             std::to_string(settings::kLastYear);
    case settings::DateProblem::NoSuchDay:
      return Echo(text) + " is no day of the calendar";
    case settings::DateProblem::NotReadable:
    case settings::DateProblem::None:
      break;
  }
  return Echo(text) + " is not of the form YYYY-MM-DD";
}

}  // namespace

SiteEntry TakeSiteEntry(const SiteTexts& texts) {
  SiteEntry entry;
  settings::SiteSettings& site = entry.Site;
  // There is no site only when both latitude and longitude are blank. Then every site field is
  // skipped, though the Red Spot fields are still read below.
  entry.NoSite = Blank(texts.Latitude) && Blank(texts.Longitude);

  if (!entry.NoSite) {
    const auto name = settings::ParseSiteName(texts.Name);
    if (!name) {
      // The length decides the message. Past kLongestSiteName the name is too long. A name within
      // the limit that still fails must hold a control character.
      const std::size_t length = settings::CountCharacters(Trimmed(texts.Name));
      return Reject(SiteField::Name,
                    length > settings::kLongestSiteName
                        ? "Name has " + std::to_string(length) + " characters, more than " +
                              kLongestName + ": shorten it, or leave it empty."
                        : "Name has a line break or another control character: up to " +
                              kLongestName + " characters, or leave it empty.");
    }
    site.Name = *name;
    const ValueReading latitude = settings::ReadAngle(texts.Latitude, settings::Axis::Latitude);
    if (!latitude.Value) {
      return Reject(
          SiteField::Latitude,
          "Latitude" + AngleWrong(latitude, texts.Latitude, settings::kLargestLatitude) +
              ": degrees from " +
              settings::RangeText(-settings::kLargestLatitude, settings::kLargestLatitude) +
              ", north positive, as 52.52 or 52 31 12 N.");
    }
    site.Latitude = *latitude.Value;
    const ValueReading longitude = settings::ReadAngle(texts.Longitude, settings::Axis::Longitude);
    if (!longitude.Value) {
      return Reject(
          SiteField::Longitude,
          "Longitude" + AngleWrong(longitude, texts.Longitude, settings::kLargestLongitude) +
              ": degrees from " +
              settings::RangeText(-settings::kLargestLongitude, settings::kLargestLongitude) +
              ", east positive, as 13.4 or 13 24 0 E.");
    }
    site.Longitude = *longitude.Value;
    // A blank height leaves the default, which the message presents as 0.
    if (!Blank(texts.Height)) {
      const ValueReading height =
          settings::ReadDecimal(texts.Height, settings::kLowestHeight, settings::kHighestHeight);
      if (!height.Value) {
        return Reject(SiteField::Height,
                      "Height" +
                          Wrong(height, texts.Height, settings::kLowestHeight,
                                settings::kHighestHeight, " m") +
                          ": metres above sea level from " +
                          settings::RangeText(settings::kLowestHeight, settings::kHighestHeight) +
                          ", or leave it empty for 0.");
      }
      site.Height = *height.Value;
    }
    // A blank zone leaves site.Zone unset, and local times then follow the zone chosen in Options,
    // as the message says.
    if (!Blank(texts.Zone)) {
      const auto zone = settings::ParseZoneName(texts.Zone);
      // A name that parses is still refused unless this system's zone data knows it.
      if (!zone || !ephemeris::TimeZone::Named(*zone)) {
        return Reject(SiteField::Zone,
                      "Time zone \"" + Trimmed(texts.Zone) +
                          "\" is not one this system knows: a name from the list, as "
                          "Europe/Berlin, or leave it empty for the zone chosen in Options.");
      }
      site.Zone = *zone;
    }
    // Unlike height, there is no blank shortcut here, so an empty text goes to ReadDecimal like
    // any other.
    const ValueReading minAltitude = settings::ReadDecimal(
        texts.MinAltitude, settings::kLowestMinAltitude, settings::kHighestMinAltitude);
    if (!minAltitude.Value) {
      return Reject(
          SiteField::MinAltitude,
          "Jupiter at least" +
              Wrong(minAltitude, texts.MinAltitude, settings::kLowestMinAltitude,
                    settings::kHighestMinAltitude, "\u00B0") +
              ": degrees above the horizon from " +
              settings::RangeText(settings::kLowestMinAltitude, settings::kHighestMinAltitude) +
              ".");
    }
    site.MinJupiterAltitude = *minAltitude.Value;
    const auto sunBelow = settings::ParseSunBelow(FormatDecimal(texts.SunBelow, 6, true));
    // Sun below must be one of a fixed set of choices, so the message lists the choices instead of
    // echoing the text.
    if (!sunBelow) {
      return Reject(SiteField::SunBelow,
                    "Sun below the horizon: " + settings::ChoicesText(settings::kSunBelowChoices) +
                        " degrees.");
    }
    site.SunBelow = *sunBelow;
  }

  // No longitude, no Red Spot: its date and drift wait for one.
  if (Blank(texts.RedSpotLongitude)) return entry;
  // The Red Spot is read even for a site-less entry.
  settings::RedSpotSetting spot;
  const ValueReading longitudeII =
      settings::ReadDecimal(texts.RedSpotLongitude, 0, settings::kLargestRedSpotLongitude);
  if (!longitudeII.Value) {
    return Reject(SiteField::RedSpotLongitude,
                  "Red Spot longitude" +
                      Wrong(longitudeII, texts.RedSpotLongitude, 0,
                            settings::kLargestRedSpotLongitude, "\u00B0") +
                      ": System II degrees from " +
                      settings::RangeText(0, settings::kLargestRedSpotLongitude) +
                      ", or leave it empty.");
  }
  spot.Longitude = *longitudeII.Value;
  // Once a longitude is given, the date is required: it has no blank shortcut.
  const auto date = settings::ParseIsoDate(texts.RedSpotDate);
  if (!date) {
    return Reject(SiteField::RedSpotDate,
                  "Red Spot date" + DateWrong(texts.RedSpotDate) +
                      ": the date of that longitude as YYYY-MM-DD, from " +
                      settings::FormatIsoDate({settings::kFirstYear, 1, 1}) + " to " +
                      settings::FormatIsoDate({settings::kLastYear, 12, 31}) + ".");
  }
  spot.Year = date->Year;
  spot.Month = date->Month;
  spot.Day = date->Day;
  // A blank drift leaves the spot's default, which the message presents as 0.
  if (!Blank(texts.RedSpotDrift)) {
    const ValueReading drift = settings::ReadDecimal(
        texts.RedSpotDrift, -settings::kLargestRedSpotDrift, settings::kLargestRedSpotDrift);
    if (!drift.Value) {
      return Reject(
          SiteField::RedSpotDrift,
          "Red Spot drift" +
              Wrong(drift, texts.RedSpotDrift, -settings::kLargestRedSpotDrift,
                    settings::kLargestRedSpotDrift, "\u00B0") +
              ": degrees per 30 days from " +
              settings::RangeText(-settings::kLargestRedSpotDrift, settings::kLargestRedSpotDrift) +
              ", or leave it empty for 0.");
    }
    spot.DriftPer30Days = *drift.Value;
  }
  // The spot is stored only after longitude, date and drift have all passed.
  entry.RedSpot = spot;
  return entry;
}

std::string NoSiteQuestion(const SiteTexts& texts, const SiteEntry& entry,
                           const std::optional<settings::RedSpotSetting>& saved) {
  // An empty string means no question. Only an accepted, site-less entry can lose something.
  if (!entry.Accepted() || !entry.NoSite) return {};
  const bool named = !Blank(texts.Name);
  // A Red Spot equal to the saved one is not new, so on its own it asks nothing.
  const bool newSpot = entry.RedSpot && entry.RedSpot != saved;
  if (!named && !newSpot) return {};
  // For example, blank coordinates with the name "Home" give "…no site is kept: the name "Home" is
  // dropped." followed by the question.
  std::string text = "Latitude and longitude are empty, so no site is kept";
  if (named) text += ": the name \"" + Trimmed(texts.Name) + "\" is dropped";
  text += ".";
  // Once the question is asked, this sentence is added for any spot, new or unchanged.
  if (entry.RedSpot) {
    text +=
        " The Red Spot's longitude is kept without a site: Events lists its transits for "
        "the whole Earth.";
  }
  return text + "\n\nSave without a site? No goes back to the latitude.";
}

std::optional<LongNameNotice> NoticeLongName(std::string_view pasted) {
  const std::string kept = settings::ShortenSiteName(pasted);
  // Byte sizes are compared: equal sizes mean ShortenSiteName kept everything, so no notice is
  // given. The message itself counts characters.
  if (kept.size() == Trimmed(std::string(pasted)).size()) return std::nullopt;
  return LongNameNotice{
      kept, "A place name takes up to " + kLongestName + " characters; the one pasted has " +
                std::to_string(settings::CountCharacters(Trimmed(std::string(pasted)))) +
                ". The field keeps its first words, \"" + kept + "\": shorten it as you like."};
}

// Defaults are filled in first and a saved site overrides them. Without a site, the zone box shows
// the system's zone name.
SiteTexts SiteEntryTexts(const std::optional<settings::SiteSettings>& site,
                         const std::optional<settings::RedSpotSetting>& redSpot) {
  SiteTexts texts;
  texts.MinAltitude = FormatDecimal(settings::kDefaultMinAltitude, 6, true);
  texts.SunBelow = settings::kDefaultSunBelow;
  texts.RedSpotDrift = "0";
  texts.Zone = site ? site->Zone : ephemeris::TimeZone::SystemZoneName();
  if (site) {
    texts.Name = site->Name;
    texts.Latitude = settings::FormatAngle(site->Latitude, settings::Axis::Latitude);
    texts.Longitude = settings::FormatAngle(site->Longitude, settings::Axis::Longitude);
    // A height of 0 shows as empty, matching the Height message's "leave it empty for 0".
    texts.Height = site->Height == 0 ? "" : FormatDecimal(site->Height, 1, true);
    texts.MinAltitude = FormatDecimal(site->MinJupiterAltitude, 6, true);
    texts.SunBelow = site->SunBelow;
  }
  if (redSpot) {
    texts.RedSpotLongitude = FormatDecimal(redSpot->Longitude, 6, true);
    texts.RedSpotDate = settings::FormatIsoDate({redSpot->Year, redSpot->Month, redSpot->Day});
    texts.RedSpotDrift = FormatDecimal(redSpot->DriftPer30Days, 6, true);
  }
  return texts;
}

std::string SiteFileProblem(const settings::SiteReadOutcome& read) {
  // An empty string means the file's site can be used. A read that failed is described by
  // Describe.
  if (!read) return "the observing site could not be read (" + settings::Describe(read) + ")";
  if (read.BadField.empty()) return {};
  const std::string what =
      read.BadField.rfind("line ", 0) == 0
          ? read.BadField + " is not of the form key=value"
          : "the value of \"" + read.BadField + "\" is missing, given twice or not valid";
  return "the observing site in " + settings::ShownPath(read.File) + " is not used: " + what;
}

std::string SiteFileWarning(const std::string& problem) {
  if (problem.empty()) return {};
  constexpr char kAfter[] =
      ". Sarvendo runs without a site; the file stays as it is until you press OK in the Site "
      "window.";
  // Turns a problem into a sentence: the first byte is raised to upper case, then the text says
  // how the program goes on.
  return static_cast<char>(std::toupper(static_cast<unsigned char>(problem[0]))) +
         problem.substr(1) + kAfter;
}

std::string SiteFileWarning(const settings::SiteReadOutcome& read) {
  if (const std::string problem = SiteFileProblem(read); !problem.empty())
    return SiteFileWarning(problem);
  // With no file problem, a site whose zone is given but unknown to this system still warns. An
  // empty zone gives no warning.
  if (read.Site && !read.Site->Zone.empty() && !ephemeris::TimeZone::Named(read.Site->Zone)) {
    // The zone comes from the file, so it is passed through Printable before it is shown.
    return "The time zone \"" + settings::Printable(read.Site->Zone) +
           "\" of the observing site in " + settings::ShownPath(read.File) +
           " is not one this system knows; local times are in the zone chosen in Options.";
  }
  return {};
}

}  // namespace app

/*
 * Gives local time for a zone, either a fixed whole-hour offset or a named zone read from the
 * system's TZif files. Named checks the name with IsZoneName, and LoadRules then reads, parses and
 * caches the file's ZoneRules under a mutex. An instant is turned into Unix seconds, and TypeAt
 * finds its local type from the list of changes or, past the last change, from the closing POSIX
 * rule. UniversalJulianDay inverts this by trying the offsets from a day before and a day after.
 * Zones with the same name share one immutable ZoneRules.
 */
#include "ephemeris/time_zone.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <sstream>

namespace ephemeris {

namespace {

// The Julian Day of 1970-01-01 00:00 UT, the zero of the file's seconds.
constexpr double kUnixEpochJulianDay = 2440587.5;
constexpr std::int64_t kDay = 86400;
// No zone file comes near this; anything larger is not one.
constexpr std::size_t kLargestZoneFile = 1 << 20;

}  // namespace

// The parts of a zone's rules; outside the unnamed namespace, as ZoneRules,
// declared in the header, holds them.
struct LocalType {
  // ReadRules rejects any offset beyond 26 hours either way.
  std::int32_t Offset = 0;  // seconds east of Greenwich
  std::string Abbreviation;
};

// A day of a year in the closing rule: Jn (1..365, February 29 never
// counted), n (0..365) or Mm.w.d (the w-th weekday d of month m, 5 the last).
struct RuleDay {
  // Julian and ZeroBased use Day; MonthWeekDay uses Month, Week and WeekDay, with 0 for Sunday.
  enum class Kind { Julian, ZeroBased, MonthWeekDay } Form = Kind::MonthWeekDay;
  int Day = 0, Month = 0, Week = 0, WeekDay = 0;
  // When the rule gives no /time, this stays at 02:00. A rule's time may be negative or go past a
  // day, up to 167 hours.
  std::int32_t Time = 7200;  // seconds after local midnight
};

// The rule a TZif file closes with (POSIX TZ), in force after its last change.
struct ClosingRule {
  LocalType Standard;
  // Empty when the rule has no summer time; Standard then holds all year.
  std::optional<LocalType> Summer;
  RuleDay Start, End;
};

struct ZoneRules {
  // TypeAfter has exactly one entry for each entry here.
  std::vector<std::int64_t> Changes;   // seconds since 1970 UT, increasing
  std::vector<std::size_t> TypeAfter;  // the type in force from each change
  std::vector<LocalType> Types;
  // Read only from the footer of a file of version 2 or later. It is also empty when that footer
  // is missing, blank or fails to parse.
  std::optional<ClosingRule> Closing;
};

namespace {

// Days from 1970-01-01 of a Gregorian date (Hinnant's days_from_civil).
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  // January and February count as the end of the year before, so February 29 is the last day of
  // its counted year.
  year -= month <= 2;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // A 400-year Gregorian cycle is 146097 days, and the division above rounds negative years down.
  return era * 146097 + dayOfEra - 719468;
}

// Gives the Gregorian year that holds a day count from 1970, by the inverse of DaysFromCivil.
std::int64_t YearOfDays(std::int64_t days) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  // Shifted months count from March, so 10 and 11 are January and February of the next civil year.
  return yearOfEra + era * 400 + (shiftedMonth >= 10 ? 1 : 0);
}

bool IsLeap(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysIn(std::int64_t year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Rounds down, not toward zero: FloorDiv(-1, 86400) is -1, so the last second before 1970 falls on
// 1969-12-31.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days from 1970 of the rule's day in `year`.
std::int64_t DayOf(const RuleDay& rule, std::int64_t year) {
  const std::int64_t january1 = DaysFromCivil(year, 1, 1);
  switch (rule.Form) {
    case RuleDay::Kind::Julian:
      // Jn never counts February 29. In a leap year J60 gives january1 + 60, which is March 1, the
      // same as in other years.
      return january1 + rule.Day - 1 + (IsLeap(year) && rule.Day >= 60 ? 1 : 0);
    case RuleDay::Kind::ZeroBased:
      // n counts February 29, so 59 is February 29 in a leap year and March 1 otherwise.
      return january1 + rule.Day;
    case RuleDay::Kind::MonthWeekDay:
      break;
  }
  const std::int64_t first = DaysFromCivil(year, rule.Month, 1);
  const int firstWeekDay = static_cast<int>(((first + 4) % 7 + 7) % 7);  // 1970-01-01: Thursday
  int day = 1 + (rule.WeekDay - firstWeekDay + 7) % 7 + 7 * (rule.Week - 1);
  while (day > DaysIn(year, rule.Month)) day -= 7;
  // Example M3.5.0 with March 1 a Thursday (4): the first Sunday is 1 + 3 = 4, and week 5 gives
  // 32. That is past 31, so the result is 25, the last Sunday.
  return first + day - 1;
}

// Reads the POSIX TZ text a TZif file closes with.
class RuleReader {
 public:
  explicit RuleReader(std::string_view text) : text_(text) {}

  // Parses std offset [dst [offset] ,start[/time],end[/time]] and must use up all of the text. Any
  // failure gives no rule at all.
  std::optional<ClosingRule> Read() {
    ClosingRule rule;
    if (!Name(rule.Standard.Abbreviation)) return std::nullopt;
    const auto standard = Time();
    if (!standard) return std::nullopt;
    rule.Standard.Offset = -*standard;  // POSIX counts west positive
    // Standard time alone: Summer stays empty and no rule days are read.
    if (at_ == text_.size()) return rule;
    LocalType summer;
    if (!Name(summer.Abbreviation)) return std::nullopt;
    summer.Offset = rule.Standard.Offset + 3600;
    // A summer offset is read unless the text goes straight on to the comma before the rules.
    // Without one, summer time is one hour east of standard.
    if (at_ < text_.size() && text_[at_] != ',') {
      const auto offset = Time();
      if (!offset) return std::nullopt;
      summer.Offset = -*offset;
    }
    // Both rule days are required once a summer name is given, and any text left over fails.
    if (!Take(',') || !Day(rule.Start) || !Take(',') || !Day(rule.End) || at_ != text_.size())
      return std::nullopt;
    rule.Summer = summer;
    return rule;
  }

 private:
  // Moves on only when the character matches.
  bool Take(char c) {
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }

  // Reads at most four digits. No digits at all, or a value above largest, fails; signs are left
  // to Time.
  std::optional<int> Number(int largest) {
    int value = 0, digits = 0;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9' && digits < 4) {
      value = value * 10 + (text_[at_++] - '0');
      ++digits;
    }
    if (digits == 0 || value > largest) return std::nullopt;
    return value;
  }

  // A quoted <...> name may hold any characters but needs at least three between the brackets. A
  // bare name is letters only, three or more.
  bool Name(std::string& name) {
    const std::size_t start = at_;
    if (Take('<')) {
      const std::size_t end = text_.find('>', at_);
      if (end == std::string_view::npos || end - at_ < 3) return false;
      name = std::string(text_.substr(at_, end - at_));
      at_ = end + 1;
      return true;
    }
    while (at_ < text_.size() &&
           ((text_[at_] >= 'A' && text_[at_] <= 'Z') || (text_[at_] >= 'a' && text_[at_] <= 'z')))
      ++at_;
    name = std::string(text_.substr(start, at_ - start));
    return name.size() >= 3;
  }

  // [+-]hh[:mm[:ss]], hours up to 167 as RFC 8536 allows in the rule's times.
  std::optional<std::int32_t> Time() {
    const bool negative = Take('-');
    if (!negative) Take('+');
    const auto hours = Number(167);
    if (!hours) return std::nullopt;
    std::int32_t seconds = *hours * 3600;
    if (Take(':')) {
      const auto minutes = Number(59);
      if (!minutes) return std::nullopt;
      seconds += *minutes * 60;
      if (Take(':')) {
        const auto rest = Number(59);
        if (!rest) return std::nullopt;
        seconds += *rest;
      }
    }
    // The sign applies to the whole reading: -1:30 gives -5400.
    return negative ? -seconds : seconds;
  }

  // Reads Mm.w.d, Jn or n, then an optional /time. For example M10.5.0/3 is the last Sunday of
  // October at 03:00.
  bool Day(RuleDay& day) {
    if (Take('M')) {
      day.Form = RuleDay::Kind::MonthWeekDay;
      const auto month = Number(12);
      // Number's bounds give a month of 1..12, a week of 1..5 and a weekday of 0..6.
      if (!month || *month < 1 || !Take('.')) return false;
      const auto week = Number(5);
      if (!week || *week < 1 || !Take('.')) return false;
      const auto weekDay = Number(6);
      if (!weekDay) return false;
      day.Month = *month, day.Week = *week, day.WeekDay = *weekDay;
    } else if (Take('J')) {
      day.Form = RuleDay::Kind::Julian;
      const auto number = Number(365);
      if (!number || *number < 1) return false;
      day.Day = *number;
    } else {
      day.Form = RuleDay::Kind::ZeroBased;
      const auto number = Number(365);
      if (!number) return false;
      day.Day = *number;
    }
    if (Take('/')) {
      const auto time = Time();
      if (!time) return false;
      day.Time = *time;
    }
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// Reads the file's bytes in big-endian order. Unsigned and Take move on without bounds checks, so
// ReadRules checks Has for each block before reading it.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
  bool Has(std::size_t count) const { return bytes_.size() - at_ >= count; }
  std::uint64_t Unsigned(int size) {
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i) value = value << 8 | static_cast<unsigned char>(bytes_[at_++]);
    return value;
  }
  std::int64_t Signed(int size) {
    const std::uint64_t value = Unsigned(size);
    // Four-byte fields are signed 32-bit, so their top bit extends the sign into the 64-bit
    // result.
    if (size == 4) return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    return static_cast<std::int64_t>(value);
  }
  std::string_view Take(std::size_t count) {
    const std::string_view taken = bytes_.substr(at_, count);
    at_ += count;
    return taken;
  }
  std::size_t At() const { return at_; }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// The six counts of a TZif header in the file's order. DataSize is the byte length of the data
// block they describe, for 4- or 8-byte times.
struct Counts {
  std::uint64_t UtLocal, StandardWall, Leaps, Changes, Types, Characters;
  std::size_t DataSize(int timeSize) const {
    // Per change, a time and a one-byte type index; 6 bytes per type; the abbreviation characters;
    // leap records of a time plus 4 bytes; one byte per indicator.
    return Changes * timeSize + Changes + Types * 6 + Characters + Leaps * (timeSize + 4) +
           StandardWall + UtLocal;
  }
};

// Needs 44 bytes: the magic, a version byte, 15 reserved bytes and six 4-byte counts. Counts past
// fixed bounds, or no local type at all, fail before anything is sized by them.
std::optional<Counts> Header(ByteReader& reader, char& version) {
  if (!reader.Has(44) || reader.Take(4) != "TZif") return std::nullopt;
  version = reader.Take(1)[0];
  reader.Take(15);
  Counts counts{};
  for (std::uint64_t* count : {&counts.UtLocal, &counts.StandardWall, &counts.Leaps,
                               &counts.Changes, &counts.Types, &counts.Characters})
    *count = reader.Unsigned(4);
  if (counts.Types == 0 || counts.Types > 256 || counts.Changes > 100000 ||
      counts.Characters > 1000 || counts.UtLocal > 256 || counts.StandardWall > 256 ||
      counts.Leaps > 1000)
    return std::nullopt;
  return counts;
}

// Gives null for any malformed part. Otherwise the rules have strictly increasing changes, and
// every type index and abbreviation offset is in range.
std::shared_ptr<const ZoneRules> ReadRules(std::string_view bytes) {
  ByteReader reader(bytes);
  char version = 0;
  std::optional<Counts> counts = Header(reader, version);
  if (!counts) return nullptr;
  int timeSize = 4;
  // The first header only gives the size of the 32-bit block to skip; the second header describes
  // the 64-bit data actually read.
  if (version >= '2') {
    // The 64-bit data after the 32-bit block reach before 1901 and after 2038.
    if (!reader.Has(counts->DataSize(4))) return nullptr;
    reader.Take(counts->DataSize(4));
    counts = Header(reader, version);
    if (!counts) return nullptr;
    timeSize = 8;
  }
  // Leap seconds would count the file's times another way.
  if (counts->Leaps != 0 || !reader.Has(counts->DataSize(timeSize))) return nullptr;
  auto rules = std::make_shared<ZoneRules>();
  for (std::uint64_t i = 0; i < counts->Changes; ++i) {
    const std::int64_t change = reader.Signed(timeSize);
    // Changes must strictly increase because TypeAt binary-searches them.
    if (!rules->Changes.empty() && change <= rules->Changes.back()) return nullptr;
    rules->Changes.push_back(change);
  }
  for (std::uint64_t i = 0; i < counts->Changes; ++i) {
    const std::size_t type = reader.Unsigned(1);
    if (type >= counts->Types) return nullptr;
    rules->TypeAfter.push_back(type);
  }
  std::vector<std::size_t> abbreviationAt;
  for (std::uint64_t i = 0; i < counts->Types; ++i) {
    LocalType type;
    type.Offset = static_cast<std::int32_t>(reader.Signed(4));
    reader.Unsigned(1);  // whether summer time: the abbreviation says it
    abbreviationAt.push_back(reader.Unsigned(1));
    if (type.Offset < -26 * 3600 || type.Offset > 26 * 3600) return nullptr;
    rules->Types.push_back(type);
  }
  const std::string_view characters = reader.Take(counts->Characters);
  for (std::size_t i = 0; i < rules->Types.size(); ++i) {
    if (abbreviationAt[i] >= characters.size()) return nullptr;
    const std::string_view rest = characters.substr(abbreviationAt[i]);
    // The abbreviation runs to the next NUL, or to the end of the characters if none follows.
    rules->Types[i].Abbreviation = std::string(rest.substr(0, rest.find('\0')));
  }
  // The standard/wall and UT/local indicator bytes are skipped unread.
  reader.Take(counts->StandardWall + counts->UtLocal);
  // The footer is a TZ string between two newlines. A blank one, or none, leaves Closing empty.
  if (timeSize == 8) {
    const std::string_view footer = bytes.substr(reader.At());
    if (footer.size() >= 2 && footer[0] == '\n') {
      const std::size_t end = footer.find('\n', 1);
      if (end != std::string_view::npos && end > 1)
        rules->Closing = RuleReader(footer.substr(1, end - 1)).Read();
    }
  }
  return rules;
}

// Chooses standard or summer time for instants past the last change. The year comes from standard
// local time. Each start is converted to UT with the standard offset and each end with the summer
// offset, since those are the clocks in force at each change.
const LocalType& ClosingTypeAt(const ClosingRule& rule, std::int64_t seconds) {
  if (!rule.Summer) return rule.Standard;
  const std::int64_t year = YearOfDays(FloorDiv(seconds + rule.Standard.Offset, kDay));
  // The year's changes and its neighbours', in order; the last one before
  // the instant decides. Southern zones start summer time late in the year.
  std::array<std::pair<std::int64_t, bool>, 6> changes{};
  std::size_t count = 0;
  for (std::int64_t y = year - 1; y <= year + 1; ++y) {
    changes[count++] = {DayOf(rule.Start, y) * kDay + rule.Start.Time - rule.Standard.Offset, true};
    changes[count++] = {DayOf(rule.End, y) * kDay + rule.End.Time - rule.Summer->Offset, false};
  }
  std::stable_sort(changes.begin(), changes.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  bool summer = false;
  for (const auto& [at, startsSummer] : changes)
    if (at <= seconds) summer = startsSummer;
  return summer ? *rule.Summer : rule.Standard;
}

// Before the last change, upper_bound finds the first change after the instant. At exactly a
// change, the new type already holds.
const LocalType& TypeAt(const ZoneRules& rules, std::int64_t seconds) {
  if (rules.Changes.empty() || seconds >= rules.Changes.back()) {
    if (rules.Closing) return ClosingTypeAt(*rules.Closing, seconds);
    // Without a closing rule the last type holds on forever. A file with no changes uses its first
    // type.
    return rules.Changes.empty() ? rules.Types.front() : rules.Types[rules.TypeAfter.back()];
  }
  // Before the first change, the first type (the local mean time) holds.
  const auto after = std::upper_bound(rules.Changes.begin(), rules.Changes.end(), seconds);
  if (after == rules.Changes.begin()) return rules.Types.front();
  return rules.Types[rules.TypeAfter[static_cast<std::size_t>(after - rules.Changes.begin() - 1)]];
}

// Flooring keeps instants before 1970 in the right second: -0.5 s becomes -1.
std::int64_t UnixSeconds(double julianDayUt) {
  return static_cast<std::int64_t>(std::floor((julianDayUt - kUnixEpochJulianDay) * kDay));
}

// TZDIR, when set and not empty, takes the place of the standard folder.
std::filesystem::path ZoneFolder() {
  const char* folder = std::getenv("TZDIR");
  return folder && *folder ? folder : "/usr/share/zoneinfo";
}

// Letters, digits and _ + - . in parts separated by single slashes, none of
// them "." or ".."; no more, so that a name never leaves the zone folder.
bool IsZoneName(std::string_view name) {
  if (name.empty() || name.size() > 255) return false;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    // a//b and a leading or trailing slash all give an empty part, which is rejected.
    if (part.empty() || part == "." || part == "..") return false;
    for (const char c : part)
      if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '_' || c == '+' || c == '-' || c == '.'))
        return false;
    if (end == name.size()) return true;
    start = end + 1;
  }
}

// Caches only rules that loaded, so a missing or bad file is tried again on the next call. The
// mutex guards both the map and the reading.
std::shared_ptr<const ZoneRules> LoadRules(const std::string& name) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const ZoneRules>, std::less<>> loaded;
  const std::lock_guard lock(mutex);
  if (const auto found = loaded.find(name); found != loaded.end()) return found->second;
  std::error_code error;
  const std::filesystem::path path = ZoneFolder() / name;
  if (!std::filesystem::is_regular_file(path, error)) return nullptr;
  std::ifstream file(path, std::ios::binary);
  std::string bytes;
  // Reads one byte more than the largest size allowed, so an oversized file shows itself by its
  // count.
  bytes.resize(kLargestZoneFile + 1);
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  if (bytes.size() > kLargestZoneFile) return nullptr;
  std::shared_ptr<const ZoneRules> rules = ReadRules(bytes);
  if (rules) loaded.emplace(name, rules);
  return rules;
}

// hoursToUt is added to local time to reach UT, so the name shows its negation: 5 gives GMT-5 and
// -2 gives GMT+2.
std::string FixedName(std::int16_t hoursToUt) {
  if (hoursToUt == 0) return "GMT";
  char text[16];
  std::snprintf(text, sizeof text, "GMT%+d", -hoursToUt);
  return text;
}

// A missing file gives an empty line, which IsZoneName later rejects.
std::string FirstLine(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::string line;
  std::getline(file, line);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
  return line;
}

}  // namespace

// The default zone is UT: no rules and no offset.
TimeZone::TimeZone() : name_(FixedName(0)) {}

TimeZone TimeZone::Fixed(std::int16_t hoursToUt) {
  TimeZone zone;
  zone.hoursToUt_ = hoursToUt;
  zone.name_ = FixedName(hoursToUt);
  return zone;
}

// The name is checked before the filesystem is touched. A name that is not a readable TZif file
// gives no zone.
std::optional<TimeZone> TimeZone::Named(std::string_view name) {
  if (!IsZoneName(name)) return std::nullopt;
  std::shared_ptr<const ZoneRules> rules = LoadRules(std::string(name));
  if (!rules) return std::nullopt;
  TimeZone zone;
  zone.name_ = std::string(name);
  zone.rules_ = std::move(rules);
  return zone;
}

// With no tzdata.zi the list is empty. Sorting and unique drop names that appear more than once.
std::vector<std::string> TimeZone::Names() {
  // The database's own list: "Z name ..." for a zone, "L target name" for
  // another name of one.
  std::ifstream list(ZoneFolder() / "tzdata.zi");
  std::vector<std::string> names;
  std::string line;
  while (std::getline(list, line)) {
    std::istringstream words(line);
    std::string kind, first, second;
    words >> kind >> first >> second;
    const std::string& name = kind == "Z" ? first : kind == "L" ? second : kind;
    if ((kind == "Z" || kind == "L") && IsZoneName(name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

// Tries TZ without a leading ':', then the first line of /etc/timezone, then the part of the
// /etc/localtime link after zoneinfo/. The first that loads wins, and none gives an empty name.
std::string TimeZone::SystemZoneName() {
  std::vector<std::string> candidates;
  if (const char* tz = std::getenv("TZ"); tz && *tz)
    candidates.emplace_back(tz[0] == ':' ? tz + 1 : tz);
  candidates.push_back(FirstLine("/etc/timezone"));
  std::error_code error;
  const std::string target = std::filesystem::read_symlink("/etc/localtime", error).string();
  if (const std::size_t at = target.find("zoneinfo/"); !error && at != std::string::npos)
    candidates.push_back(target.substr(at + 9));
  for (const std::string& name : candidates)
    if (Named(name)) return name;
  return {};
}

// A fixed zone with hoursToUt -1 gives 3600, one hour east.
int TimeZone::OffsetSeconds(JulianDayUt instant) const {
  if (!rules_) return -hoursToUt_ * 3600;
  return TypeAt(*rules_, UnixSeconds(instant.Days)).Offset;
}

JulianDayLocal TimeZone::LocalJulianDay(JulianDayUt instant) const {
  // A fixed zone's sum as it was always made, so that its times stay the same to the bit.
  if (!rules_) return {instant.Days - hoursToUt_ / 24.0};
  return {instant.Days + OffsetSeconds(instant) / static_cast<double>(kDay)};
}

// Example with 3600 before and 7200 after, and a change at 01:00 UT: local 02:30 does not exist.
// 01:30 UT has offset 7200 and 00:30 UT has 3600, so neither matches and 01:30 UT, shown as 03:30,
// is returned. In an overlap the earlier offset matches first, so the earlier of the two instants
// is returned.
JulianDayUt TimeZone::UniversalJulianDay(JulianDayLocal local) const {
  const double localJulianDay = local.Days;
  if (!rules_) return {localJulianDay + hoursToUt_ / 24.0};
  // The offsets a day before and a day after: no zone changes twice in a day.
  const double day = 1;
  const int before = OffsetSeconds({localJulianDay - day});
  const int after = OffsetSeconds({localJulianDay + day});
  const JulianDayUt withBefore{localJulianDay - before / static_cast<double>(kDay)};
  if (OffsetSeconds(withBefore) == before) return withBefore;
  const JulianDayUt withAfter{localJulianDay - after / static_cast<double>(kDay)};
  if (OffsetSeconds(withAfter) == after) return withAfter;
  return withBefore;
}

// A fixed zone has no abbreviations and answers with its name.
std::string TimeZone::Abbreviation(JulianDayUt instant) const {
  if (!rules_) return name_;
  return TypeAt(*rules_, UnixSeconds(instant.Days)).Abbreviation;
}

}  // namespace ephemeris

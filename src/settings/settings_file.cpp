#include "settings/settings_file.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "settings/placed_file.h"

namespace settings {

namespace fs = std::filesystem;

namespace {

// "16 MiB" or "64 KiB" for whole units, else the bytes.
std::string Amount(std::uint64_t bytes) {
  for (const auto& [size, unit] : {std::pair<std::uint64_t, const char*>{1 << 30, " GiB"},
                                   {1 << 20, " MiB"},
                                   {1 << 10, " KiB"}}) {
    if (bytes >= size && bytes % size == 0) return std::to_string(bytes / size) + unit;
  }
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

}  // namespace

std::string Describe(const Outcome& outcome) {
  std::string cause;
  switch (outcome.Failure) {
    case Problem::None:
      cause = "no problem";
      break;
    case Problem::NoFolder:
      cause = "the folder does not exist";
      break;
    case Problem::NotAFolder:
      cause = "not a folder";
      break;
    case Problem::ForeignLink:
      cause = "another user's link, not followed";
      break;
    case Problem::Vanished:
      cause = "removed by another program during the save";
      break;
    case Problem::NoPermission:
      cause = outcome.Error == EROFS ? "the file system is read-only" : "no permission";
      break;
    case Problem::NotARegularFile:
      cause = "not a regular file";
      break;
    case Problem::NoSpace:
      cause = outcome.Error == EFBIG ? "the file is larger than the system allows"
                                     : "no space left on the disk";
      break;
    case Problem::TooLarge:
      cause = "more than " + Amount(outcome.LargestTail) +
              " of data after the first 20 bytes, too much to rewrite";
      break;
    case Problem::Oversized:
      cause = "larger than " + Amount(outcome.LargestTail) + ", not read";
      break;
    case Problem::Failed:
      cause = outcome.Error != 0 ? std::strerror(outcome.Error) : "unknown error";
      break;
  }
  return outcome.File.empty() ? cause : cause + ": " + outcome.File.string();
}

namespace {
constexpr std::string_view kFileName = "user.dat";
}  // namespace

ReadOutcome ReadSettingsFile(const SettingsPlaces& places) {
  const PlacedRead read = ReadPlacedFile(places, kFileName, kRecordSize, WhenMissing::Create);
  ReadOutcome outcome;
  static_cast<Outcome&>(outcome) = read;
  if (read.Found)
    outcome.Stored = SettingsRecord::FromBytes(read.Bytes.data(), read.Bytes.size()).TimeZoneOffset;
  return outcome;
}

Outcome WriteSettingsFile(const SettingsPlaces& places, std::int16_t timeZoneOffset,
                          const WriteOptions& options) {
  SettingsRecord record;
  record.TimeZoneOffset = timeZoneOffset;
  const auto bytes = record.Bytes();
  return WritePlacedFile(places, kFileName,
                         {.Head = {bytes.begin(), bytes.end()},
                          .KeepTail = true,
                          .LargestTail = options.LargestTail,
                          .UnnamedNewFile = options.UnnamedNewFile});
}

std::int16_t ReadSettings(const SettingsPlaces& places) { return ReadSettingsFile(places).Stored; }

bool WriteSettings(const SettingsPlaces& places, std::int16_t timeZoneOffset) {
  return static_cast<bool>(WriteSettingsFile(places, timeZoneOffset));
}

}  // namespace settings

#include "settings/settings_file.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace settings {

namespace fs = std::filesystem;

std::array<std::uint8_t, kRecordSize> SettingsRecord::Bytes() const {
  std::array<std::uint8_t, kRecordSize> bytes{};
  std::copy(Text.begin(), Text.end(), bytes.begin());
  const auto value = static_cast<std::uint16_t>(TimeZoneOffset);
  bytes[18] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[19] = static_cast<std::uint8_t>(value >> 8);
  return bytes;
}

SettingsRecord SettingsRecord::FromBytes(const std::uint8_t* bytes, std::size_t count) {
  std::array<std::uint8_t, kRecordSize> padded{};
  std::copy_n(bytes, std::min(count, kRecordSize), padded.begin());
  SettingsRecord record;
  std::copy_n(padded.begin(), record.Text.size(), record.Text.begin());
  record.TimeZoneOffset = static_cast<std::int16_t>(padded[18] | (padded[19] << 8));
  return record;
}

namespace {

constexpr std::string_view kFileName = "user.dat";

bool NameIsUserDat(std::string_view name) {
  if (name.size() != kFileName.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kFileName[i]) return false;
  }
  return true;
}

// What one folder offers.
struct Place {
  bool Listed = false;           // the folder exists and could be read
  bool Blocked = false;          // user.dat is there but is no usable file
  std::optional<fs::path> File;  // the regular file holding the record
  fs::path Target;               // where the record is, or would be created
};

Place Locate(const fs::path& folder) {
  Place place;
  if (folder.empty()) return place;
  std::error_code ec;
  std::optional<fs::path> match;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!NameIsUserDat(name)) continue;
    if (name == kFileName) {
      match = it->path();
      break;
    }
    if (!match || name < match->filename().string()) match = it->path();
  }
  if (ec) return place;
  place.Listed = true;
  if (!match) {
    place.Target = folder / kFileName;
    return place;
  }
  // Follow a link to its file so the link itself survives the rename.
  const fs::path resolved = fs::canonical(*match, ec);
  if (ec || !fs::is_regular_file(resolved, ec)) {
    place.Blocked = true;
    return place;
  }
  place.File = resolved;
  place.Target = resolved;
  return place;
}

bool CanRead(const fs::path& file) { return ::access(file.c_str(), R_OK) == 0; }

bool CanHold(const Place& place) {
  if (!place.Listed || place.Blocked) return false;
  if (::access(place.Target.parent_path().c_str(), W_OK | X_OK) != 0) return false;
  return !place.File || ::access(place.File->c_str(), R_OK | W_OK) == 0;
}

// Reads the whole file, or nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadAll(const fs::path& file) {
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) return std::nullopt;
  return bytes;
}

std::int16_t ReadOffset(const fs::path& file) {
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) return 0;
  std::uint8_t bytes[kRecordSize];
  const std::size_t got = std::fread(bytes, 1, kRecordSize, in);
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) return 0;
  return SettingsRecord::FromBytes(bytes, got).TimeZoneOffset;
}

void CreateEmpty(const fs::path& file) {
  // "a" never truncates a file that appeared meanwhile.
  if (std::FILE* out = std::fopen(file.c_str(), "ab")) std::fclose(out);
}

// A fresh name beside the target; "x" makes fopen fail rather than reuse one.
std::FILE* OpenTemporary(const fs::path& target, fs::path& temporary) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary =
        target.parent_path() / ("." + target.filename().string() + ".new-" +
                                std::to_string(::getpid()) + "-" + std::to_string(counter++));
    if (std::FILE* out = std::fopen(temporary.c_str(), "wbx")) return out;
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

bool WriteRecord(const fs::path& target, std::int16_t timeZoneOffset) {
  std::error_code ec;
  std::vector<std::uint8_t> bytes;
  const bool existed = fs::exists(target, ec);
  if (existed) {
    auto old = ReadAll(target);
    if (!old) return false;  // copying blind would lose the bytes beyond the record
    bytes = std::move(*old);
  }
  SettingsRecord record;
  record.TimeZoneOffset = timeZoneOffset;
  const auto recordBytes = record.Bytes();
  if (bytes.size() < kRecordSize) bytes.resize(kRecordSize);
  std::copy(recordBytes.begin(), recordBytes.end(), bytes.begin());

  fs::path temporary;
  std::FILE* out = OpenTemporary(target, temporary);
  if (!out) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  ok = std::fflush(out) == 0 && ok;
  ok = ::fsync(::fileno(out)) == 0 && ok;  // on disk before it replaces the old file
  ok = std::fclose(out) == 0 && ok;
  if (ok && existed) {
    const auto permissions = fs::status(target, ec).permissions();
    if (!ec) fs::permissions(temporary, permissions, ec);
    ec.clear();
  }
  if (ok) {
    fs::rename(temporary, target, ec);
    ok = !ec;
  }
  if (!ok) fs::remove(temporary, ec);
  return ok;
}

}  // namespace

std::int16_t ReadSettings(const SettingsPlaces& places) {
  try {
    const Place program = Locate(places.ProgramFolder);
    const bool programHolds = CanHold(program);
    if (programHolds && program.File) return ReadOffset(*program.File);
    const Place user = Locate(places.UserFolder);
    if (user.File && CanRead(*user.File)) return ReadOffset(*user.File);
    if (program.File && CanRead(*program.File)) return ReadOffset(*program.File);
    if (user.File || program.File) return 0;  // there is a file, we just cannot read it

    if (programHolds) {
      CreateEmpty(program.Target);
    } else if (!places.UserFolder.empty()) {
      std::error_code ec;
      fs::create_directories(places.UserFolder, ec);
      const Place created = Locate(places.UserFolder);
      if (CanHold(created) && !created.File) CreateEmpty(created.Target);
    }
    return 0;
  } catch (...) {
    return 0;
  }
}

bool WriteSettings(const SettingsPlaces& places, std::int16_t timeZoneOffset) {
  try {
    const Place program = Locate(places.ProgramFolder);
    if (CanHold(program)) return WriteRecord(program.Target, timeZoneOffset);
    if (places.UserFolder.empty()) return false;
    std::error_code ec;
    fs::create_directories(places.UserFolder, ec);
    const Place user = Locate(places.UserFolder);
    if (!CanHold(user)) return false;
    return WriteRecord(user.Target, timeZoneOffset);
  } catch (...) {
    return false;
  }
}

}  // namespace settings

/*
 * Turns an Outcome into a short message and reads and writes the user.dat record. Describe names
 * the cause and appends the file through ShownPath, which passes the path's stored bytes to
 * Printable. Printable decodes each UTF-8 sequence with Utf8At and replaces what IsControl flags,
 * so a path from the environment cannot break a message. ReadSettingsFile and WriteSettingsFile
 * leave the folder choice and the guarded save to ReadPlacedFile and WritePlacedFile, and only
 * convert between the record and its 20 bytes.
 */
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
  // Largest unit first, so a whole number of GiB is never shown in MiB. For example, 16777216 is
  // no multiple of 1 GiB but is 16 times 1 MiB, giving "16 MiB"; 1536 leaves 512 over 1 KiB and
  // falls through to "1536 bytes".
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
      // Said with ENOENT only of a link whose file is missing.
      cause =
          outcome.Error == ENOENT ? "a link to a file that does not exist" : "not a regular file";
      break;
    case Problem::NoSpace:
      cause = outcome.Error == EFBIG ? "the file is larger than the system allows"
                                     : "no space left on the disk";
      break;
    case Problem::TooLarge:
      // LargestTail holds the limit the save refused at, and Amount prints it, so 1048576 is shown
      // as "1 MiB".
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
  // Without a file only the cause is returned; with one, the path goes through ShownPath, so a
  // control byte in it cannot start a new line or an escape sequence in the message.
  return outcome.File.empty() ? cause : cause + ": " + ShownPath(outcome.File);
}

// Requires at < text.size(), since the lead byte is read before any length check.
std::size_t Utf8At(std::string_view text, std::size_t at, std::uint32_t& code) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  // 0xC0 and 0xC1 could only start overlong two-byte forms, and leads above 0xF4 would pass
  // U+10FFFF, so these fall to the else branch and give 0.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is refused instead of being read past the end.
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    code = code << 6 | (next & 0x3F);
  }
  // Indexed by length. For example, C3 A9 gives 3 << 6 | 0x29 = 0xE9, which is at least 0x80, so
  // the length is 2; E0 80 80 gives 0, below 0x800, so this overlong form gives 0.
  constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return length;
}

bool IsControl(std::uint32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

std::string Printable(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    std::uint32_t code = 0;
    const std::size_t length = Utf8At(text, at, code);
    if (length == 0) {
      // Not UTF-8: a byte 0x80-0x9F is a C1 control to an 8-bit terminal.
      const auto byte = static_cast<unsigned char>(text[at]);
      // Other undecodable bytes, such as 0xFF, are kept as they are; moving on by one byte lets
      // the next byte start a sequence of its own.
      shown += byte >= 0x80 && byte <= 0x9F ? '?' : text[at];
      ++at;
      continue;
    }
    if (IsControl(code)) {
      shown += '?';
    } else {
      // The original bytes are appended, not re-encoded from code.
      shown.append(text.substr(at, length));
    }
    at += length;
  }
  return shown;
}

std::string ShownPath(const std::filesystem::path& path) { return Printable(path.native()); }

namespace {
constexpr std::string_view kFileName = "user.dat";
}  // namespace

ReadOutcome ReadSettingsFile(const SettingsPlaces& places) {
  // Asks for at most kRecordSize bytes, so a long file is never read past its record; Create lets
  // a missing file be made empty where a write would go.
  const PlacedRead read = ReadPlacedFile(places, kFileName, kRecordSize, WhenMissing::Create);
  ReadOutcome outcome;
  // Only the Outcome part is copied: failure, errno and file. Stored is filled below.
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
  // KeepTail keeps whatever follows the record in the old file, so only the first 20 bytes change;
  // the record's 18 text bytes are zeros by default.
  return WritePlacedFile(places, kFileName,
                         {.Head = {bytes.begin(), bytes.end()},
                          .KeepTail = true,
                          .LargestTail = options.LargestTail,
                          .UnnamedNewFile = options.UnnamedNewFile});
}

}  // namespace settings

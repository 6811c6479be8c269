// A settings file found by its name in the two folders and replaced whole,
// with the rules settings_file.h describes for user.dat: the same folder
// walk, the same refusal of other users' links and hard links, the same
// unnamed new file renamed over the old one. user.dat and site.ini both
// live this way. Here the choice between the two folders; the walk to the
// file in one folder is placed_entry.h, the save itself placed_save.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "settings/settings_file.h"

namespace settings {

enum class WhenMissing {
  Create,  // no file anywhere: made empty where a write would go
  Leave,   // no file anywhere: nothing is made, not even a folder
};

struct PlacedRead : Outcome {
  std::vector<std::uint8_t> Bytes;  // the file's first bytes, at most the number asked for
  bool Found = false;               // a file was read
  bool Longer = false;              // it holds more bytes than were asked for
};

// Reads at most `most` bytes of the file named `name` (any case) from the
// folder the rules choose. With WhenMissing::Leave, an entry of that name
// that is no usable file (NotARegularFile) is the outcome when no file is
// read. Never throws.
PlacedRead ReadPlacedFile(const SettingsPlaces& places, std::string_view name, std::size_t most,
                          WhenMissing missing);

struct PlacedContents {
  std::vector<std::uint8_t> Head;  // the new file's bytes from the start
  // Keeps the old file's bytes beyond Head (streamed, holes kept); without
  // it the new file is Head alone.
  bool KeepTail = false;
  // With KeepTail: bytes of data beyond Head above which nothing is written
  // and the outcome is TooLarge.
  std::uint64_t LargestTail = std::numeric_limits<std::uint64_t>::max();
  bool UnnamedNewFile = true;
};

// Replaces the file named `name` in the folder the rules choose; the new file
// keeps the old one's permissions (without set-ID bits) and owner. A failure
// or a kill leaves the previous file as it was. Never throws.
Outcome WritePlacedFile(const SettingsPlaces& places, std::string_view name,
                        const PlacedContents& contents);

}  // namespace settings

// How the observer's instrument shows the sky: kept beside the site in
// site.ini, typed on the command line, named in the pictures. The words are
// the file's and the command line's.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace settings {

enum class Orientation {
  Erect,             // north up, east left: binoculars, a finder
  Inverted,          // south up, east right: turned 180 degrees
  Mirrored,          // north up, east right: a star diagonal
  MirroredInverted,  // south up, east left
};

struct OrientationName {
  Orientation Turn;
  std::string_view Word;     // "mirrored-inverted": file and command line
  std::string_view Caption;  // "Mirrored and inverted": menus and pictures
};

inline constexpr std::array<OrientationName, 4> kOrientationNames = {{
    {Orientation::Erect, "erect", "Erect"},
    {Orientation::Inverted, "inverted", "Inverted"},
    {Orientation::Mirrored, "mirrored", "Mirrored"},
    {Orientation::MirroredInverted, "mirrored-inverted", "Mirrored and inverted"},
}};

constexpr const OrientationName& NameOf(Orientation turn) {
  return kOrientationNames[static_cast<std::size_t>(turn)];
}

constexpr std::optional<Orientation> OrientationOfWord(std::string_view word) {
  for (const OrientationName& name : kOrientationNames)
    if (name.Word == word) return name.Turn;
  return std::nullopt;
}

struct TelescopeView {
  Orientation Turn = Orientation::Erect;
  // Turned further by the parallactic angle, zenith up, as an alt-azimuth
  // mount shows it; needs a site.
  bool AsMountShows = false;
  friend bool operator==(const TelescopeView&, const TelescopeView&) = default;
};

}  // namespace settings

// The observing site's name as site.ini keeps it and the Site window shows it:
// UTF-8 of a bounded number of characters, on one line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace settings {

inline constexpr std::size_t kLongestSiteName = 40;  // characters, not bytes

// The text without the spaces and tabs at its ends.
std::string_view TrimBlanks(std::string_view text);

// The name with the blanks at its ends removed, when it is valid UTF-8 of at
// most kLongestSiteName characters without control characters (a line break
// would end it in site.ini).
std::optional<std::string> ParseSiteName(std::string_view text);

// The characters of a UTF-8 text: its bytes that start a character.
std::size_t CountCharacters(std::string_view text);

// A name too long for kLongestSiteName characters, shortened at the end of
// its last whole word that fits, without the blanks and punctuation that
// would dangle there ("Pic du Midi de Bigorre," becomes "Pic du Midi de
// Bigorre"); a first word longer than the limit is cut at the limit. A name
// that fits is returned as it is, trimmed.
std::string ShortenSiteName(std::string_view text);

}  // namespace settings

#include "settings/site_name.h"

#include <cstdint>

#include "settings/settings_file.h"

namespace settings {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Where the text's nth character starts (its size when it has fewer).
std::size_t CharacterStart(std::string_view text, std::size_t nth) {
  std::size_t at = 0;
  for (std::size_t count = 0; at < text.size() && count < nth; ++count) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return at;
}

// What is left dangling at the end of a shortened name.
bool Dangles(std::string_view text) {
  for (std::string_view end :
       {" ", "\t", ",", ";", ":", "-", "/", "&", "(", "[", "\u2013", "\u2014"}) {
    if (text.size() >= end.size() && text.substr(text.size() - end.size()) == end) return true;
  }
  return false;
}

std::string_view DropDangling(std::string_view text) {
  while (!text.empty() && Dangles(text)) {
    // Multi-byte dashes go whole: back to the start of the last character.
    std::size_t last = text.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(text[last]) & 0xC0) == 0x80) --last;
    text = text.substr(0, last);
  }
  return text;
}

}  // namespace

std::size_t CountCharacters(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

std::string ShortenSiteName(std::string_view text) {
  text = TrimBlanks(text);
  if (CountCharacters(text) <= kLongestSiteName) return std::string(text);
  const std::size_t cut = CharacterStart(text, kLongestSiteName);
  std::string_view kept = text.substr(0, cut);
  // The limit falls inside a word: back to the blank before it.
  if (!IsBlank(text[cut])) {
    const std::size_t blank = kept.find_last_of(" \t");
    if (blank != std::string_view::npos) kept = kept.substr(0, blank);
  }
  const std::string_view tidy = DropDangling(kept);
  return std::string(tidy.empty() ? text.substr(0, cut) : tidy);
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<std::string> ParseSiteName(std::string_view text) {
  text = TrimBlanks(text);
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::uint32_t code = 0;
    const std::size_t length = Utf8At(text, at, code);
    if (length == 0 || IsControl(code)) return std::nullopt;
    at += length;
    if (++characters > kLongestSiteName) return std::nullopt;
  }
  return std::string(text);
}

}  // namespace settings

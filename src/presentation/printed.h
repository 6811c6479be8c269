// printf into a string as long as the text needs: the texts' numbers with
// their C formats ("%.1f"), never cut at a buffer's end.
#pragma once

#include <cstdio>
#include <string>

namespace presentation {

template <typename... Values>
std::string Printed(const char* format, Values... values) {
  const int length = std::snprintf(nullptr, 0, format, values...);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length), '\0');
  std::snprintf(text.data(), text.size() + 1, format, values...);
  return text;
}

}  // namespace presentation

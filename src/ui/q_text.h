// The program's texts are UTF-8 std::strings; the widgets take QStrings.
#pragma once

#include <QString>
#include <string_view>

namespace ui {

inline QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace ui

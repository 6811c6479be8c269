/*
 * Builds the unknown-zone warning: the window gets a capitalised sentence pointing at Options, the
 * command line a prefixed line ending in a newline.
 */
#include "presentation/settings_texts.h"

namespace presentation {

std::string UnknownZoneWarning(const std::string& file, std::int16_t stored, WarningReader reader) {
  const bool window = reader == WarningReader::Window;
  return (window ? "The" : "sarvendo: the") + std::string(" settings file ") + file +
         " holds an unknown time zone (" + std::to_string(stored) + " hours); GMT is used" +
         (window ? " until a time zone is chosen in Options." : "\n");
}

}  // namespace presentation

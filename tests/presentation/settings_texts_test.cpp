/*
 * Checks the warning for a stored time zone that is not known. The command-line reader gets a line
 * starting with the program's name and ending in a newline. The window gets a sentence pointing to
 * Options. Both name the file and the stored 16-bit value.
 */
#include "presentation/settings_texts.h"

#include <gtest/gtest.h>

namespace presentation {
namespace {

TEST(SettingsTexts, TheUnknownZoneWarningNamesTheFileForEachReader) {
  struct Case {
    std::string file;
    std::int16_t stored;
    WarningReader reader;
    std::string expected;
  };
  // The stored values sit at both ends of int16_t. The path is copied byte for byte, blanks and
  // non-ASCII bytes included, with no quoting.
  const Case cases[] = {
      {"/opt/s/user.dat", -32768, WarningReader::CommandLine,
       "sarvendo: the settings file /opt/s/user.dat holds an unknown time zone (-32768 "
       "hours); GMT is used\n"},
      {"/opt/s/user.dat", -32768, WarningReader::Window,
       "The settings file /opt/s/user.dat holds an unknown time zone (-32768 hours); GMT is "
       "used until a time zone is chosen in Options."},
      // The largest stored value, and a name's bytes passed on as they are.
      {"/home/j\xc3\xbcrgen/.config/sarvendo/user.dat", 32767, WarningReader::CommandLine,
       "sarvendo: the settings file /home/j\xc3\xbcrgen/.config/sarvendo/user.dat holds an "
       "unknown time zone (32767 hours); GMT is used\n"},
      {"/tmp/a b/user.dat", 13, WarningReader::Window,
       "The settings file /tmp/a b/user.dat holds an unknown time zone (13 hours); GMT is "
       "used until a time zone is chosen in Options."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnknownZoneWarning(c.file, c.stored, c.reader), c.expected) << c.file;
  }
}

}  // namespace
}  // namespace presentation

/*
 * Checks the table of libical entry points: the library the program is built against opens with no
 * problem reported, and calls through the table build and print a minimal calendar. Opening a
 * library that is absent, or one without libical's symbols, instead gives a reason that names the
 * cause.
 */
#include "presentation/ical_library.h"

#include <gtest/gtest.h>

namespace presentation {
namespace {

TEST(IcalLibrary, OpensTheLibraryTheProgramIsBuiltAgainst) {
  EXPECT_EQ(IcalMissing(), std::nullopt);
  const IcalLibrary& ical = Ical();
  // Calls through the table reach libical itself.
  icalcomponent* calendar = ical.icalcomponent_vanew(ICAL_VCALENDAR_COMPONENT,
                                                     ical.icalproperty_new_version("2.0"), nullptr);
  ASSERT_NE(calendar, nullptr);
  char* text = ical.icalcomponent_as_ical_string_r(calendar);
  EXPECT_STREQ(text, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n");
  // The text from icalcomponent_as_ical_string_r goes back through libical's own buffer release,
  // apart from freeing the component.
  ical.icalmemory_free_buffer(text);
  ical.icalcomponent_free(calendar);
}

TEST(IcalLibrary, SaysWhyWhenItCannotBeUsed) {
  struct Case {
    const char* Soname;
    const char* Problem;  // a part of the reason given
  };
  for (const Case& c : {Case{"libsarvendo-none.so.0", "libsarvendo-none.so.0"},
                        Case{"libm.so.6", "libm.so.6 lacks icalcomponent_vanew"}}) {
    const IcalOpened opened = OpenIcal(c.Soname);
    ASSERT_TRUE(opened.Problem) << c.Soname;
    EXPECT_NE(opened.Problem->find(c.Problem), std::string::npos) << *opened.Problem;
  }
}

}  // namespace
}  // namespace presentation

/*
 * Checks that DropUnusableScaleFactor removes QT_SCALE_FACTOR when its value is a number outside
 * 0.1 to 10, inclusive, or is zero, negative, infinite or nan. It keeps in-range numbers and text
 * that is not a number. The fixture saves the variable before each test and restores it afterward.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ui/application.h"

namespace {

// Put back whatever the test run had.
class ScaleFactorTest : public testing::Test {
 protected:
  void SetUp() override {
    // An unset variable leaves saved_ empty.
    if (const char* value = std::getenv("QT_SCALE_FACTOR")) saved_ = value;
  }
  void TearDown() override {
    // An empty saved value is taken to mean the variable was unset, so it is removed again.
    if (saved_.empty()) {
      ::unsetenv("QT_SCALE_FACTOR");
    } else {
      ::setenv("QT_SCALE_FACTOR", saved_.c_str(), 1);
    }
  }
  std::string saved_;
};

TEST_F(ScaleFactorTest, OnlyFactorsTheWindowsCanBeLaidOutWithAreKept) {
  struct Case {
    const char* value;
    bool kept;
  };
  const Case cases[] = {
      {"1", true},
      {"1.5", true},
      {"0.1", true},
      {"10", true},
      {"0.0999", false},
      {"10.01", false},
      {"0.0001", false},
      {"1e6", false},
      {"0", false},
      {"-1", false},
      {"inf", false},
      {"-inf", false},
      {"nan", false},
      // Not a number: Qt itself ignores it.
      {"big", true},
  };
  // Each case sets the variable, runs the check, and then sees whether the variable still exists.
  for (const Case& c : cases) {
    ::setenv("QT_SCALE_FACTOR", c.value, 1);
    ui::DropUnusableScaleFactor();
    EXPECT_EQ(std::getenv("QT_SCALE_FACTOR") != nullptr, c.kept) << c.value;
  }
}

}  // namespace

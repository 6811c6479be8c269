/*
 * Checks the view command end to end. The first test has RunViewCommand write a PNG, then rebuilds
 * the same scene through EyepieceTimeTexts, SeeEyepiece and DrawTelescopeImage and requires
 * identical pixels. The second gives a path whose folder does not exist and checks the status and
 * the one-line error.
 */
#include "ui/view_command.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <sstream>

#include "app/command_settings.h"
#include "artwork/telescope_picture.h"
#include "ephemeris/calendar.h"
#include "events/eyepiece.h"
#include "presentation/eyepiece_text.h"

namespace ui {
namespace {

// Settings as a user without a site has them, the Options' zone GMT+1.
app::SavedSettings NoSite() {
  // The stored zone of -1 matches TimeZone::Fixed(-1) below, which the texts show as GMT+1.
  return {[] { return std::int16_t{-1}; }, [] { return app::SavedSiteRead(); }};
}

// The command's PNG is the window's drawing of the same moment, view and
// zoom, pixel for pixel: the Red Spot typed, the zone the saved one.
TEST(ViewCommand, WritesTheSamePixelsAsThePicture) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string path = folder.filePath("view.png").toStdString();
  std::ostringstream err;
  ASSERT_EQ(RunViewCommand({"--view", "2026-12-14T21:30:20", "--orientation", "mirrored", "--zoom",
                            "disc", "--size", "240", "--grs", "70,1,2026-11-01", "--output", path},
                           NoSite(), err),
            0)
      << err.str();
  const QImage written(QString::fromStdString(path));
  ASSERT_EQ(written.size(), QSize(240, 240));

  const ephemeris::TimeZone zone = ephemeris::TimeZone::Fixed(-1);
  // Local 21:30:20 at GMT+1 is 20:30:20 UT, the moment the command must derive.
  const ephemeris::JulianDayUt moment{ephemeris::CalendarToJulianDay(2026, 12, 14, 20, 30, 20)};
  const presentation::EyepieceTimes times = presentation::EyepieceTimeTexts(moment, zone);
  EXPECT_EQ(times.Local, "2026-12-14 21:30:20 GMT+1");
  EXPECT_EQ(times.Universal, "2026-12-14 20:30:20 UT");
  artwork::TelescopeFrame frame;
  frame.View.Turn = settings::Orientation::Mirrored;
  frame.Zoom = artwork::TelescopeZoom::Disc;
  frame.LocalTime = times.Local;
  frame.UniversalTime = times.Universal;
  // The fields run longitude, measurement day, drift, unlike the command's "70,1,2026-11-01" of
  // longitude, drift, day.
  const events::RedSpot spot{70, ephemeris::CalendarToJulianDay(2026, 11, 1, 0, 0, 0), 1};
  const QImage drawn =
      artwork::DrawTelescopeImage(events::SeeEyepiece(moment, spot), frame, QSize(240, 240), 1);
  // Converted so that both images are compared in the same pixel format.
  EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), drawn);
}

TEST(ViewCommand, SaysWhyAFileCannotBeWritten) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // The "missing" subfolder is never created, so the write must fail.
  const std::string path = folder.filePath("missing/view.svg").toStdString();
  std::ostringstream err;
  EXPECT_EQ(RunViewCommand({"--view", "2026-12-14T21:30", "--output", path}, NoSite(), err), 1);
  // rfind from position 0 only tests that the message starts with this prefix.
  EXPECT_EQ(err.str().rfind("sarvendo: cannot write " + path + ": ", 0), 0u) << err.str();
  // The first newline being the last character means the error is exactly one line.
  EXPECT_EQ(err.str().find('\n'), err.str().size() - 1);
}

}  // namespace
}  // namespace ui

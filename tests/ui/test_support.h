// Shared helpers of the widget tests: a message seam that records, a fixed
// clock, a temporary settings folder and pixel look-ups.
#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QString>
#include <cmath>
#include <ctime>
#include <deque>
#include <filesystem>
#include <random>
#include <vector>

#include "platform/drawing_surface.h"
#include "presentation/text_conversions.h"
#include "ui/message_box.h"

namespace testsupport {

class RecordingMessages : public ui::MessageSeam {
 public:
  ui::MessageAnswer Show(QWidget*, const ui::Message& message) override {
    shown.push_back(message);
    if (answers.empty()) return message.DefaultButton;
    const ui::MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::vector<ui::Message> shown;
  std::deque<ui::MessageAnswer> answers;  // the default button when empty
};

inline presentation::LocalClock FixedClock(int year, int month, int day, int hour, int minute,
                                       int second) {
  std::tm time{};
  time.tm_year = year - 1900;
  time.tm_mon = month - 1;
  time.tm_mday = day;
  time.tm_hour = hour;
  time.tm_min = minute;
  time.tm_sec = second;
  return [time] { return time; };
}

// A fresh folder, removed again at the end of the test.
class TempFolder {
 public:
  TempFolder() {
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() /
            ("sarvendo-test-" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Whether a pixel of that colour lies in the rectangle of device pixels.
inline bool ColorInPixels(const QImage& image, const QRect& pixels, platform::Color color) {
  const QRgb wanted = platform::ToQColor(color).rgb() & 0xFFFFFF;
  for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
    for (int x = pixels.left(); x <= pixels.right(); ++x) {
      if (image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) == wanted) return true;
    }
  }
  return false;
}

// Whether a pixel of that colour lies within `reach` device pixels of the
// point given in the surface's user units.
inline bool ColorNear(const platform::DrawingSurface& surface, double x, double y,
                      platform::Color color, int reach = 1) {
  const QPointF centre = surface.ToDevice(x, y);
  const QPoint pixel(static_cast<int>(std::floor(centre.x())),
                     static_cast<int>(std::floor(centre.y())));
  return ColorInPixels(surface.Image(),
                       QRect(pixel - QPoint(reach, reach), pixel + QPoint(reach, reach)), color);
}

// Whether a pixel of that colour lies in the rectangle given in user units.
inline bool ColorIn(const platform::DrawingSurface& surface, double left, double top, double right,
                    double bottom, platform::Color color) {
  const QPointF from = surface.ToDevice(left, top);
  const QPointF to = surface.ToDevice(right, bottom);
  return ColorInPixels(surface.Image(),
                       QRect(QPoint(static_cast<int>(from.x()), static_cast<int>(from.y())),
                             QPoint(static_cast<int>(to.x()), static_cast<int>(to.y()))),
                       color);
}

// Windows closed with delete-on-close go at the next turn of the event loop;
// tests have none, so they hand the deletions over here.
inline void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Whether every pixel has the surface's background colour.
inline bool IsBlank(const platform::DrawingSurface& surface) {
  const QImage& image = surface.Image();
  const QRgb background = platform::ToQColor(surface.BackColor()).rgb() & 0xFFFFFF;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if ((image.pixel(x, y) & 0xFFFFFF) != background) return false;
    }
  }
  return true;
}

}  // namespace testsupport

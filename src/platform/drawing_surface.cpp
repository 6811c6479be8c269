#include "platform/drawing_surface.h"

#include <qdrawutil.h>

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace platform {

QColor ToQColor(Color color) {
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

namespace {

constexpr Color Rgb(int red, int green, int blue) {
  return static_cast<Color>(red | green << 8 | blue << 16);
}

QRgb ToQRgb(Color color) { return ToQColor(color).rgb(); }

bool Finite(QPointF point) { return std::isfinite(point.x()) && std::isfinite(point.y()); }

}  // namespace

DrawingSurface::DrawingSurface(QWidget* parent) : QWidget(parent) {
  // A picture box's own colours are the system's: text on the window colour.
  const QColor base = palette().color(QPalette::Base);
  const QColor text = palette().color(QPalette::WindowText);
  backColor_ = Rgb(base.red(), base.green(), base.blue());
  foreColor_ = Rgb(text.red(), text.green(), text.blue());
}

Color DrawingSurface::PaletteColor(int index) {
  static constexpr std::array<Color, 16> kPalette = {
      Rgb(0, 0, 0),       Rgb(0, 0, 128),   Rgb(0, 128, 0),   Rgb(0, 128, 128),
      Rgb(128, 0, 0),     Rgb(128, 0, 128), Rgb(128, 128, 0), Rgb(192, 192, 192),
      Rgb(128, 128, 128), Rgb(0, 0, 255),   Rgb(0, 255, 0),   Rgb(0, 255, 255),
      Rgb(255, 0, 0),     Rgb(255, 0, 255), Rgb(255, 255, 0), Rgb(255, 255, 255)};
  return index >= 0 && index < 16 ? kPalette[index] : kPalette[0];
}

void DrawingSurface::SetBackColor(Color color) {
  backColor_ = color;
  Clear();
}

void DrawingSurface::SetForeColor(Color color) { foreColor_ = color; }

void DrawingSurface::SetBorder(bool border) {
  border_ = border;
  Prepare();
  update();
}

void DrawingSurface::SetScale(double left, double top, double right, double bottom) {
  if (!(right != left && bottom != top)) return;
  if (!std::isfinite(left + top + right + bottom)) return;
  scaled_ = true;
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
}

void DrawingSurface::SetLineStyle(LineStyle style) { lineStyle_ = style; }

void DrawingSurface::SetFont(const QString& name, double points) {
  QFont font = font_.value_or(this->font());
  font.setFamily(name);
  if (points > 0) font.setPointSizeF(points);
  font_ = font;
}

void DrawingSurface::SetDevicePixelRatioForTest(std::optional<double> ratio) {
  ratioForTest_ = ratio;
  Prepare();
  update();
}

double DrawingSurface::Ratio() const {
  const double ratio = ratioForTest_.value_or(devicePixelRatioF());
  // A scale factor of zero or below (QT_SCALE_FACTOR=-1) gives such ratios.
  return ratio > 0 && std::isfinite(ratio) ? ratio : 1;
}

QRect DrawingSurface::DrawingRect() const {
  return border_ ? rect().adjusted(kBorderWidth, kBorderWidth, -kBorderWidth, -kBorderWidth)
                 : rect();
}

QSize DrawingSurface::DeviceSize() const {
  const QSize logical = DrawingRect().size();
  if (logical.isEmpty()) return {};
  return {qRound(logical.width() * Ratio()), qRound(logical.height() * Ratio())};
}

int DrawingSurface::PenWidth() const { return std::max(1, qRound(Ratio())); }

QPointF DrawingSurface::ToDevice(double x, double y) const {
  if (!scaled_) {
    const double factor = Ratio() / kTwipsPerPixel;
    return {x * factor, y * factor};
  }
  const QSize size = DeviceSize();
  return {(x - left_) / (right_ - left_) * size.width(),
          (y - top_) / (bottom_ - top_) * size.height()};
}

void DrawingSurface::Prepare() {
  const QSize size = DeviceSize();
  const double ratio = Ratio();
  if (image_.size() == size && image_.devicePixelRatio() == ratio) return;

  QImage next(size, QImage::Format_RGB32);
  if (next.isNull()) {
    image_ = QImage();
    return;
  }
  next.fill(ToQRgb(backColor_));
  if (!image_.isNull()) {
    // A new ratio scales the old picture, pixel for pixel, so it stays until
    // it is drawn anew; a new size keeps it at the top-left corner.
    QImage old = image_;
    const double change = ratio / old.devicePixelRatio();
    if (change != 1) {
      old = old.scaled(qRound(old.width() * change), qRound(old.height() * change),
                       Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    const int rows = std::min(old.height(), next.height());
    const int bytes = std::min(old.width(), next.width()) * 4;
    for (int y = 0; y < rows; ++y) std::memcpy(next.scanLine(y), old.constScanLine(y), bytes);
  }
  next.setDevicePixelRatio(ratio);
  image_ = std::move(next);
}

void DrawingSurface::SetPixel(int x, int y, QRgb rgb) {
  if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
  reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = rgb;
}

// One pixel for each device column (or row, for a steep line) between the
// ends, sampled at the pixel centres. A dotted line shows every other logical
// pixel, counted from its first end.
void DrawingSurface::RasterLine(QPointF from, QPointF to, QRgb rgb) {
  if (!Finite(from) || !Finite(to)) return;
  const bool alongX = std::abs(to.x() - from.x()) >= std::abs(to.y() - from.y());
  const double a0 = alongX ? from.x() : from.y();
  const double a1 = alongX ? to.x() : to.y();
  const double b0 = alongX ? from.y() : from.x();
  const double b1 = alongX ? to.y() : to.x();
  const double slope = a1 == a0 ? 0 : (b1 - b0) / (a1 - a0);
  const int lengthA = alongX ? image_.width() : image_.height();
  const int lengthB = alongX ? image_.height() : image_.width();
  const double low = std::min(a0, a1);
  const double high = std::max(a0, a1);
  if (high < 0 || low >= lengthA) return;
  const int first = static_cast<int>(std::max(std::floor(low), 0.0));
  const int last = static_cast<int>(std::min(std::floor(high), lengthA - 1.0));
  const double start = std::floor(a0);
  const int pen = PenWidth();

  for (int a = first; a <= last; ++a) {
    if (lineStyle_ == LineStyle::Dotted &&
        std::fmod(std::floor(std::abs(a - start) / pen), 2.0) != 0) {
      continue;
    }
    const double centre = std::clamp(a + 0.5, low, high);
    const double b = std::floor(b0 + (centre - a0) * slope);
    if (!(b >= -pen && b < lengthB)) continue;  // also skips NaN from overflowing ends
    for (int k = 0; k < pen; ++k) {
      const int across = static_cast<int>(b) + k;
      alongX ? SetPixel(a, across, rgb) : SetPixel(across, a, rgb);
    }
  }
}

void DrawingSurface::Clear() {
  Prepare();
  image_.fill(ToQRgb(backColor_));
  update();
}

void DrawingSurface::DrawLine(double x1, double y1, double x2, double y2) {
  Prepare();
  RasterLine(ToDevice(x1, y1), ToDevice(x2, y2), ToQRgb(foreColor_));
  update();
}

void DrawingSurface::DrawCircle(double x, double y, double radius) {
  DrawCircle(x, y, radius, foreColor_);
}

// The pixels whose centres lie within half a pen width of the circle: a ring
// without gaps, as wide as a line.
void DrawingSurface::DrawCircle(double x, double y, double radius, Color color) {
  Prepare();
  const QPointF exact = ToDevice(x, y);
  const double r = std::abs(ToDevice(x + radius, y).x() - exact.x());
  // Centred on a pixel, so that even a circle a few pixels wide is symmetric.
  const QPointF centre(std::floor(exact.x()) + 0.5, std::floor(exact.y()) + 0.5);
  if (image_.isNull() || !Finite(centre) || !std::isfinite(r)) return;
  const double half = PenWidth() / 2.0;
  const double inner = std::max(r - half, 0.0);
  const double outer = r + half;
  if (centre.x() + outer < 0 || centre.x() - outer >= image_.width() || centre.y() + outer < 0 ||
      centre.y() - outer >= image_.height()) {
    return;
  }
  const auto pixel = [](double at, int size) {
    return static_cast<int>(std::clamp(std::floor(at), 0.0, size - 1.0));
  };
  const int left = pixel(centre.x() - outer, image_.width());
  const int right = pixel(centre.x() + outer, image_.width());
  const int top = pixel(centre.y() - outer, image_.height());
  const int bottom = pixel(centre.y() + outer, image_.height());
  const QRgb rgb = ToQRgb(color);
  for (int j = top; j <= bottom; ++j) {
    const double dy = j + 0.5 - centre.y();
    for (int i = left; i <= right; ++i) {
      const double dx = i + 0.5 - centre.x();
      const double distance2 = dx * dx + dy * dy;
      if (distance2 >= inner * inner && distance2 < outer * outer) SetPixel(i, j, rgb);
    }
  }
  update();
}

void DrawingSurface::PlotPoint(double x, double y, Color color) {
  Prepare();
  const QPointF point = ToDevice(x, y);
  if (!Finite(point) || std::abs(point.x()) > 1e9 || std::abs(point.y()) > 1e9) return;
  const int pen = PenWidth();
  const int i = static_cast<int>(std::floor(point.x()));
  const int j = static_cast<int>(std::floor(point.y()));
  for (int dy = 0; dy < pen; ++dy) {
    for (int dx = 0; dx < pen; ++dx) SetPixel(i + dx, j + dy, ToQRgb(color));
  }
  update();
}

void DrawingSurface::PrintText(const QString& text) {
  Prepare();
  const QPointF topLeft = ToDevice(PosX, PosY) / Ratio();  // the painter works in logical pixels
  if (image_.isNull() || !Finite(topLeft)) return;
  QPainter painter(&image_);
  painter.setFont(font_.value_or(font()));
  painter.setPen(ToQColor(foreColor_));
  const QFontMetricsF metrics(painter.font(), &image_);
  painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
  update();
}

void DrawingSurface::paintEvent(QPaintEvent*) {
  // A move to a screen of another ratio shows up here first.
  Prepare();
  QPainter painter(this);
  if (border_) qDrawWinPanel(&painter, rect(), palette(), true);
  if (!image_.isNull()) painter.drawImage(DrawingRect().topLeft(), image_);
}

void DrawingSurface::resizeEvent(QResizeEvent* event) {
  Prepare();
  QWidget::resizeEvent(event);
}

void DrawingSurface::changeEvent(QEvent* event) {
  // Newer Qt announces a new device-pixel ratio here; nothing is lost by
  // checking on every change.
  Prepare();
  update();
  QWidget::changeEvent(event);
}

}  // namespace platform

// Qt's meta-object code for the class, compiled here rather than in a unit of
// its own that would read Qt's headers once more.
#include "moc_drawing_surface.cpp"

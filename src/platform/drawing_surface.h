// A picture box to draw on: user scale, lines, circles, points and text, kept
// in a backing image so that a covered window repaints from it.
#pragma once

#include <QFont>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <optional>

namespace platform {

// 24-bit RGB with red in the low byte: 255 is pure red.
using Color = std::uint32_t;

inline constexpr int kTwipsPerPixel = 15;  // at 96 logical dots per inch

enum class LineStyle { Solid, Dotted };

// Lines, circles and points are set pixel by pixel in the backing image, one
// logical pixel wide and without antialiasing, so the picture stays crisp at
// any device-pixel ratio; text goes through QPainter.
class DrawingSurface : public QWidget {
  Q_OBJECT

 public:
  explicit DrawingSurface(QWidget* parent = nullptr);

  // Setting the background colour clears the picture, as a picture box does.
  void SetBackColor(Color color);
  void SetForeColor(Color color);
  // A sunken frame inside the widget's rectangle; the picture and the user
  // scale cover what lies within it.
  void SetBorder(bool border);
  Color BackColor() const { return backColor_; }
  Color ForeColor() const { return foreColor_; }

  // Later coordinates run from (left, top) to (right, bottom); kept by Clear.
  // Until the first call the surface measures in twips from its corner. A
  // scale of no width or no height is ignored.
  void SetScale(double left, double top, double right, double bottom);
  void Clear();
  void DrawLine(double x1, double y1, double x2, double y2);
  // A true circle whose radius is measured in horizontal units.
  void DrawCircle(double x, double y, double radius);
  void DrawCircle(double x, double y, double radius, Color color);
  void PlotPoint(double x, double y, Color color);
  void PrintText(const QString& text);
  template <typename... More>
  void PrintText(const QString& first, const More&... more) {
    PrintText((first + ... + QString(more)));
  }
  void SetLineStyle(LineStyle style);
  // Until the first call, text uses the widget's font.
  void SetFont(const QString& name, double points);

  double PosX = 0;
  double PosY = 0;

  // Indices 0 to 15 of the classic 16-colour table; any other index is black.
  static Color PaletteColor(int index);

  // The picture as drawn, at the device-pixel ratio it is drawn with.
  const QImage& Image() const { return image_; }
  // Device pixel under a point in user units (for tests and the chart).
  QPointF ToDevice(double x, double y) const;

  // Draws as if the widget stood on a screen that reports this ratio; no
  // value returns to the widget's own.
  void SetDevicePixelRatioForTest(std::optional<double> ratio);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  static constexpr int kBorderWidth = 2;

  double Ratio() const;
  QRect DrawingRect() const;
  QSize DeviceSize() const;
  // Brings the image to the widget's size and ratio, keeping the picture.
  void Prepare();
  // One logical pixel: a square of this many device pixels.
  int PenWidth() const;
  void SetPixel(int x, int y, QRgb rgb);
  void RasterLine(QPointF from, QPointF to, QRgb rgb);

  Color backColor_;
  Color foreColor_;
  bool border_ = false;
  bool scaled_ = false;
  double left_ = 0;
  double top_ = 0;
  double right_ = 1;
  double bottom_ = 1;
  LineStyle lineStyle_ = LineStyle::Solid;
  std::optional<QFont> font_;
  std::optional<double> ratioForTest_;
  QImage image_;
};

QColor ToQColor(Color color);

}  // namespace platform

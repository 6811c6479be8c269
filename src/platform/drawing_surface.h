// A picture box to draw on: user scale, lines, circles, points and text, kept
// in a backing image so that a covered window repaints from it.
#pragma once

#include <QFont>
#include <QImage>
#include <QWidget>
#include <cstdint>

namespace platform {

// 24-bit RGB with red in the low byte: 255 is pure red.
using Color = std::uint32_t;

inline constexpr int kTwipsPerPixel = 15;  // at 96 logical dots per inch

enum class LineStyle { Solid, Dotted };

class DrawingSurface : public QWidget {
  Q_OBJECT

 public:
  explicit DrawingSurface(QWidget* parent = nullptr);

  void SetBackColor(Color color);
  void SetForeColor(Color color);
  void SetBorder(bool border);
  Color BackColor() const { return backColor_; }
  Color ForeColor() const { return foreColor_; }

  // Later coordinates run from (left, top) to (right, bottom); kept by Clear.
  // Until the first call the surface measures in twips from its corner.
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
  void SetFont(const QString& name, double points);

  double PosX = 0;
  double PosY = 0;

  static Color PaletteColor(int index);

  // The picture as drawn, at the device-pixel ratio it is drawn with.
  const QImage& Image() const { return image_; }
  // Device pixel under a point in user units (for tests and the chart).
  QPointF ToDevice(double x, double y) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // ... implementation details left to the implementer
  Color backColor_ = 0xFFFFFF;
  Color foreColor_ = 0x000000;
  QImage image_;
};

QColor ToQColor(Color color);

}  // namespace platform

/*
 * Converts twip measures into whole pixels for rectangles, sizes and points, and holds the font
 * substitutions, background fill and frame style the windows share.
 */
#include "ui/layout.h"

#include <QGroupBox>
#include <QPalette>
#include <QWidget>

namespace ui {

namespace {
// Adding half of kTwipsPerPixel before the integer division rounds to the nearest pixel, halves
// upward: at 15 twips per pixel, 2175 gives (2175 + 7) / 15 = 145.
int ToPixels(int twips) {
  return (twips + platform::kTwipsPerPixel / 2) / platform::kTwipsPerPixel;
}
}  // namespace

// Each value is rounded on its own, so the right edge can be a pixel off from rounding left plus
// width together.
QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(ToPixels(left), ToPixels(top), ToPixels(width), ToPixels(height));
}

QSize TwipsSize(int width, int height) { return QSize(ToPixels(width), ToPixels(height)); }

QPoint TwipsPoint(int left, int top) { return QPoint(ToPixels(left), ToPixels(top)); }

void InstallFontSubstitutions() {
  // Liberation fonts share Arial's and Times's metrics; DejaVu is the last resort.
  QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "Arial", "DejaVu Sans"});
  QFont::insertSubstitutions("MS Serif", {"Liberation Serif", "Times New Roman", "DejaVu Serif"});
  QFont::insertSubstitutions("Times New Roman", {"Liberation Serif", "DejaVu Serif"});
  QFont::insertSubstitutions("Normande It BT", {"Liberation Serif", "DejaVu Serif"});
  QFont::insertSubstitutions("System", {"Liberation Sans", "DejaVu Sans"});
}

QFont DialogFont(const QString& family, double points, bool bold) {
  QFont font(family);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

void SetBackground(QWidget& widget, const QColor& color) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, color);
  widget.setPalette(palette);
  // Without auto-fill, the palette's Window colour is not painted behind the widget.
  widget.setAutoFillBackground(true);
}

void StyleFrame(QGroupBox& frame) {
  // The selector carries the frame's own object name, so the style does not reach group boxes
  // nested inside it.
  frame.setStyleSheet(
      QStringLiteral(
          "QGroupBox#%1 { border: 1px solid #808080; margin-top: 0.5em; }"
          "QGroupBox#%1::title { subcontrol-origin: margin; left: 8px; padding: 0 2px; }")
          .arg(frame.objectName()));
}

}  // namespace ui

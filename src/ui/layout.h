// What the windows share: layouts in twips (1/1440 inch; at 96 logical dots
// per inch one logical pixel is 15 twips, and Qt's device-pixel ratio does the
// rest), fonts, frames, the grey and the program's title.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include "platform/drawing_surface.h"

class QGroupBox;
class QWidget;

namespace ui {

QRect TwipsRect(int left, int top, int width, int height);
QSize TwipsSize(int width, int height);
QPoint TwipsPoint(int left, int top);

// The classic dialog fonts map to installed fonts of similar size.
void InstallFontSubstitutions();
QFont DialogFont(const QString& family, double points, bool bold = false);

// The title the start-up window and the frame carry.
inline constexpr char kProgramTitle[] = "Sarvendo V1.6 beta";

// The grey of the windows, their labels and their grey picture boxes.
inline constexpr platform::Color kWindowGrey = 0xC0C0C0;

// A frame drawn as a plain etched line on its window's colour, its caption on
// the top line.
void StyleFrame(QGroupBox& frame);

// A filled background; the text keeps the system's window-text colour.
void SetBackground(QWidget& widget, const QColor& color);

}  // namespace ui

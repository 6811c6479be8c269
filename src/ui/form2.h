// The start-up window, shown first and again by About.
#pragma once

#include <QPushButton>
#include <QWidget>

namespace ui {

// Form2's controls, by their names.
struct Form2Controls {
  QPushButton* Command1 = nullptr;
};

class Form2 : public QWidget, private Form2Controls {
  Q_OBJECT

 public:
  explicit Form2(QWidget* parent = nullptr);

  // The window's controls by their names, for the tests and tools that look at
  // the window and act on it as a user would; only the window sets them.
  const Form2Controls& Controls() const { return *this; }

 signals:
  void Continued();
};

}  // namespace ui

// The start-up window, shown first and again by About.
#pragma once

#include <QPushButton>
#include <QWidget>

namespace ui {

class Form2 : public QWidget {
  Q_OBJECT

 public:
  explicit Form2(QWidget* parent = nullptr);

  QPushButton* Command1 = nullptr;

 signals:
  void Continued();
};

}  // namespace ui

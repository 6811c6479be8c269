// The yardstick for the program's start-up time: a bare Qt program that opens
// the same kind of window as the start-up window (a fixed-size top-level
// window on black with a title, a picture-sized box, a credit line and a
// button), and nothing else.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Bare Qt window");
  window.setFixedSize(333, 305);
  window.setStyleSheet("background: black;");
  auto* title = new QLabel("Bare", &window);
  title->setGeometry(16, 8, 297, 25);
  title->setAlignment(Qt::AlignCenter);
  title->setStyleSheet("color: red;");
  auto* picture = new QLabel(&window);
  picture->setGeometry(80, 40, 172, 125);
  auto* credit = new QLabel("A credit line", &window);
  credit->setGeometry(16, 200, 297, 17);
  credit->setStyleSheet("color: rgb(255, 255, 192);");
  auto* button = new QPushButton("Continue", &window);
  button->setGeometry(88, 272, 161, 25);
  window.show();
  return QApplication::exec();
}

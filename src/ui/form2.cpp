#include "ui/form2.h"

#include <QAccessibleWidget>
#include <QLabel>

#include "ui/artwork.h"
#include "ui/layout.h"

namespace ui {

namespace {

// A plain top-level widget would be announced as a "filler"; the start-up
// window is a small dialog with one button.
QAccessibleInterface* StartupWindowAccessible(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget && className == QLatin1String(Form2::staticMetaObject.className()))
    return new QAccessibleWidget(widget, QAccessible::Dialog);
  return nullptr;
}

}  // namespace

Form2::Form2(QWidget* parent) : QWidget(parent, Qt::Window) {
  static const bool kAccessibleAsDialog =
      (QAccessible::installFactory(StartupWindowAccessible), true);
  (void)kAccessibleAsDialog;
  setObjectName("Form2");
  setWindowTitle(kProgramTitle);
  setAccessibleName("Sarvendo start-up");
  setFixedSize(TwipsSize(4995, 4575));
  SetBackground(*this, Qt::black);

  auto* title = new QLabel("Sarvendo", this);
  title->setObjectName("Label1");
  title->setGeometry(TwipsRect(240, 120, 4455, 375));
  title->setAlignment(Qt::AlignCenter);
  title->setFont(DialogFont("Normande It BT", 14.25));
  title->setStyleSheet("color: rgb(255, 0, 0); background: black;");

  auto* picture = new QLabel(this);
  picture->setObjectName("Picture1");
  picture->setAccessibleName("Jupiter's banded disc with a moon");
  const QPixmap image = StartupPicture(devicePixelRatioF());
  picture->setPixmap(image);
  picture->setGeometry(QRect(TwipsPoint(1200, 600), image.deviceIndependentSize().toSize()));

  auto* credit = new QLabel("Sarvendo: Meeus satellite theory, VSOP87 planets", this);
  credit->setObjectName("Label3");
  credit->setGeometry(TwipsRect(240, 3000, 4455, 255));
  credit->setFont(DialogFont("Normande It BT", 8.25));
  credit->setStyleSheet("color: rgb(255, 255, 192); background: black;");

  Command1 = new QPushButton("Continue", this);
  Command1->setObjectName("Command1");
  Command1->setGeometry(TwipsRect(1320, 4080, 2415, 375));
  Command1->setFont(DialogFont("Times New Roman", 11.25, true));
  Command1->setDefault(true);
  connect(Command1, &QPushButton::clicked, this, &Form2::Continued);
}

}  // namespace ui

// Qt's meta-object code for the class, compiled here rather than in a unit of
// its own that would read Qt's headers once more.
#include "moc_form2.cpp"

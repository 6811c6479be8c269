#include "ui/form3.h"

#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>

#include "app/module1.h"
#include "ui/dialog_keys.h"
#include "ui/layout.h"
#include "ui/message_box.h"
#include "ui/settings_access.h"

namespace ui {

namespace {

// A list that shows no current item until the user picks one: an item view
// that gets the keyboard focus makes its first item current, which reads as
// a chosen zone. The arrow keys still start from the top.
class ZoneList : public QListWidget {
 public:
  using QListWidget::QListWidget;

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QListWidget::focusInEvent(event);
    if (selectedItems().isEmpty()) selectionModel()->clearCurrentIndex();
  }
};

}  // namespace

const std::array<TimeZoneEntry, 24>& TimeZoneEntries() {
  // The label's sign is the zone's; the stored offset is the hours to add to
  // local time, so it has the opposite sign.
  static const std::array<TimeZoneEntry, 24> kEntries = {{
      {"GMT-11 : Midway-Islands, Samoa", 11},
      {"GMT-10 : Hawaii", 10},
      {"GMT-9  : Alaska", 9},
      {"GMT-8  : Pacific (USA, Kanada)", 8},
      {"GMT-7  : Mountain (USA, Kanda)", 7},
      {"GMT-6  : Central", 6},
      {"GMT-5  : Bogota, Lima", 5},
      {"GMT-4  : Caracas, La Paz", 4},
      {"GMT-3  : Brasilia", 3},
      {"GMT-2  : Middle Atlantic", 2},
      {"GMT-1  : Azors", 1},
      {"GMT    : London, Casablanca", 0},
      {"GMT+1  : Berlin, Rome, Stockholm", -1},
      {"GMT+2  : Greece, Egypt", -2},
      {"GMT+3  : Moscow", -3},
      {"GMT+4  : Abu Dhabi, Tiflis", -4},
      {"GMT+5  : Islamabad, Karachi", -5},
      {"GMT+6  : Dahka, Almaty", -6},
      {"GMT+7  : Jakarta, Bangkok, Hanoi", -7},
      {"GMT+8  : Peking", -8},
      {"GMT+9  : Tokio, Seoul, Irkutsk", -9},
      {"GMT+10 : Hobarb", -10},
      {"GMT+11 : New Caladonia", -11},
      {"GMT+12 : Fiji-Islands, Marshall-Islands", -12},
  }};
  return kEntries;
}

Form3::Form3(app::Module1& state, const SettingsAccess& settings, MessageSeam& messages,
             QWidget* parent)
    : QWidget(parent), state_(state), settings_(settings), messages_(messages) {
  setObjectName("Form3");
  setWindowTitle("Options...");
  setAccessibleName("Options");
  setFixedSize(TwipsSize(8325, 3195));

  auto* frame = new QGroupBox("Time Zone", this);
  frame->setObjectName("Frame1");
  frame->setGeometry(TwipsRect(240, 240, 6135, 2655));
  StyleFrame(*frame);
  List1 = new ZoneList(frame);
  List1->setObjectName("List1");
  List1->setAccessibleName("Time zone");
  List1->setGeometry(TwipsRect(360, 600, 5175, 1815));
  for (const TimeZoneEntry& entry : TimeZoneEntries()) List1->addItem(entry.Text);
  List1->setCurrentRow(-1);
  List1->clearSelection();

  Command1 = new QPushButton("OK", this);
  Command1->setObjectName("Command1");
  Command1->setGeometry(TwipsRect(6720, 600, 1455, 495));
  Command2 = new QPushButton("Cancel", this);
  Command2->setObjectName("Command2");
  Command2->setGeometry(TwipsRect(6720, 1440, 1455, 495));
  connect(Command1, &QPushButton::clicked, this, &Form3::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &Form3::Command2_Click);
  // A double-click on a zone chooses it; a single click only selects, even
  // where the desktop opens items with one click.
  connect(List1, &QListWidget::itemDoubleClicked, this, &Form3::Command1_Click);
}

void Form3::Command1_Click() {
  // The list holds the zones in table order. With one selection at most, a
  // selected row is the current one; the current row may also be unselected.
  const int row = List1->currentRow();
  if (row >= 0 && List1->item(row)->isSelected()) {
    state_.TimeZoneOffset = TimeZoneEntries()[row].Offset;
  }
  if (const settings::Outcome saved = settings_.Write(state_); !saved) {
    messages_.Show(this, WarningMessage("The time zone could not be saved in the settings file; "
                                        "it applies until the program ends.\n\nCause: " +
                                        QFile::decodeName(settings::Describe(saved).c_str())));
  }
  CloseWindow();
}

void Form3::Command2_Click() { CloseWindow(); }

void Form3::keyPressEvent(QKeyEvent* event) {
  if (!PressDialogButton(*event, *Command1, *Command2)) QWidget::keyPressEvent(event);
}

void Form3::CloseWindow() { CloseFromInside(*this); }

}  // namespace ui

// Qt's meta-object code for the class, compiled here rather than in a unit of
// its own that would read Qt's headers once more.
#include "moc_form3.cpp"

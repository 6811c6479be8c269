#include "ui/jovian.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QValidator>
#include <string>
#include <vector>

#include "app/calculation.h"
#include "presentation/event_texts.h"
#include "presentation/results_text.h"
#include "ui/layout.h"
#include "ui/message_box.h"
#include "ui/q_text.h"
#include "ui/results_display.h"

namespace ui {

namespace {

// Limits what the user types to a number of characters, but never what the
// program writes: after an hour step "1.5" or "-1" must stand whole.
class TypedLengthValidator : public QValidator {
 public:
  TypedLengthValidator(int maxLength, QLineEdit* box) : QValidator(box), max_(maxLength) {
    // The box already holds the edited text while it asks; keep what stood before.
    connect(box, &QLineEdit::textChanged, this,
            [this](const QString& text) { length_ = text.size(); });
  }

  State validate(QString& input, int&) const override {
    return input.size() > max_ && input.size() > length_ ? Invalid : Acceptable;
  }

 private:
  int max_;
  qsizetype length_ = 0;
};

constexpr char kTitle[] = "Position of the 4 Galilean Moons";
constexpr char kNotCalculated[] = "not calculated yet";

// The six date and time boxes, in InputBox order: the text of the instant each
// holds, how many characters a user may type (0: no limit), its name for
// screen readers and the part of the clock "Now!" writes in it.
struct InputBoxRow {
  QLineEdit* JovianControls::*Box;
  const char* Name;
  std::string app::ObservationTexts::*Text;
  int MaxLength;
  const char* AccessibleName;
  const char* NowPattern;
};
constexpr InputBoxRow kInputBoxes[] = {
    {&JovianControls::Text2, "Text2", &app::ObservationTexts::Year, 0, "Year", "yyyy"},
    {&JovianControls::Text5, "Text5", &app::ObservationTexts::Month, 2, "Month", "m"},
    {&JovianControls::Text6, "Text6", &app::ObservationTexts::Day, 2, "Day", "d"},
    {&JovianControls::Text8, "Text8", &app::ObservationTexts::Hour, 2, "Hour", "h"},
    {&JovianControls::Text10, "Text10", &app::ObservationTexts::Minute, 2, "Minute", "n"},
    {&JovianControls::Text12, "Text12", &app::ObservationTexts::Second, 2, "Second", "s"},
};

// The data frame, row by row as the rows are made: a caption, and the label
// that shows one of the result texts, with what a screen reader says for each.
// All in twips; a caption and its value share the top and the height.
struct ResultRow {
  const char* CaptionName;
  const char* Caption;
  int CaptionLeft, CaptionWidth;
  bool CaptionGrey;
  QLabel* JovianControls::*Value;
  const char* ValueName;
  int ValueLeft, ValueWidth;
  int Top;
  std::string presentation::ResultTexts::*Text;
  const char* AccessibleName;  // the caption in full words
  std::string presentation::ResultTexts::*Spoken;
};
constexpr int kResultRowHeight = 255;
using presentation::ResultTexts;
constexpr ResultRow kResultRows[] = {
    {"Label15", "Distance  :", 120, 975, true, &JovianControls::Label11, "Label11", 1200, 975, 2760,
     &ResultTexts::Distance, "Distance", &ResultTexts::Distance},
    {"Label22", "Mag   :", 2400, 735, false, &JovianControls::Label23, "Label23", 3120, 855, 2760,
     &ResultTexts::Magnitude, "Magnitude", &ResultTexts::Magnitude},
    {"Label12", "Light Time:", 120, 975, true, &JovianControls::Label16, "Label16", 1200, 975, 3120,
     &ResultTexts::LightTime, "Light time", &ResultTexts::LightTime},
    {"Label24", "Phase :", 2400, 735, false, &JovianControls::Label25, "Label25", 3120, 855, 3120,
     &ResultTexts::Phase, "Phase angle", &ResultTexts::Phase},
    {"Label10", "System I   :", 120, 975, true, &JovianControls::Label13, "Label13", 1200, 975,
     3480, &ResultTexts::SystemI, "System I", &ResultTexts::SystemI},
    {"Label14", "System II  :", 120, 975, true, &JovianControls::Label17, "Label17", 1200, 975,
     3840, &ResultTexts::SystemII, "System II", &ResultTexts::SystemII},
    {"Label18", "RA           :", 120, 1095, false, &JovianControls::Label19, "Label19", 1200, 1575,
     4200, &ResultTexts::RightAscension, "Right ascension", &ResultTexts::RightAscension},
    {"Label20", "DEC         :", 120, 1095, false, &JovianControls::Label21, "Label21", 1200, 1575,
     4560, &ResultTexts::Declination, "Declination", &ResultTexts::SpokenDeclination},
};

}  // namespace

Jovian::Jovian(app::Module1& state, MessageSeam& messages, presentation::LocalClock clock,
               QWidget* parent)
    : QWidget(parent), state_(state), messages_(messages), clock_(std::move(clock)) {
  setObjectName("Jovian");
  setWindowTitle(kTitle);
  setAccessibleName(windowTitle());
  BuildControls();
  Load();
}

QLabel* Jovian::AddLabel(QWidget* parent, const char* name, const QString& caption, QRect twips,
                         bool grey) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  label->setGeometry(twips);
  label->setFont(font_);
  if (grey) SetBackground(*label, platform::ToQColor(kWindowGrey));
  return label;
}

void Jovian::AddBox(app::InputBox box, QRect twips) {
  const InputBoxRow& row = kInputBoxes[static_cast<int>(box)];
  auto* edit = new QLineEdit(this);
  edit->setObjectName(row.Name);
  edit->setGeometry(twips);
  edit->setFont(font_);
  if (row.MaxLength > 0) edit->setValidator(new TypedLengthValidator(row.MaxLength, edit));
  edit->setAccessibleName(row.AccessibleName);
  // Enter in any box calculates, as in a dialog.
  connect(edit, &QLineEdit::returnPressed, this, &Jovian::Command1_Click);
  this->*row.Box = edit;
}

platform::DrawingSurface* Jovian::AddSurface(QWidget* parent, const char* name, QRect twips,
                                             std::optional<platform::Color> background, bool border,
                                             const QString& accessibleName) {
  auto* surface = new platform::DrawingSurface(parent);
  surface->setObjectName(name);
  surface->setGeometry(twips);
  if (background) surface->SetBackColor(*background);
  surface->SetBorder(border);
  surface->setFont(font_);
  surface->setAccessibleName(accessibleName);
  return surface;
}

QPushButton* Jovian::AddButton(const char* name, const QString& caption, QRect twips) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(name);
  button->setGeometry(twips);
  button->setFont(font_);
  return button;
}

void Jovian::BuildControls() {
  font_ = DialogFont("MS Sans Serif", 8.25, true);
  setFont(font_);
  SetBackground(*this, platform::ToQColor(kWindowGrey));
  // Every control sits inside this area, with the margin the layout leaves.
  setFixedSize(TwipsSize(9765, 5295));

  BuildInstantBoxes();
  BuildCommands();
  BuildMoonStrip();
  BuildDataFrame();
  ConnectCommands();
}

void Jovian::BuildInstantBoxes() {
  using app::InputBox;
  AddLabel(this, "Label2", "Year", TwipsRect(360, 240, 615, 255), true);
  AddLabel(this, "Label3", "Month", TwipsRect(1200, 240, 615, 255), true);
  AddLabel(this, "Label4", "Day", TwipsRect(2040, 240, 495, 255), true);
  AddBox(InputBox::Year, TwipsRect(240, 600, 735, 285));
  AddBox(InputBox::Month, TwipsRect(1200, 600, 375, 285));
  AddBox(InputBox::Day, TwipsRect(2040, 600, 375, 285));
  AddLabel(this, "Label5", "Time", TwipsRect(360, 960, 495, 255), true);
  AddBox(InputBox::Hour, TwipsRect(360, 1320, 375, 285));
  AddLabel(this, "Label6", "h", TwipsRect(840, 1320, 255, 255), true);
  AddBox(InputBox::Minute, TwipsRect(1200, 1320, 375, 285));
  AddLabel(this, "Label7", "m", TwipsRect(1680, 1320, 255, 255), true);
  AddBox(InputBox::Second, TwipsRect(2040, 1320, 375, 285));
  AddLabel(this, "Label8", "s", TwipsRect(2520, 1320, 255, 255), true);
}

void Jovian::BuildCommands() {
  Command1 = AddButton("Command1", "Calculate", TwipsRect(3360, 360, 1575, 495));
  Command3 = AddButton("Command3", "Now!", TwipsRect(3360, 1080, 1575, 495));
  backward = AddButton("backward", "<<", TwipsRect(960, 1920, 735, 375));
  forward = AddButton("forward", ">>", TwipsRect(2520, 1920, 735, 375));
}

void Jovian::BuildMoonStrip() {
  QLabel* title = AddLabel(this, "Label1", kTitle, TwipsRect(120, 2400, 4935, 375), true);
  title->setAlignment(Qt::AlignCenter);
  title->setFont(DialogFont("MS Serif", 12, true));

  Picture1 = AddSurface(this, "Picture1", TwipsRect(120, 2880, 4935, 2295), kWindowGrey, true,
                        "Jupiter and its moons, west on the left");
}

void Jovian::BuildDataFrame() {
  frame1_ = new QGroupBox("Jupiter's Data", this);
  frame1_->setObjectName("Frame1");
  frame1_->setGeometry(TwipsRect(5400, 120, 4215, 5055));
  frame1_->setFont(DialogFont("MS Sans Serif", 12, true));
  StyleFrame(*frame1_);

  // The disc sketch keeps a picture box's default colours.
  Picture2 = AddSurface(frame1_, "Picture2", TwipsRect(840, 480, 2535, 1695), std::nullopt, true,
                        "Jupiter's disc and its polar diameter");
  Picture3 = AddSurface(frame1_, "Picture3", TwipsRect(840, 2280, 2535, 375), kWindowGrey, false,
                        "Jupiter's equatorial diameter");

  for (const ResultRow& row : kResultRows) {
    QLabel* caption = AddLabel(
        frame1_, row.CaptionName, row.Caption,
        TwipsRect(row.CaptionLeft, row.Top, row.CaptionWidth, kResultRowHeight), row.CaptionGrey);
    QLabel* value =
        AddLabel(frame1_, row.ValueName, "",
                 TwipsRect(row.ValueLeft, row.Top, row.ValueWidth, kResultRowHeight), true);
    // A screen reader hears the caption once, as the value's label, in words
    // rather than the padded abbreviation on the screen.
    caption->setAccessibleName(row.AccessibleName);
    caption->setBuddy(value);
    // Left without a name, the empty value would be read as its caption's text.
    value->setAccessibleName(kNotCalculated);
    this->*row.Value = value;
  }
}

void Jovian::ConnectCommands() {
  // Keyboard order: the date, the time, then the commands.
  std::vector<QWidget*> order;
  for (const InputBoxRow& row : kInputBoxes) order.push_back(this->*row.Box);
  order.insert(order.end(), {Command1, Command3, backward, forward});
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

  for (QPushButton* button : {Command1, Command3, backward, forward})
    button->installEventFilter(this);
  connect(Command1, &QPushButton::clicked, this, &Jovian::Command1_Click);
  connect(Command3, &QPushButton::clicked, this, &Jovian::Command3_Click);
  connect(backward, &QPushButton::clicked, this, &Jovian::backward_Click);
  connect(forward, &QPushButton::clicked, this, &Jovian::forward_Click);
}

bool Jovian::eventFilter(QObject* watched, QEvent* event) {
  // Enter presses the focused button, as it does in a dialog.
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    auto* button = qobject_cast<QPushButton*>(watched);
    if (button && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
      button->click();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void Jovian::Load() { FillInputBoxesWithNow(); }

void Jovian::FillInputBoxesWithNow() {
  for (const InputBoxRow& row : kInputBoxes) {
    (this->*row.Box)->setText(Q(presentation::FormatNow(row.NowPattern, clock_)));
  }
}

void Jovian::ClearPictures() {
  for (platform::DrawingSurface* picture : {Picture1, Picture2, Picture3}) {
    picture->Clear();
    picture->setAccessibleDescription({});
  }
}

void Jovian::ShowMoonStrip(const classic::MoonPositions& moons) {
  DrawMoonStrip(*Picture1, moons);
  // A screen reader cannot see the picture: it reads the same in words.
  Picture1->setAccessibleDescription(Q(presentation::MoonStripDescription(moons)));
}

app::ObservationTexts Jovian::ReadTexts() const {
  app::ObservationTexts texts;
  for (const InputBoxRow& row : kInputBoxes)
    texts.*row.Text = (this->*row.Box)->text().toStdString();
  return texts;
}

void Jovian::WriteTexts(const app::ObservationTexts& texts) {
  for (const InputBoxRow& row : kInputBoxes) {
    QLineEdit* box = this->*row.Box;
    const QString value = Q(texts.*row.Text);
    if (box->text() != value) box->setText(value);
  }
}

void Jovian::ShowRejection(const app::Rejection<app::InputBox>& rejection) {
  messages_.Show(this, WarningMessage(Q(rejection.Message)));
  (this->*kInputBoxes[static_cast<int>(rejection.Field)].Box)->setFocus();
}

void Jovian::Command1_Click() {
  ClearPictures();
  ShowCalculation(app::Calculate(ReadTexts(), state_));
}

void Jovian::ShowCalculation(const app::CalculationResult& result) {
  if (!result.Instant.Accepted()) {
    ShowRejection(*result.Instant.Rejected);
    return;
  }
  const ResultTexts texts = presentation::MakeResultTexts(result.Data, result.Sky.Place);
  ShowMoonStrip(result.Moons);
  DrawDiscSketch(*Picture2, *Picture3, texts.EquatorialDiameter, texts.PolarDiameter);
  Picture2->setAccessibleDescription(
      Q(presentation::SpokenDiameter("Polar diameter", texts.PolarDiameter)));
  Picture3->setAccessibleDescription(
      Q(presentation::SpokenDiameter("Equatorial diameter", texts.EquatorialDiameter)));
  for (const ResultRow& row : kResultRows) {
    (this->*row.Value)->setText(Q(texts.*row.Text));
    (this->*row.Value)->setAccessibleName(Q(presentation::SpokenText(texts.*row.Spoken)));
  }
  emit Calculated();
}

void Jovian::ShowInstant(ephemeris::JulianDayUt julianDayUt, bool bringForward) {
  const app::InstantCalculation calculation = app::CalculateAt(julianDayUt, state_);
  WriteTexts(calculation.Texts);
  ClearPictures();
  ShowCalculation(calculation.Result);
  if (!bringForward) return;
  // In front of the other windows, where the result can be read.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub->mdiArea()) {
    sub->mdiArea()->setActiveSubWindow(sub);
    sub->raise();
  }
  Command1->setFocus();
}

void Jovian::Command3_Click() { FillInputBoxesWithNow(); }

void Jovian::backward_Click() { Step(app::StepDirection::Backward); }

void Jovian::forward_Click() { Step(app::StepDirection::Forward); }

void Jovian::Step(app::StepDirection direction) {
  Picture1->Clear();
  Picture1->setAccessibleDescription({});
  const app::HourStep step = app::StepHour(ReadTexts(), direction, state_);
  if (!step.Instant.Accepted()) {
    ShowRejection(*step.Instant.Rejected);
    return;
  }
  WriteTexts(step.Texts);
  ShowMoonStrip(step.Moons);
  emit Stepped();
}

}  // namespace ui

// Qt's meta-object code for the class, compiled here rather than in a unit of
// its own that would read Qt's headers once more.
#include "moc_jovian.cpp"

#include "ui/jovian.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QValidator>

#include "astro/calculation.h"
#include "ui/layout.h"
#include "ui/results_display.h"
#include "ui/results_text.h"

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

QString Q(const std::string& text) { return QString::fromStdString(text); }

constexpr platform::Color kGreyColor = 0xC0C0C0;

}  // namespace

Jovian::Jovian(astro::Module1& state, MessageSeam& messages, platform::LocalClock clock,
               QWidget* parent)
    : QWidget(parent), state_(state), messages_(messages), clock_(std::move(clock)) {
  setObjectName("Jovian");
  setWindowTitle("Position of the 4 Galilean Moons");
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
  if (grey) SetBackground(*label, kLightGrey);
  return label;
}

QLineEdit* Jovian::AddBox(const char* name, QRect twips, int maxLength) {
  auto* box = new QLineEdit(this);
  box->setObjectName(name);
  box->setGeometry(twips);
  box->setFont(font_);
  if (maxLength > 0) box->setValidator(new TypedLengthValidator(maxLength, box));
  // Enter in any box calculates, as in a dialog.
  connect(box, &QLineEdit::returnPressed, this, &Jovian::Command1_Click);
  return box;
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
  SetBackground(*this, kLightGrey);
  // Every control sits inside this area, with the margin the layout leaves.
  setFixedSize(TwipsSize(9765, 5295));

  AddLabel(this, "Label2", "Year", TwipsRect(360, 240, 615, 255), true);
  AddLabel(this, "Label3", "Month", TwipsRect(1200, 240, 615, 255), true);
  AddLabel(this, "Label4", "Day", TwipsRect(2040, 240, 495, 255), true);
  Text2 = AddBox("Text2", TwipsRect(240, 600, 735, 285), 0);
  Text5 = AddBox("Text5", TwipsRect(1200, 600, 375, 285), 2);
  Text6 = AddBox("Text6", TwipsRect(2040, 600, 375, 285), 2);
  Text2->setAccessibleName("Year");
  Text5->setAccessibleName("Month");
  Text6->setAccessibleName("Day");
  AddLabel(this, "Label5", "Time", TwipsRect(360, 960, 495, 255), true);
  Text8 = AddBox("Text8", TwipsRect(360, 1320, 375, 285), 2);
  AddLabel(this, "Label6", "h", TwipsRect(840, 1320, 255, 255), true);
  Text10 = AddBox("Text10", TwipsRect(1200, 1320, 375, 285), 2);
  AddLabel(this, "Label7", "m", TwipsRect(1680, 1320, 255, 255), true);
  Text12 = AddBox("Text12", TwipsRect(2040, 1320, 375, 285), 2);
  Text8->setAccessibleName("Hour");
  Text10->setAccessibleName("Minute");
  Text12->setAccessibleName("Second");
  AddLabel(this, "Label8", "s", TwipsRect(2520, 1320, 255, 255), true);
  Command1 = AddButton("Command1", "Calculate", TwipsRect(3360, 360, 1575, 495));
  Command3 = AddButton("Command3", "Now!", TwipsRect(3360, 1080, 1575, 495));
  backward = AddButton("backward", "<<", TwipsRect(960, 1920, 735, 375));
  forward = AddButton("forward", ">>", TwipsRect(2520, 1920, 735, 375));

  QLabel* title = AddLabel(this, "Label1", "Position of the 4 Galilean Moons",
                           TwipsRect(120, 2400, 4935, 375), true);
  title->setAlignment(Qt::AlignCenter);
  title->setFont(DialogFont("MS Serif", 12, true));

  Picture1 = AddSurface(this, "Picture1", TwipsRect(120, 2880, 4935, 2295), kGreyColor, true,
                        "Jupiter and its moons, west on the left");

  frame1_ = new QGroupBox("Jupiter's Data", this);
  frame1_->setObjectName("Frame1");
  frame1_->setGeometry(TwipsRect(5400, 120, 4215, 5055));
  frame1_->setFont(DialogFont("MS Sans Serif", 12, true));
  StyleFrame(*frame1_);

  // The disc sketch keeps a picture box's default colours.
  Picture2 = AddSurface(frame1_, "Picture2", TwipsRect(840, 480, 2535, 1695), std::nullopt, true,
                        "Jupiter's disc and its polar diameter");
  Picture3 = AddSurface(frame1_, "Picture3", TwipsRect(840, 2280, 2535, 375), kGreyColor, false,
                        "Jupiter's equatorial diameter");

  AddLabel(frame1_, "Label15", "Distance  :", TwipsRect(120, 2760, 975, 255), true);
  Label11 = AddLabel(frame1_, "Label11", "", TwipsRect(1200, 2760, 975, 255), true);
  AddLabel(frame1_, "Label22", "Mag   :", TwipsRect(2400, 2760, 735, 255), false);
  Label23 = AddLabel(frame1_, "Label23", "", TwipsRect(3120, 2760, 855, 255), true);
  AddLabel(frame1_, "Label12", "Light Time:", TwipsRect(120, 3120, 975, 255), true);
  Label16 = AddLabel(frame1_, "Label16", "", TwipsRect(1200, 3120, 975, 255), true);
  AddLabel(frame1_, "Label24", "Phase :", TwipsRect(2400, 3120, 735, 255), false);
  Label25 = AddLabel(frame1_, "Label25", "", TwipsRect(3120, 3120, 855, 255), true);
  AddLabel(frame1_, "Label10", "System I   :", TwipsRect(120, 3480, 975, 255), true);
  Label13 = AddLabel(frame1_, "Label13", "", TwipsRect(1200, 3480, 975, 255), true);
  AddLabel(frame1_, "Label14", "System II  :", TwipsRect(120, 3840, 975, 255), true);
  Label17 = AddLabel(frame1_, "Label17", "", TwipsRect(1200, 3840, 975, 255), true);
  AddLabel(frame1_, "Label18", "RA           :", TwipsRect(120, 4200, 1095, 255), false);
  Label19 = AddLabel(frame1_, "Label19", "", TwipsRect(1200, 4200, 1575, 255), true);
  AddLabel(frame1_, "Label20", "DEC         :", TwipsRect(120, 4560, 1095, 255), false);
  Label21 = AddLabel(frame1_, "Label21", "", TwipsRect(1200, 4560, 1575, 255), true);
  for (const auto& [label, name] : SpokenLabels()) label->setAccessibleName(name);

  // Keyboard order: the date, the time, then the commands.
  setTabOrder(Text2, Text5);
  setTabOrder(Text5, Text6);
  setTabOrder(Text6, Text8);
  setTabOrder(Text8, Text10);
  setTabOrder(Text10, Text12);
  setTabOrder(Text12, Command1);
  setTabOrder(Command1, Command3);
  setTabOrder(Command3, backward);
  setTabOrder(backward, forward);

  for (QPushButton* button : {Command1, Command3, backward, forward})
    button->installEventFilter(this);
  connect(Command1, &QPushButton::clicked, this, &Jovian::Command1_Click);
  connect(Command3, &QPushButton::clicked, this, &Jovian::Command3_Click);
  connect(backward, &QPushButton::clicked, this, &Jovian::backward_Click);
  connect(forward, &QPushButton::clicked, this, &Jovian::forward_Click);
}

std::array<std::pair<QLabel*, const char*>, 8> Jovian::SpokenLabels() const {
  return {{{Label11, "Distance"},
           {Label16, "Light time"},
           {Label13, "System I"},
           {Label17, "System II"},
           {Label19, "Right ascension"},
           {Label21, "Declination"},
           {Label23, "Magnitude"},
           {Label25, "Phase angle"}}};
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

void Jovian::Load() {
  Picture1->SetScale(0, 0, 80, 4);
  Picture2->SetScale(0, 0, 10, 6);
  Picture3->SetScale(0, 0, 10, 3);
  FillInputBoxesWithNow();
}

void Jovian::FillInputBoxesWithNow() {
  Text2->setText(Q(platform::FormatNow("yyyy", clock_)));
  Text5->setText(Q(platform::FormatNow("m", clock_)));
  Text6->setText(Q(platform::FormatNow("d", clock_)));
  Text8->setText(Q(platform::FormatNow("h", clock_)));
  Text10->setText(Q(platform::FormatNow("n", clock_)));
  Text12->setText(Q(platform::FormatNow("s", clock_)));
}

void Jovian::ClearPictures() {
  for (platform::DrawingSurface* picture : {Picture1, Picture2, Picture3}) {
    picture->Clear();
    picture->setAccessibleDescription({});
  }
}

void Jovian::ShowMoonStrip(const astro::MoonPositions& moons) {
  DrawMoonStrip(*Picture1, moons);
  // A screen reader cannot see the picture: it reads the same in words.
  Picture1->setAccessibleDescription(Q(MoonStripDescription(moons)));
}

astro::ObservationTexts Jovian::ReadTexts() const {
  return {Text2->text().toStdString(), Text5->text().toStdString(),  Text6->text().toStdString(),
          Text8->text().toStdString(), Text10->text().toStdString(), Text12->text().toStdString()};
}

void Jovian::WriteTexts(const astro::ObservationTexts& texts) {
  const std::pair<QLineEdit*, const std::string*> boxes[] = {
      {Text2, &texts.Year}, {Text5, &texts.Month},   {Text6, &texts.Day},
      {Text8, &texts.Hour}, {Text10, &texts.Minute}, {Text12, &texts.Second}};
  for (const auto& [box, text] : boxes) {
    const QString value = Q(*text);
    if (box->text() != value) box->setText(value);
  }
}

void Jovian::ShowRejection(const astro::Rejection& rejection) {
  messages_.Show(this, WarningMessage(Q(rejection.Message)));
  QLineEdit* const boxes[] = {Text2, Text5, Text6, Text8, Text10, Text12};
  boxes[static_cast<int>(rejection.Box)]->setFocus();
}

void Jovian::Command1_Click() {
  ClearPictures();
  const astro::CalculationResult result = astro::Calculate(ReadTexts(), state_);
  if (!result.Instant.Accepted()) {
    ShowRejection(*result.Instant.Rejected);
    return;
  }
  ShowMoonStrip(result.Moons);
  const ResultTexts texts = MakeResultTexts(result.Data, result.Place);
  DrawDiscSketch(*Picture2, *Picture3, texts.EquatorialDiameter, texts.PolarDiameter);
  Picture2->setAccessibleDescription(Q(SpokenDiameter("Polar diameter", texts.PolarDiameter)));
  Picture3->setAccessibleDescription(
      Q(SpokenDiameter("Equatorial diameter", texts.EquatorialDiameter)));
  Label13->setText(Q(texts.SystemI));
  Label17->setText(Q(texts.SystemII));
  Label11->setText(Q(texts.Distance));
  Label16->setText(Q(texts.LightTime));
  Label19->setText(Q(texts.RightAscension));
  Label21->setText(Q(texts.Declination));
  Label23->setText(Q(texts.Magnitude));
  Label25->setText(Q(texts.Phase));
  // A screen reader reads a label's name, so the name carries the value too.
  for (const auto& [label, caption] : SpokenLabels())
    label->setAccessibleName(Q(SpokenValue(caption, label->text().toStdString())));
}

void Jovian::Command3_Click() { FillInputBoxesWithNow(); }

void Jovian::backward_Click() { Step(StepDirection::Backward); }

void Jovian::forward_Click() { Step(StepDirection::Forward); }

void Jovian::Step(StepDirection direction) {
  Picture1->Clear();
  Picture1->setAccessibleDescription({});
  astro::ObservationTexts texts = ReadTexts();
  const astro::InstantResult instant =
      astro::TakeObservationInstant(texts, state_.TimeZoneOffset, state_.LastCalculation);
  if (!instant.Accepted()) {
    ShowRejection(*instant.Rejected);
    return;
  }
  StepBoxes(texts, direction);
  WriteTexts(texts);
  const double seriesJulianDay = direction == StepDirection::Forward
                                     ? instant.JulianDay + kOneHourInDays
                                     : instant.JulianDay - kOneHourInDays;
  state_.LastCalculation.SeriesJulianDay = seriesJulianDay;
  ShowMoonStrip(astro::ComputeMoonPositions(seriesJulianDay).Positions);
}

}  // namespace ui

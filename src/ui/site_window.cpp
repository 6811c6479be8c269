/*
 * Builds the observing site window at fixed twip positions and fills it from the shared state's
 * site and Red Spot. On OK, app's checks turn the field texts into a site entry. A rejection warns
 * and puts the focus and a selection on its field. An accepted entry may first ask whether to go
 * on without a site; it then goes into the shared state, SiteChanged is emitted, and only then is
 * site.ini written, so a failed save keeps the window open. A validator on the name field lets
 * typing stop at the limit but reports a longer paste or drop.
 */
#include "ui/site_window.h"

#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QValidator>
#include <cmath>
#include <functional>

#include "app/module1.h"
#include "ephemeris/time_zone.h"
#include "settings/site_text.h"
#include "ui/dialog_keys.h"
#include "ui/layout.h"
#include "ui/message_box.h"
#include "ui/q_text.h"
#include "ui/settings_access.h"

namespace ui {

namespace {

// Each field's caption and box share a row: the caption on the left, the box
// from here on; all in twips.
constexpr int kCaptionLeft = 240;
constexpr int kCaptionWidth = 2655;
// The caption ends at 240 + 2655 = 2895 twips, so the box starts 45 twips to its right.
constexpr int kBoxLeft = 2940;
// AddField draws a box 30 twips above its row and 60 twips taller, so 285 becomes 345, centred on
// the caption.
constexpr int kRowHeight = 285;

constexpr char kRedSpotNote[] =
    "Jupiter's, not the site's: kept and used with or without a site. The spot drifts by tens "
    "of degrees a year, so there is no default: take the current longitude from JUPOS or the "
    "Jupiter sections of the BAA or ALPO.";

// Counts code points, so a character outside the Basic Multilingual Plane counts once though
// QString::size counts it twice.
std::size_t Characters(const QString& text) {
  return static_cast<std::size_t>(text.toUcs4().size());
}

// One character typed at the end or in the middle of `before`.
bool OneCharacterTyped(const QString& before, const QString& after) {
  const qsizetype added = after.size() - before.size();  // 1, or 2 for a surrogate pair
  // The UTF-16 growth alone is not enough: two ordinary characters also add 2, and the code point
  // count rules that out.
  if (added < 1 || added > 2 || Characters(after) != Characters(before) + 1) return false;
  // Skips the shared prefix; a character typed at the end leaves `at` at before's end, where both
  // tails are empty.
  qsizetype at = 0;
  while (at < before.size() && before[at] == after[at]) ++at;
  // Example: "Berln" to "Berlin" stops at 4, and the "n" after the insert matches before's "n", so
  // true; "xy" pasted over the "b" of "abc" gives "axyc", and "yc" against "bc" makes it false.
  return after.mid(at + added) == before.mid(at);
}

}  // namespace

// The name field stops at its limit as a user types; a longer name pasted or
// dropped is not cut silently: the field says so. (Qt's maxLength would cut
// a paste at the limit, mid-word, without a word.)
class SiteNameLimit : public QValidator {
 public:
  SiteNameLimit(QLineEdit& box, std::function<void(QString)> tooLong)
      : QValidator(&box), tooLong_(std::move(tooLong)) {
    // last_ follows every change the field accepts, setText included, so validate compares an edit
    // with the text held before it.
    connect(&box, &QLineEdit::textChanged, this, [this](const QString& text) { last_ = text; });
  }

  // Within the limit anything passes. Over it, Invalid makes the field refuse the edit. A single
  // typed character is refused quietly; anything else is also passed to tooLong_, whole.
  State validate(QString& text, int&) const override {
    if (Characters(text) <= settings::kLongestSiteName) return Acceptable;
    // The text is captured by value: the reference given to validate is gone when the queued call
    // runs.
    if (!OneCharacterTyped(last_, text)) {
      // Told once the field has undone the edit, not inside it.
      QMetaObject::invokeMethod(
          parent(), [tell = tooLong_, text] { tell(text); }, Qt::QueuedConnection);
    }
    return Invalid;
  }

 private:
  std::function<void(QString)> tooLong_;
  QString last_;
};

// Built on the first call and shared afterwards; ShowTexts and ReadTexts map between a list index
// and degrees through this array, so its order is the list's.
const std::array<SunLimitEntry, 4>& SunLimitEntries() {
  static const std::array<SunLimitEntry, 4> kEntries = {{
      {"0.8\u00B0 (sunset)", 0.8},
      {"6\u00B0 (civil twilight)", 6},
      {"12\u00B0 (nautical twilight)", 12},
      {"18\u00B0 (astronomical twilight)", 18},
  }};
  return kEntries;
}

// The state, settings and messages references are kept, not copied, so they must outlive the
// window.
SiteWindow::SiteWindow(app::Module1& state, const SettingsAccess& settings, MessageSeam& messages,
                       QWidget* parent)
    : QWidget(parent), state_(state), settings_(settings), messages_(messages) {
  setObjectName("SiteWindow");
  setWindowTitle("Observing Site");
  setAccessibleName(windowTitle());
  setFixedSize(TwipsSize(8325, 7485));

  auto* place = new QGroupBox("Place", this);
  place->setObjectName("Frame1");
  place->setGeometry(TwipsRect(240, 240, 6135, 2595));
  StyleFrame(*place);
  SiteName = AddField(place, "SiteName", "&Place name:", "Name of the site",
                      "Up to 40 characters, or none", 360, 3000);
  // The validator takes the field as its parent, so the field deletes it; its callback reaches
  // NameTooLong through this window.
  SiteName->setValidator(
      new SiteNameLimit(*SiteName, [this](const QString& pasted) { NameTooLong(pasted); }));
  Latitude = AddField(place, "Latitude", "&Latitude:", "Latitude in degrees, north positive",
                      "52.52 or 52 31 12 N", 780, 2055);
  Longitude = AddField(place, "Longitude", "Lon&gitude:", "Longitude in degrees, east positive",
                       "13.4 or 13 24 0 E", 1200, 2055);
  Height = AddField(place, "Height", "&Height (metres):", "Height above sea level in metres",
                    "0 if empty", 1620, 1215);
  auto* zoneCaption = new QLabel("Time &zone:", place);
  zoneCaption->setGeometry(TwipsRect(kCaptionLeft, 2040, kCaptionWidth, kRowHeight));
  Zone = new QComboBox(place);
  Zone->setObjectName("Zone");
  Zone->setGeometry(TwipsRect(kBoxLeft, 2010, 3000, 345));
  // Editable with NoInsert: a typed name is read back as the current text but never added to the
  // list.
  Zone->setEditable(true);
  Zone->setInsertPolicy(QComboBox::NoInsert);
  Zone->addItem(QString());  // none: the zone chosen in Options
  for (const std::string& name : ephemeris::TimeZone::Names()) Zone->addItem(Q(name));
  // Typing "sydney" finds Australia/Sydney.
  Zone->completer()->setFilterMode(Qt::MatchContains);
  Zone->completer()->setCaseSensitivity(Qt::CaseInsensitive);
  Zone->completer()->setCompletionMode(QCompleter::PopupCompletion);
  Zone->lineEdit()->setPlaceholderText("Europe/Berlin; empty: Options");
  constexpr char kZoneHint[] =
      "The site's time zone, with its summer time; empty for the zone chosen in Options";
  Zone->setToolTip(kZoneHint);
  Zone->setAccessibleName("Time zone of the site");
  Zone->setAccessibleDescription(kZoneHint);
  zoneCaption->setBuddy(Zone);

  auto* seen = new QGroupBox("What can be seen", this);
  seen->setObjectName("Frame2");
  seen->setGeometry(TwipsRect(240, 3000, 6135, 1335));
  StyleFrame(*seen);
  MinAltitude = AddField(seen, "MinAltitude",
                         "&Jupiter at least (\u00B0 up):", "Jupiter's least altitude in degrees",
                         "0 to 90; 10 by default", 360, 855);
  auto* sunCaption = new QLabel("Sun &below the horizon:", seen);
  sunCaption->setGeometry(TwipsRect(kCaptionLeft, 780, kCaptionWidth, kRowHeight));
  SunBelow = new QComboBox(seen);
  SunBelow->setObjectName("SunBelow");
  SunBelow->setGeometry(TwipsRect(kBoxLeft, 750, 3000, 345));
  // Added in SunLimitEntries order, so an index here is an index into that array.
  for (const SunLimitEntry& entry : SunLimitEntries()) SunBelow->addItem(entry.Text);
  SunBelow->setAccessibleName("Sun below the horizon, degrees of its centre");
  sunCaption->setBuddy(SunBelow);

  auto* spot = new QGroupBox("Great Red Spot (with or without a site)", this);
  spot->setObjectName("Frame3");
  spot->setGeometry(TwipsRect(240, 4500, 6135, 2745));
  StyleFrame(*spot);
  RedSpotLongitude = AddField(spot, "RedSpotLongitude", "System &II longitude (\u00B0):",
                              "Red Spot's System II longitude in degrees", "0 to 360", 360, 1215);
  RedSpotNote = new QLabel(kRedSpotNote, spot);
  RedSpotNote->setObjectName("RedSpotNote");
  RedSpotNote->setWordWrap(true);
  RedSpotNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  RedSpotNote->setGeometry(TwipsRect(kCaptionLeft, 720, 5655, 1020));
  RedSpotLongitude->setAccessibleDescription(
      "System II degrees from 0 to 360, or empty for none; kept with or without a site");
  RedSpotDate = AddField(spot, "RedSpotDate", "Measu&red on:", "Date of the Red Spot's longitude",
                         "YYYY-MM-DD", 1800, 1455);
  RedSpotDrift = AddField(spot, "RedSpotDrift",
                          "&Drift (\u00B0 per 30 days):", "Red Spot's drift in degrees per 30 days",
                          "-10 to 10; 0 by default", 2220, 855);

  Command1 = new QPushButton("OK", this);
  Command1->setObjectName("Command1");
  Command1->setGeometry(TwipsRect(6720, 600, 1455, 495));
  Command2 = new QPushButton("Cancel", this);
  Command2->setObjectName("Command2");
  Command2->setGeometry(TwipsRect(6720, 1440, 1455, 495));
  connect(Command1, &QPushButton::clicked, this, &SiteWindow::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &SiteWindow::Command2_Click);

  // Keyboard order: the fields top to bottom, then OK and Cancel. The
  // captions' Alt letters keep clear of the menu bar's (M, E, O, S, A, Q).
  QWidget* const order[] = {SiteName,    Latitude,     Longitude, Height,
                            Zone,        MinAltitude,  SunBelow,  RedSpotLongitude,
                            RedSpotDate, RedSpotDrift, Command1,  Command2};
  // Each call links one control to the next: 12 controls give 11 links.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
  setFocusProxy(SiteName);

  // Last, once every control exists, because ShowTexts writes to all of them.
  ShowTexts(app::SiteEntryTexts(state_.Site, state_.RedSpot));
}

// Adds a caption and a line edit on the row at `top` twips and returns the box, which the frame
// owns. The caption is the box's buddy, so its & letter focuses the box.
QLineEdit* SiteWindow::AddField(QWidget* frame, const char* name, const char* caption,
                                const char* spoken, const char* hint, int top, int width) {
  auto* label = new QLabel(caption, frame);
  label->setGeometry(TwipsRect(kCaptionLeft, top, kCaptionWidth, kRowHeight));
  auto* box = new QLineEdit(frame);
  box->setObjectName(name);
  box->setGeometry(TwipsRect(kBoxLeft, top - 30, width, kRowHeight + 60));
  box->setPlaceholderText(hint);
  box->setToolTip(hint);
  // A screen reader says what the field is and what it takes.
  box->setAccessibleName(spoken);
  box->setAccessibleDescription(hint);
  label->setBuddy(box);
  return box;
}

// Maps the field a rejection names to the control that holds it; the final nullptr is reached only
// for a value none of the cases name.
QWidget* SiteWindow::FieldControl(app::SiteField field) const {
  switch (field) {
    case app::SiteField::Name:
      return SiteName;
    case app::SiteField::Latitude:
      return Latitude;
    case app::SiteField::Longitude:
      return Longitude;
    case app::SiteField::Height:
      return Height;
    case app::SiteField::Zone:
      return Zone;
    case app::SiteField::MinAltitude:
      return MinAltitude;
    case app::SiteField::SunBelow:
      return SunBelow;
    case app::SiteField::RedSpotLongitude:
      return RedSpotLongitude;
    case app::SiteField::RedSpotDate:
      return RedSpotDate;
    case app::SiteField::RedSpotDrift:
      return RedSpotDrift;
  }
  return nullptr;
}

void SiteWindow::ShowTexts(const app::SiteTexts& texts) {
  SiteName->setText(Q(texts.Name));
  Latitude->setText(Q(texts.Latitude));
  Longitude->setText(Q(texts.Longitude));
  Height->setText(Q(texts.Height));
  Zone->setCurrentText(Q(texts.Zone));
  MinAltitude->setText(Q(texts.MinAltitude));
  const auto& limits = SunLimitEntries();
  // The entry is chosen by value within 1e-9 of its degrees; a value matching none, such as 10,
  // leaves the list's current entry as it was.
  for (std::size_t i = 0; i < limits.size(); ++i) {
    if (std::abs(limits[i].Degrees - texts.SunBelow) < 1e-9)
      SunBelow->setCurrentIndex(static_cast<int>(i));
  }
  RedSpotLongitude->setText(Q(texts.RedSpotLongitude));
  RedSpotDate->setText(Q(texts.RedSpotDate));
  RedSpotDrift->setText(Q(texts.RedSpotDrift));
}

app::SiteTexts SiteWindow::ReadTexts() const {
  app::SiteTexts texts;
  texts.Name = SiteName->text().toStdString();
  texts.Latitude = Latitude->text().toStdString();
  texts.Longitude = Longitude->text().toStdString();
  texts.Height = Height->text().toStdString();
  texts.Zone = Zone->currentText().toStdString();
  texts.MinAltitude = MinAltitude->text().toStdString();
  // The index is -1 when nothing is chosen; the default limit from settings is used then.
  const int row = SunBelow->currentIndex();
  texts.SunBelow = row >= 0 ? SunLimitEntries()[static_cast<std::size_t>(row)].Degrees
                            : settings::kDefaultSunBelow;
  texts.RedSpotLongitude = RedSpotLongitude->text().toStdString();
  texts.RedSpotDate = RedSpotDate->text().toStdString();
  texts.RedSpotDrift = RedSpotDrift->text().toStdString();
  return texts;
}

// Runs from the validator's queued call, after the field has refused the long text. NoticeLongName
// decides what to keep and what to say; with no notice the field keeps its earlier text.
void SiteWindow::NameTooLong(const QString& pasted) {
  const auto notice = app::NoticeLongName(pasted.toStdString());
  if (!notice) return;
  SiteName->setText(Q(notice->Kept));
  messages_.Show(this, WarningMessage(Q(notice->Message)));
  SiteName->setFocus();
}

void SiteWindow::Command1_Click() {
  const app::SiteTexts texts = ReadTexts();
  const app::SiteEntry entry = app::TakeSiteEntry(texts);
  if (!entry.Accepted()) {
    messages_.Show(this, WarningMessage(Q(entry.Rejected->Message)));
    // The rejected field gets the focus with its whole text selected, ready to be typed over; the
    // editable Zone list selects through its line edit.
    QWidget* control = FieldControl(entry.Rejected->Field);
    control->setFocus();
    if (auto* box = qobject_cast<QLineEdit*>(control)) box->selectAll();
    if (auto* list = qobject_cast<QComboBox*>(control); list && list->isEditable())
      list->lineEdit()->selectAll();
    return;
  }
  // Asks only when NoSiteQuestion returns text; any answer but Yes leaves the window open with the
  // focus on Latitude.
  if (const std::string question = app::NoSiteQuestion(texts, entry, state_.RedSpot);
      !question.empty()) {
    Message ask{Q(question), "No site", MessageIcon::Question, MessageButtons::YesNo,
                MessageAnswer::No};
    if (messages_.Show(this, ask) != MessageAnswer::Yes) {
      Latitude->setFocus();
      return;
    }
  }
  settings::SiteFileContents contents = entry.Contents();
  contents.View = state_.TelescopeView;  // the Telescope View window's, kept
  // The state changes and SiteChanged is emitted before the save, so a failed save still leaves
  // the new site in use.
  state_.Site = contents.Site;
  state_.RedSpot = contents.RedSpot;
  emit SiteChanged();
  if (const settings::Outcome saved = settings_.WriteSite(contents); !saved) {
    // Open still, so that OK can try again once the cause is mended.
    messages_.Show(this, WarningMessage("The site could not be saved in site.ini; it applies "
                                        "until the program ends.\n\nCause: " +
                                        QFile::decodeName(settings::Describe(saved).c_str())));
    return;
  }
  CloseWindow();
}

void SiteWindow::Command2_Click() { CloseWindow(); }

// PressDialogButton decides which keys press OK or Cancel; any other key gets QWidget's own
// handling.
void SiteWindow::keyPressEvent(QKeyEvent* event) {
  if (!PressDialogButton(*event, *Command1, *Command2)) QWidget::keyPressEvent(event);
}

void SiteWindow::CloseWindow() { CloseFromInside(*this); }

}  // namespace ui

// Qt's meta-object code for the class, compiled here rather than in a unit of
// its own that would read Qt's headers once more.
#include "moc_site_window.cpp"

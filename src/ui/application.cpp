#include "ui/application.h"

#include <QEvent>
#include <QFile>
#include <QStringList>
#include <QTimer>
#include <QWindow>

#include "app/site_entry.h"
#include "presentation/settings_texts.h"
#include "ui/form2.h"
#include "ui/mdi_form1.h"

namespace ui {

namespace {

// Runs an action once, on the event loop's next turn after a window is first
// exposed: only then has the window manager placed it, so a dialog opened
// with it as parent is centred over it rather than at the screen's corner.
class AfterExposed : public QObject {
 public:
  AfterExposed(QWindow* window, std::function<void()> action)
      : QObject(window), window_(window), action_(std::move(action)) {
    if (window_->isExposed()) {
      Defer();
    } else {
      window_->installEventFilter(this);
    }
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Expose && window_->isExposed()) {
      window_->removeEventFilter(this);
      Defer();
    }
    return false;
  }

 private:
  void Defer() {
    QTimer::singleShot(0, this, [this] {
      const std::function<void()> action = std::move(action_);
      deleteLater();
      action();
    });
  }

  QWindow* window_;
  std::function<void()> action_;
};

}  // namespace

void DropUnusableScaleFactor() {
  bool number = false;
  const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&number);
  // Outside this range Qt lays the windows out 3 px or 32767 px wide, off the
  // screen and deaf to Quit; a negative factor crashes its widgets.
  if (number && !(factor >= kSmallestScaleFactor && factor <= kLargestScaleFactor))
    qunsetenv("QT_SCALE_FACTOR");
}

Application::Application(SettingsAccess settings, MessageSeam& messages,
                         presentation::LocalClock clock, std::function<void()> endProgram)
    : settings_(std::move(settings)),
      messages_(messages),
      clock_(std::move(clock)),
      endProgram_(std::move(endProgram)) {}

Application::~Application() { delete startup_; }

void Application::Start() {
  const settings::ReadOutcome read = settings_.Read(state_);
  ShowStartup();
  QStringList warnings;
  if (!read.Known()) warnings << UnknownTimeZoneText(read);
  if (const QString site = SiteWarningText(settings_.ReadSite(state_)); !site.isEmpty())
    warnings << site;
  if (warnings.isEmpty()) return;
  // One after the other: each box waits for the one before it to close.
  new AfterExposed(startup_->windowHandle(), [this, warnings] {
    for (const QString& text : warnings) messages_.Show(startup_, WarningMessage(text));
  });
}

void Application::ShowStartup() {
  if (!startup_) {
    startup_ = new Form2;
    startup_->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(startup_, &Form2::Continued, [this] { Continue(); });
  }
  startup_->show();
  startup_->raise();
  startup_->activateWindow();
}

Form2* Application::StartupWindow() const { return startup_; }

QString UnknownTimeZoneText(const settings::ReadOutcome& read) {
  // The file name's bytes decode as the system's file names do.
  return QFile::decodeName(QByteArray::fromStdString(presentation::UnknownZoneWarning(
      settings::ShownPath(read.File), read.Stored, presentation::WarningReader::Window)));
}

QString SiteWarningText(const settings::SiteReadOutcome& read) {
  return QFile::decodeName(QByteArray::fromStdString(app::SiteFileWarning(read)));
}

void Application::Continue() {
  startup_->close();
  if (!frame_) {
    frame_ = std::make_unique<MDIForm1>(MDIForm1::Services{state_, messages_, settings_, clock_,
                                                           [this] { ShowStartup(); }, endProgram_});
    frame_->showMaximized();
  }
}

}  // namespace ui

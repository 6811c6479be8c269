#include "ui/application.h"

namespace ui {

Application::Application(SettingsAccess settings, MessageSeam& messages, presentation::LocalClock clock,
                         std::function<void()> endProgram)
    : settings_(std::move(settings)),
      messages_(messages),
      clock_(std::move(clock)),
      endProgram_(std::move(endProgram)) {}

Application::~Application() { delete startup_; }

void Application::Start() { ShowStartup(); }

void Application::ShowStartup() {
  if (!startup_) {
    startup_ = new Form2;
    startup_->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(startup_, &Form2::Continued, [this] { Continue(); });
    settings_.Read(state_);
  }
  startup_->show();
  startup_->raise();
  startup_->activateWindow();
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

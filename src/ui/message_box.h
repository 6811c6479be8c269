// Every message box of the program goes through this seam, so that tests can
// see what would have been shown and answer it.
#pragma once

#include <QString>

class QWidget;

namespace ui {

enum class MessageIcon { Warning, Question };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct Message {
  QString Text;
  QString Title;
  MessageIcon Icon = MessageIcon::Warning;
  MessageButtons Buttons = MessageButtons::Ok;
  MessageAnswer DefaultButton = MessageAnswer::Ok;
};

class MessageSeam {
 public:
  virtual ~MessageSeam() = default;
  // Modal; returns the button the user chose.
  virtual MessageAnswer Show(QWidget* parent, const Message& message) = 0;
};

// The real, modal QMessageBox.
class QtMessageSeam : public MessageSeam {
 public:
  MessageAnswer Show(QWidget* parent, const Message& message) override;
};

// "Warning", warning icon, one OK button.
Message WarningMessage(const QString& text);

}  // namespace ui

/*
 * Shows a Message as a modal QMessageBox and turns the button pressed back into a MessageAnswer;
 * WarningMessage builds the plain one-button warning.
 */
#include "ui/message_box.h"

#include <QMessageBox>
#include <QPushButton>

namespace ui {

MessageAnswer QtMessageSeam::Show(QWidget* parent, const Message& message) {
  // Any icon other than Warning gets the question icon; the buttons are set below.
  QMessageBox box(
      message.Icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::Question,
      message.Title, message.Text, QMessageBox::NoButton, parent);
  if (message.Buttons == MessageButtons::Ok) {
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
  } else {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(message.DefaultButton == MessageAnswer::Yes ? QMessageBox::Yes
                                                                     : QMessageBox::No);
    // Escape, or closing the box from its title bar, answers No.
    box.setEscapeButton(QMessageBox::No);
  }
  switch (box.exec()) {
    case QMessageBox::Yes:
      return MessageAnswer::Yes;
    case QMessageBox::No:
      return MessageAnswer::No;
    // The OK box's result lands here and answers Ok.
    default:
      return MessageAnswer::Ok;
  }
}

Message WarningMessage(const QString& text) {
  return Message{text, QStringLiteral("Warning"), MessageIcon::Warning, MessageButtons::Ok,
                 MessageAnswer::Ok};
}

}  // namespace ui

// What a window with OK and Cancel does with Enter and Escape, and how it
// closes itself inside the frame.
#pragma once

#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QWidget>

namespace ui {

// As in a dialog: Enter is OK unless Cancel has the focus, Escape is Cancel.
// False for any other key, which the window handles as usual.
inline bool PressDialogButton(const QKeyEvent& event, QPushButton& ok, QPushButton& cancel) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      (cancel.hasFocus() ? cancel : ok).click();
      return true;
    case Qt::Key_Escape:
      cancel.click();
      return true;
    default:
      return false;
  }
}

// Inside the frame the window is its MDI sub-window.
inline void CloseFromInside(QWidget& window) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window.parentWidget())) {
    sub->close();
  } else {
    window.close();
  }
}

}  // namespace ui

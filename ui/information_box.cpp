/*
 * An application-modal information box, tied to the window it blocks and placed by that window's
 * frame when first shown.
 */
#include "ui/information_box.h"

#include <QWindow>

#include "ui/window_placement.h"
#include "ui/x11_frame.h"

namespace quellmar::ui {

InformationBox::InformationBox(const QString& caption, const QString& text, QWidget& blocked)
    : QMessageBox(QMessageBox::Information, caption, text, QMessageBox::Ok), blocked_(blocked) {
  setWindowModality(Qt::ApplicationModal);
  KeepNormalState(*this);  // creates the native window
  if (QWindow* blocked_window = blocked.windowHandle()) {
    // Needs the native window created above; before that, windowHandle() would be null.
    windowHandle()->setTransientParent(blocked_window);
  }
}

void InformationBox::showEvent(QShowEvent* event) {
  QMessageBox::showEvent(event);  // sizes the box
  // Showing the box again does not repeat the placement.
  if (placed_) return;
  placed_ = true;
  x11::AllowOnlyMoveMinimiseAndClose(*this);
  CentreFrameOnShow(*this, [this] { return blocked_.frameGeometry(); });
}

}  // namespace quellmar::ui

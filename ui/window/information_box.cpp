#include "ui/window/information_box.h"

#include <QWindow>

#include "ui/platform/platform.h"
#include "ui/window/fonts.h"
#include "ui/window/window_placement.h"

namespace quellmar::ui {

InformationBox::InformationBox(const QString& caption, const QString& text, QWidget& blocked)
    : QMessageBox(QMessageBox::Information, caption, text, QMessageBox::Ok, nullptr,
                  Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                      Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      blocked_(blocked) {
  setFont(DefaultGuiFont());  // as the window's (not the application's: see there)
  setWindowModality(Qt::ApplicationModal);
  // Screen readers read a dialog's description as it opens. Orca 48 no longer
  // reads the text's label instead: it skips labels of fewer than three
  // words, and Chinese has no spaces between words.
  setAccessibleDescription(text);
  KeepNormalState(*this);  // creates the native window
  if (QWindow* blocked_window = blocked.windowHandle()) {
    windowHandle()->setTransientParent(blocked_window);
  }
  platform::OnDialogLeftBehind(*this, blocked, [this] {
    mapping_again_ = true;
    hide();  // ends exec(), which shows the box again
  });
}

int InformationBox::exec() {
  int result = 0;
  do {
    mapping_again_ = false;
    result = QMessageBox::exec();
  } while (mapping_again_);
  return result;
}

bool InformationBox::event(QEvent* event) {
  const bool handled = QMessageBox::event(event);
  // QMessageBox fixes its size anew whenever it shows, lays itself out or
  // changes font or style, and with its size the native window's maximum. A
  // maximised state given then could not be taken, which on Wayland breaks the
  // protocol and ends the program: the maximum is lifted again at once, so that
  // the state is taken for the moment before the box turns it back.
  if (QWindow* handle = windowHandle()) platform::AllowMaximisedSizeForAMoment(*handle);
  return handled;
}

void InformationBox::setVisible(bool visible) {
  if (!PutOffFirstShowForFrame(*this, visible, frame_asked_)) QMessageBox::setVisible(visible);
}

void InformationBox::showEvent(QShowEvent* event) {
  QMessageBox::showEvent(event);  // sizes the box
  if (placed_) return;
  placed_ = true;
  // Minimised alone, it would leave a window that takes no input and
  // cannot be closed: it goes and comes back only with the window it blocks.
  platform::AllowOnlyMoveAndClose(*this, platform::Minimising::kRefused);
  CentreFrameOnShow(*this, [this] { return CurrentFrameGeometry(blocked_); });
}

}  // namespace quellmar::ui

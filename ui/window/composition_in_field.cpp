#include "ui/window/composition_in_field.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>

#include "ui/platform/platform.h"

namespace quellmar::ui {

CompositionInField::CompositionInField(QWidget& field) : QObject(&field), field_(field) {
  field.installEventFilter(this);
  // While composing, an input method may keep Ctrl+A to itself (ibus does);
  // caught before it (X11) or seen beside it (Wayland), the key commits the
  // composition and selects the whole name.
  const auto commit_and_select = [this] {
    if (composing_.isEmpty() || !field_.hasFocus()) return false;
    Commit();
    QKeyEvent select_all(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    QCoreApplication::sendEvent(&field_, &select_all);
    return true;
  };
  platform::CatchSelectAllKey(*this, commit_and_select);
}

bool CompositionInField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &field_) {
    if (event->type() == QEvent::InputMethod) {
      const auto* input = static_cast<QInputMethodEvent*>(event);
      composing_ = input->preeditString();
      if (!input->commitString().isEmpty()) committed_ = true;
    } else if (event->type() == QEvent::FocusOut) {
      composing_.clear();  // the input method commits or drops it itself
    }
  }
  return false;
}

void CompositionInField::Commit() {
  if (composing_.isEmpty()) return;
  const QString text = composing_;
  // First the input method forgets what it composes, so that nothing it
  // sends afterwards brings the composition back; then the field takes it,
  // unless the input method committed something itself as it forgot.
  committed_ = false;
  QGuiApplication::inputMethod()->reset();
  if (committed_) return;
  QInputMethodEvent commit;
  commit.setCommitString(text);
  QCoreApplication::sendEvent(&field_, &commit);
  composing_.clear();
}

}  // namespace quellmar::ui

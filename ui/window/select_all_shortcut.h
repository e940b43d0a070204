// The select-all key of the name and result fields.
#pragma once

#include <QObject>
#include <QString>
#include <Qt>

class QWidget;

namespace quellmar::ui {

// Ctrl+A and nothing else: Ctrl+Shift+A, Ctrl+Alt+A and a plain A do not count.
constexpr bool IsSelectAllKey(int key, Qt::KeyboardModifiers modifiers) {
  return key == Qt::Key_A && modifiers == Qt::ControlModifier;
}

// What an input method is composing in an editable field (pinyin not yet
// turned into characters), so that select-all can first make it part of the
// text. Input methods do not agree on what Qt's own commit request means:
// fcitx5 drops the composition from the field but keeps composing, ibus
// keeps it; either way the text the user sees is not the field's text.
class CompositionInField : public QObject {
 public:
  // Watches the compositions `field` is shown; lives as long as the field.
  explicit CompositionInField(QWidget& field);

  // The composition as the field shows it becomes text of the field, and the
  // input method starts afresh. Nothing happens when nothing is composed.
  void Commit();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& field_;
  QString composing_;
  bool committed_ = false;
};

}  // namespace quellmar::ui

// What an input method composes in the name field, made part of its text
// when the whole name is selected.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace quellmar::ui {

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

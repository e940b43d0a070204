// The name field: a QLineEdit that holds a name of any length. Up to a few
// thousand characters it is exactly Qt's field. Beyond that it keeps the
// whole name itself and gives Qt's field only a window of it around the
// caret, so that a paint, a caret blink or a key shapes a few thousand
// characters instead of megabytes; it moves the window as the caret nears
// its edge. A long paste is one step, not one undo step per character.
#pragma once

#include <QLineEdit>
#include <vector>

namespace quellmar::ui {

// The part of `text` given to the field: about `margin` characters either
// side of `cursor`, ending on grapheme boundaries and read in the direction
// of the whole name.
struct TextWindow {
  qsizetype start = 0;
  qsizetype length = 0;
};
TextWindow WindowAround(const QString& text, qsizetype cursor, qsizetype margin);

// No Q_OBJECT of its own: to styles, accessibility and anyone asking, it is
// a QLineEdit, as the name field has always been.
class NameField : public QLineEdit {
 public:
  // Characters kept either side of the caret.
  static constexpr qsizetype kWindowMargin = 1024;

  explicit NameField(QWidget* parent = nullptr);

  QString FullText() const { return full_; }
  qsizetype FullCursorPosition() const;
  // The selection's other end; the caret's position without a selection.
  qsizetype FullAnchor() const;
  QString FullSelectedText() const;
  bool IsWindowed() const { return windowed_; }
  // Where the text Qt's field holds starts in the whole name.
  qsizetype WindowStart() const { return window_start_; }
  // While the field sets its window, what Qt's field reports as changed is
  // the window alone; the field then tells the change in the whole name
  // itself. What Qt's field tells otherwise is in terms of the window.
  bool IsSettingWindow() const { return setting_; }
  bool IsTellingWholeName() const { return telling_; }

  // For assistive technology: the caret at `cursor`, selecting from
  // `anchor`, and [from, to) of the whole name replaced as one undo step.
  void SetFullSelection(qsizetype anchor, qsizetype cursor);
  void ReplaceText(qsizetype from, qsizetype to, const QString& text);

  // What the keys and the context menu do, over the whole name.
  void SelectAllText();
  void PasteText(const QString& text);
  void CopySelection() const;
  void CutSelection();
  void UndoStep();
  void RedoStep();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  struct State {
    QString text;
    qsizetype cursor = 0;
    qsizetype anchor = 0;
  };

  State Current() const;
  bool HasWideSelection() const { return wide_anchor_ >= 0; }
  void Show(const State& state);
  void TellAssistiveTechnology(const State& before) const;
  void ScrollLikeWholeName(qsizetype old_cursor, int old_x);
  void MoveTo(const State& state);
  void Edit(const State& next);
  void ReplaceSelection(const QString& text);
  // Edit to the name with [from, to) replaced by `text`, the caret after it.
  void EditReplacing(qsizetype from, qsizetype to, const QString& text);
  void PushUndo(State state);
  bool CanUndo() const;
  bool CanRedo() const;
  bool NearWindowEdge() const;
  bool HandleWindowedKey(QKeyEvent* event);
  void TakeEdit(const QString& window_text);
  void TakeNewText(const QString& text);
  void CheckWideSelection();

  QString full_;
  qsizetype window_start_ = 0;
  qsizetype window_length_ = 0;
  bool windowed_ = false;
  // The selection's anchor where it lies outside the window, else -1.
  qsizetype wide_anchor_ = -1;
  bool setting_ = false;
  mutable bool telling_ = false;
  bool edited_ = false;
  bool stepping_ = false;  // in Qt's own undo or redo
  State at_window_;        // the name as the window was last set
  std::vector<State> undo_;
  std::vector<State> redo_;
};

}  // namespace quellmar::ui

#include "ui/long_text/name_field.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>

#include "ui/long_text/long_text_policy.h"

namespace quellmar::ui {
namespace {

// Undo keeps whole names; beyond this many characters in all, the oldest go.
constexpr qsizetype kUndoCharacters = 24'000'000;

// Looked for in a short stretch around `position`: a grapheme longer than it
// is not a name anyone types.
qsizetype GraphemeBoundary(const QString& text, qsizetype position, bool forward) {
  if (position <= 0 || position >= text.size())
    return std::clamp<qsizetype>(position, 0, text.size());
  constexpr qsizetype kReach = 64;
  const qsizetype from = std::max<qsizetype>(0, position - kReach);
  const qsizetype to = std::min(text.size(), position + kReach);
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData() + from, to - from);
  finder.setPosition(position - from);
  if (finder.isAtBoundary()) return position;
  const qsizetype found = forward ? finder.toNextBoundary() : finder.toPreviousBoundary();
  return found < 0 ? position : from + found;
}

// Qt's field takes its direction from the first strong letter it holds: a
// window starting inside a Hebrew word of a Latin name would turn the whole
// line round. It starts earlier, at a letter of the name's own direction,
// where there is one within `reach`.
qsizetype StartInNamesDirection(const QString& text, qsizetype start, qsizetype reach) {
  if (start == 0) return start;
  const bool right_to_left = text.isRightToLeft();
  if (QStringView(text).sliced(start).isRightToLeft() == right_to_left) return start;
  const auto own = [right_to_left](QChar c) {
    const auto direction = c.direction();
    return right_to_left ? direction == QChar::DirR || direction == QChar::DirAL
                         : direction == QChar::DirL;
  };
  for (qsizetype i = start - 1; i >= std::max<qsizetype>(0, start - reach); --i) {
    if (own(text[i])) return i;
  }
  return start;
}

// Where a move by a word from `from` ends, as Qt's field moves over the whole
// text: found by Qt's own layout over a stretch around it, and, where it runs
// on to the stretch's end, from the last character it passed over in a
// stretch twice as long. (Whether a character ends a word depends on what
// kind it is, not on its neighbours.)
qsizetype WordMoveEnd(const QString& text, qsizetype from, bool forward) {
  qsizetype reach = 4096;
  for (;;) {
    const TextWindow stretch = WindowAround(text, from, reach);
    QTextLayout layout(text.mid(stretch.start, stretch.length));
    const int inside = int(from - stretch.start);
    const qsizetype end =
        stretch.start + (forward ? layout.nextCursorPosition(inside, QTextLayout::SkipWords)
                                 : layout.previousCursorPosition(inside, QTextLayout::SkipWords));
    const bool cut_short = forward ? end == stretch.start + stretch.length && end < text.size()
                                   : end == stretch.start && end > 0;
    if (!cut_short) return end;
    from = GraphemeBoundary(text, forward ? end - 1 : end + 1, !forward);
    reach = std::min<qsizetype>(reach * 2, qsizetype(1) << 20);
  }
}

}  // namespace

TextWindow WindowAround(const QString& text, qsizetype cursor, qsizetype margin) {
  const qsizetype start = StartInNamesDirection(
      text, GraphemeBoundary(text, std::max<qsizetype>(0, cursor - margin), false), margin);
  const qsizetype end = GraphemeBoundary(text, std::min(text.size(), cursor + margin), true);
  return {start, end - start};
}

NameField::NameField(QWidget* parent) : QLineEdit(parent) {
  // Qt's field tells an edit of its own (textEdited, then textChanged) from
  // text set from outside (textChanged alone).
  connect(this, &QLineEdit::textEdited, this, &NameField::TakeEdit);
  connect(this, &QLineEdit::textChanged, this, &NameField::TakeNewText);
  connect(this, &QLineEdit::selectionChanged, this, &NameField::CheckWideSelection);
  connect(this, &QLineEdit::cursorPositionChanged, this, &NameField::CheckWideSelection);
}

qsizetype NameField::FullCursorPosition() const { return window_start_ + cursorPosition(); }

qsizetype NameField::FullAnchor() const {
  if (HasWideSelection()) return wide_anchor_;
  if (!hasSelectedText()) return FullCursorPosition();
  const int anchor = cursorPosition() == selectionStart() ? selectionEnd() : selectionStart();
  return window_start_ + anchor;
}

NameField::State NameField::Current() const { return {full_, FullCursorPosition(), FullAnchor()}; }

QString NameField::FullSelectedText() const {
  const qsizetype cursor = FullCursorPosition();
  const qsizetype anchor = FullAnchor();
  return full_.mid(std::min(cursor, anchor), std::abs(cursor - anchor));
}

void NameField::Show(const State& state) {
  const State before = Current();
  const qsizetype old_cursor = before.cursor;
  const int old_x = cursorRect().left();
  full_ = state.text;
  const bool windowed = long_text::IsNameWindowed(full_.size());
  const TextWindow window =
      windowed ? WindowAround(full_, state.cursor, kWindowMargin) : TextWindow{0, full_.size()};
  windowed_ = windowed;
  window_start_ = window.start;
  window_length_ = window.length;
  const qsizetype end = window.start + window.length;
  wide_anchor_ = state.anchor < window.start || state.anchor > end ? state.anchor : -1;
  const auto cursor = int(state.cursor - window.start);
  const auto anchor = int(std::clamp(state.anchor, window.start, end) - window.start);
  setting_ = true;
  setText(windowed ? full_.mid(window.start, window.length) : full_);
  if (windowed) ScrollLikeWholeName(old_cursor - window.start, old_x);
  if (anchor == cursor) {
    setCursorPosition(cursor);
  } else {
    setSelection(anchor, cursor - anchor);
  }
  setting_ = false;
  at_window_ = state;
  at_window_.text = full_;
  TellAssistiveTechnology(before);
}

void NameField::TellAssistiveTechnology(const State& before) const {
  if (!QAccessible::isActive()) return;
  auto* self = const_cast<NameField*>(this);
  telling_ = true;
  const auto told = qScopeGuard([this] { telling_ = false; });
  const qsizetype cursor = FullCursorPosition();
  const qsizetype anchor = FullAnchor();
  if (before.text != full_) {
    // Only what differs, as Qt's field tells an edit.
    const qsizetype shorter = std::min(before.text.size(), full_.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before.text[prefix] == full_[prefix]) ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           before.text[before.text.size() - 1 - suffix] == full_[full_.size() - 1 - suffix]) {
      ++suffix;
    }
    QAccessibleTextUpdateEvent changed(
        self, int(prefix), before.text.mid(prefix, before.text.size() - prefix - suffix),
        full_.mid(prefix, full_.size() - prefix - suffix));
    changed.setCursorPosition(int(cursor));
    QAccessible::updateAccessibility(&changed);
  } else if (before.cursor != cursor) {
    QAccessibleTextCursorEvent moved(self, int(cursor));
    QAccessible::updateAccessibility(&moved);
  }
  if (before.anchor != anchor || (before.cursor != cursor && anchor != cursor)) {
    QAccessibleTextSelectionEvent selected(self, int(std::min(cursor, anchor)),
                                           int(std::max(cursor, anchor)));
    selected.setCursorPosition(int(cursor));
    QAccessible::updateAccessibility(&selected);
  }
}

// Qt's field keeps its scroll, in pixels, across a new text and corrects it
// only as far as the caret needs when drawn. Here it is put where it would be
// had the field held the whole name: the character the caret was at keeps
// its place on screen. Qt's field sets its scroll only as it draws, so it is
// drawn, off screen, with the caret where the scroll should follow: a caret
// left of the view makes the scroll its x, one right of it its x less the
// width plus one. (Right-to-left text runs from the right, and mixed text
// back and forth: the caret's places are looked at one by one.)
void NameField::ScrollLikeWholeName(qsizetype old_cursor, int old_x) {
  if (!isVisible()) return;
  QImage scratch(size(), QImage::Format_RGB32);
  const qsizetype length = text().size();
  const auto caret_at = [this](qsizetype position) {
    setCursorPosition(int(position));
    return cursorRect().left();
  };
  const auto scroll_with_caret_at = [&](qsizetype position) {
    caret_at(position);
    render(&scratch);
  };
  // Where the caret stands at each position, the scroll at 0 (the leftmost
  // place of the caret is the line's left end).
  QList<int> x(length + 1);
  for (qsizetype position = 0; position <= length; ++position) x[position] = caret_at(position);
  const qsizetype leftmost = std::min_element(x.begin(), x.end()) - x.begin();
  const qsizetype rightmost = std::max_element(x.begin(), x.end()) - x.begin();
  const int left_end = x[leftmost];
  for (int& each : x) each -= left_end;
  scroll_with_caret_at(leftmost);
  const int origin = caret_at(leftmost);
  // The window holds the name from before the old caret on, or up to after it.
  const bool right_to_left = isRightToLeft() || text().isRightToLeft();
  if (old_cursor < 0 && !right_to_left) return;
  if (old_cursor > length && right_to_left) return;
  scroll_with_caret_at(rightmost);
  const int width = caret_at(rightmost) - origin + 1;
  const int scroll = x[rightmost] - width + 1;
  if (old_cursor < 0 || old_cursor > length) return;
  const int wanted = x[old_cursor] - (old_x - origin);
  if (wanted >= scroll) return;
  if (wanted <= 0) {
    scroll_with_caret_at(leftmost);
    return;
  }
  const auto found = [&](int target) { return std::find(x.begin(), x.end(), target) - x.begin(); };
  if (const qsizetype at = found(wanted); at <= length) {
    scroll_with_caret_at(at);
    return;
  }
  if (const qsizetype at = found(wanted + width - 1); at <= length) {
    scroll_with_caret_at(leftmost);
    scroll_with_caret_at(at);
    return;
  }
  // As near as the caret's places allow: a little further left.
  qsizetype nearest = leftmost;
  for (qsizetype position = 0; position <= length; ++position) {
    if (x[position] < wanted && x[position] >= x[nearest]) nearest = position;
  }
  scroll_with_caret_at(nearest);
}

void NameField::PushUndo(State state) {
  undo_.push_back(std::move(state));
  qsizetype kept = 0;
  for (const State& step : undo_) kept += step.text.size();
  while (undo_.size() > 1 && kept > kUndoCharacters) {
    kept -= undo_.front().text.size();
    undo_.erase(undo_.begin());
  }
}

// Setting the window clears Qt's own undo steps: what they led from is kept.
void NameField::MoveTo(const State& state) {
  if (isUndoAvailable()) {
    PushUndo(at_window_);
    redo_.clear();
  }
  Show(state);
}

void NameField::Edit(const State& next) {
  if (isUndoAvailable()) PushUndo(at_window_);
  PushUndo(Current());
  redo_.clear();
  Show(next);
}

void NameField::ReplaceSelection(const QString& text) {
  const qsizetype cursor = FullCursorPosition();
  const qsizetype anchor = FullAnchor();
  EditReplacing(std::min(cursor, anchor), std::max(cursor, anchor), text);
}

void NameField::SelectAllText() {
  if (!windowed_ && !long_text::IsNameWindowed(full_.size())) {
    selectAll();
    return;
  }
  MoveTo({full_, full_.size(), 0});
}

void NameField::SetFullSelection(qsizetype anchor, qsizetype cursor) {
  anchor = std::clamp<qsizetype>(anchor, 0, full_.size());
  cursor = std::clamp<qsizetype>(cursor, 0, full_.size());
  if (!windowed_ && !long_text::IsNameWindowed(full_.size())) {
    anchor == cursor ? setCursorPosition(int(cursor))
                     : setSelection(int(anchor), int(cursor - anchor));
    return;
  }
  MoveTo({full_, cursor, anchor});
}

void NameField::ReplaceText(qsizetype from, qsizetype to, const QString& text) {
  if (isReadOnly()) return;
  from = std::clamp<qsizetype>(from, 0, full_.size());
  to = std::clamp<qsizetype>(to, 0, full_.size());
  if (to < from) std::swap(from, to);
  if (!windowed_ && !long_text::IsNameWindowed(full_.size() - (to - from) + text.size())) {
    SetFullSelection(from, to);
    insert(text);
    return;
  }
  EditReplacing(from, to, text);
}

void NameField::EditReplacing(qsizetype from, qsizetype to, const QString& text) {
  // A paste over the whole name (or into an empty field) takes the pasted
  // text as it is, without a copy of megabytes.
  const bool whole = from == 0 && to == full_.size();
  QString next = whole ? text : full_;
  if (!whole) next.replace(from, to - from, text);
  const qsizetype after = from + text.size();
  Edit({std::move(next), after, after});
}

void NameField::PasteText(const QString& text) {
  if (isReadOnly()) return;
  if (!windowed_ &&
      !long_text::IsNameWindowed(full_.size() - selectedText().size() + text.size())) {
    paste();
    return;
  }
  ReplaceSelection(text);
}

void NameField::CopySelection() const {
  if (!HasWideSelection()) {
    copy();
    return;
  }
  if (echoMode() == QLineEdit::Normal) QApplication::clipboard()->setText(FullSelectedText());
}

void NameField::CutSelection() {
  if (!HasWideSelection()) {
    cut();
    return;
  }
  CopySelection();
  ReplaceSelection(QString());
}

bool NameField::CanUndo() const { return isUndoAvailable() || !undo_.empty(); }
bool NameField::CanRedo() const { return isRedoAvailable() || !redo_.empty(); }

void NameField::UndoStep() {
  if (isUndoAvailable()) {
    stepping_ = true;
    undo();
    stepping_ = false;
    return;
  }
  if (undo_.empty()) return;
  redo_.push_back(Current());
  const State step = std::move(undo_.back());
  undo_.pop_back();
  Show(step);
}

void NameField::RedoStep() {
  if (isRedoAvailable()) {
    stepping_ = true;
    redo();
    stepping_ = false;
    return;
  }
  if (redo_.empty()) return;
  PushUndo(Current());
  const State step = std::move(redo_.back());
  redo_.pop_back();
  Show(step);
}

bool NameField::NearWindowEdge() const {
  constexpr qsizetype kNear = kWindowMargin / 2;
  const qsizetype cursor = cursorPosition();
  return (window_start_ > 0 && cursor < kNear) ||
         (window_start_ + window_length_ < full_.size() && window_length_ - cursor < kNear);
}

void NameField::keyPressEvent(QKeyEvent* event) {
  if (event == QKeySequence::Paste) {
    PasteText(QApplication::clipboard()->text());
    event->accept();
    return;
  }
  if (event == QKeySequence::Undo || event == QKeySequence::Redo) {
    if (!undo_.empty() || !redo_.empty() || windowed_) {
      event == QKeySequence::Undo ? UndoStep() : RedoStep();
      event->accept();
      return;
    }
  }
  if (long_text::IsNameWindowed(full_.size()) && HandleWindowedKey(event)) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

// Keys whose effect reaches beyond the window; the rest Qt's field handles
// within it, the window first moved if the caret is near its edge.
bool NameField::HandleWindowedKey(QKeyEvent* event) {
  if (!windowed_) MoveTo(Current());
  if (event == QKeySequence::SelectAll) {
    SelectAllText();
    return true;
  }
  const bool wide = HasWideSelection();
  if (wide && event == QKeySequence::Copy) {
    CopySelection();
    return true;
  }
  if (wide && event == QKeySequence::Cut) {
    CutSelection();
    return true;
  }
  const bool erase = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
  const bool typed = !event->text().isEmpty() && event->text().front().isPrint() &&
                     !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  if (wide && (erase || typed) && !isReadOnly()) {
    ReplaceSelection(typed ? event->text() : QString());
    return true;
  }
  const bool to_start = event == QKeySequence::MoveToStartOfLine ||
                        event == QKeySequence::MoveToStartOfBlock ||
                        event == QKeySequence::MoveToStartOfDocument;
  const bool to_end = event == QKeySequence::MoveToEndOfLine ||
                      event == QKeySequence::MoveToEndOfBlock ||
                      event == QKeySequence::MoveToEndOfDocument;
  const bool select_to_start = event == QKeySequence::SelectStartOfLine ||
                               event == QKeySequence::SelectStartOfBlock ||
                               event == QKeySequence::SelectStartOfDocument;
  const bool select_to_end = event == QKeySequence::SelectEndOfLine ||
                             event == QKeySequence::SelectEndOfBlock ||
                             event == QKeySequence::SelectEndOfDocument;
  if (to_start || to_end || select_to_start || select_to_end) {
    const qsizetype target = to_start || select_to_start ? 0 : full_.size();
    const bool extend = select_to_start || select_to_end;
    MoveTo({full_, target, extend ? FullAnchor() : target});
    return true;
  }
  const bool delete_word =
      event == QKeySequence::DeleteEndOfWord || event == QKeySequence::DeleteStartOfWord;
  if (delete_word && !isReadOnly() && FullAnchor() == FullCursorPosition()) {
    const qsizetype cursor = FullCursorPosition();
    const qsizetype end = WordMoveEnd(full_, cursor, event == QKeySequence::DeleteEndOfWord);
    if (end != cursor) {
      QString next = full_;
      next.remove(std::min(cursor, end), std::abs(end - cursor));
      Edit({std::move(next), std::min(cursor, end), std::min(cursor, end)});
    }
    return true;
  }
  const bool select_word =
      event == QKeySequence::SelectNextWord || event == QKeySequence::SelectPreviousWord;
  if (select_word || event == QKeySequence::MoveToNextWord ||
      event == QKeySequence::MoveToPreviousWord) {
    // Qt's field moves within the window, in the direction it gives the key
    // for the text's direction; a word running past the window goes on.
    if (NearWindowEdge()) MoveTo(Current());
    const qsizetype anchor = FullAnchor();
    const qsizetype before = FullCursorPosition();
    QLineEdit::keyPressEvent(event);
    const qsizetype after = FullCursorPosition();
    if (after == before) return true;
    const qsizetype end = WordMoveEnd(full_, before, after > before);
    if (end != after) MoveTo({full_, end, select_word ? anchor : end});
    return true;
  }
  if (wide &&
      (event == QKeySequence::MoveToPreviousChar || event == QKeySequence::MoveToNextChar)) {
    // Qt's field leaves the selection at one of its ends; where that is the
    // window's edge, the selection's true end lies beyond it.
    const qsizetype anchor = wide_anchor_;
    const int edge = anchor < window_start_ ? 0 : int(window_length_);
    QLineEdit::keyPressEvent(event);
    if (!hasSelectedText() && cursorPosition() == edge) MoveTo({full_, anchor, anchor});
    return true;
  }
  if (NearWindowEdge()) MoveTo(Current());
  return false;
}

void NameField::inputMethodEvent(QInputMethodEvent* event) {
  if (HasWideSelection() && !isReadOnly() &&
      (!event->commitString().isEmpty() || !event->preeditString().isEmpty())) {
    ReplaceSelection(QString());
  }
  QLineEdit::inputMethodEvent(event);
}

// A selection dragged towards an edge goes on past the window.
void NameField::mouseMoveEvent(QMouseEvent* event) {
  if (windowed_ && (event->buttons() & Qt::LeftButton) && NearWindowEdge()) MoveTo(Current());
  QLineEdit::mouseMoveEvent(event);
}

// The middle button pastes the selection of X11 where the caret is, as Qt's
// field does; a long one in one step.
void NameField::mouseReleaseEvent(QMouseEvent* event) {
  QClipboard* clipboard = QApplication::clipboard();
  if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly() &&
      rect().contains(event->position().toPoint())) {
    const QString text = clipboard->text(QClipboard::Selection);
    if (long_text::IsNameWindowed(full_.size() + text.size())) {
      const qsizetype at = FullCursorPosition();
      QString next = full_;
      next.insert(at, text);
      Edit({std::move(next), at + text.size(), at + text.size()});
      event->accept();
      return;
    }
  }
  QLineEdit::mouseReleaseEvent(event);
}

// Qt's own menu with its Chinese texts, its actions working on the whole name.
void NameField::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  if (!menu) return;
  QList<QAction*> actions;
  for (QAction* action : menu->actions()) {
    if (!action->isSeparator() && !action->menu()) actions << action;
  }
  if (actions.size() >= 7) {
    const auto rewire = [this](QAction* action, void (NameField::*handler)()) {
      QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
      connect(action, &QAction::triggered, this, handler);
    };
    rewire(actions[0], &NameField::UndoStep);
    actions[0]->setEnabled(!isReadOnly() && CanUndo());
    rewire(actions[1], &NameField::RedoStep);
    actions[1]->setEnabled(!isReadOnly() && CanRedo());
    rewire(actions[2], &NameField::CutSelection);
    QObject::disconnect(actions[3], &QAction::triggered, nullptr, nullptr);
    connect(actions[3], &QAction::triggered, this, [this] { CopySelection(); });
    QObject::disconnect(actions[4], &QAction::triggered, nullptr, nullptr);
    connect(actions[4], &QAction::triggered, this,
            [this] { PasteText(QApplication::clipboard()->text()); });
    QObject::disconnect(actions[5], &QAction::triggered, nullptr, nullptr);
    connect(actions[5], &QAction::triggered, this,
            [this] { HasWideSelection() ? ReplaceSelection(QString()) : del(); });
    rewire(actions[6], &NameField::SelectAllText);
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

void NameField::TakeEdit(const QString& window_text) {
  if (setting_) return;
  edited_ = true;
  if (!stepping_) redo_.clear();  // a new edit: what was undone before it is gone
  if (windowed_) {
    full_.replace(window_start_, window_length_, window_text);
  } else {
    full_ = window_text;
  }
  window_length_ = window_text.size();
}

void NameField::TakeNewText(const QString& text) {
  if (setting_) return;
  if (edited_) {
    edited_ = false;
    return;
  }
  // Set from outside: the whole name, as Qt's field has it.
  full_ = text;
  windowed_ = false;
  window_start_ = 0;
  window_length_ = text.size();
  wide_anchor_ = -1;
  undo_.clear();
  redo_.clear();
  at_window_ = {text, cursorPosition(), cursorPosition()};
}

void NameField::CheckWideSelection() {
  if (setting_ || !HasWideSelection()) return;
  const int edge = wide_anchor_ < window_start_ ? 0 : int(window_length_);
  const int anchor = cursorPosition() == selectionStart() ? selectionEnd() : selectionStart();
  if (!hasSelectedText() || anchor != edge) wide_anchor_ = -1;
}

}  // namespace quellmar::ui

/*
 * Presents a NameField to assistive technology as one text of its whole length, even while Qt's
 * field beneath holds only a window of it. An accessible object answers queries from the whole
 * name and sends selections and edits back through the field. An update handler covers the other
 * direction: it adds the window's start to the positions in text events from Qt's field, so that
 * events and queries use the same offsets. Events from other objects pass through unchanged to the
 * handler installed before, or to Qt if there was none.
 */
#include "ui/long_text/name_field_accessible.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QTextLayout>
#include <algorithm>

#include "ui/long_text/name_field.h"

namespace quellmar::ui {
namespace {

class NameFieldAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
 public:
  explicit NameFieldAccessible(NameField* field)
      : QAccessibleWidget(field, QAccessible::EditableText) {}

  // The casts matter because the result is a void pointer: each text interface is a separate base
  // at its own address, so a plain `this` would point at the wrong one.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) {
      return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text type) const override {
    QString text;
    if (type == QAccessible::Value) {
      if (Field()->echoMode() == QLineEdit::Normal) {
        text = Field()->FullText();
      } else if (Field()->echoMode() != QLineEdit::NoEcho) {
        // One asterisk per UTF-16 unit, so the masked value is as long as characterCount says.
        text = QString(Field()->FullText().size(), u'*');
      }
    }
    if (text.isEmpty()) text = QAccessibleWidget::text(type);
    if (text.isEmpty() && type == QAccessible::Description) text = Field()->placeholderText();
    return text;
  }

  void setText(QAccessible::Text type, const QString& text) override {
    if (type != QAccessible::Value) return QAccessibleWidget::setText(type, text);
    Field()->setText(text);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !Field()->isReadOnly();
    state.readOnly = Field()->isReadOnly();
    state.passwordEdit = Field()->echoMode() != QLineEdit::Normal;
    state.selectableText = true;
    return state;
  }

  // QAccessibleTextInterface
  int characterCount() const override { return int(Field()->FullText().size()); }
  int cursorPosition() const override { return int(Field()->FullCursorPosition()); }
  void setCursorPosition(int position) override { Field()->SetFullSelection(position, position); }

  QString text(int start, int end) const override {
    // `end` is exclusive: 3 to 5 gives the characters at 3 and 4. Reversed ranges are turned away
    // first because mid takes a length of -1 as the rest of the string.
    if (start > end || Field()->echoMode() != QLineEdit::Normal) return {};
    return Field()->FullText().mid(start, end - start);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                           int* end) const override {
    // Qt's boundary search works on text() and characterCount(), which disagree while the echo is
    // masked: the one is empty, the other still the full length.
    if (Field()->echoMode() != QLineEdit::Normal) return NoText(start, end);
    return QAccessibleTextInterface::textBeforeOffset(offset, type, start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                          int* end) const override {
    if (Field()->echoMode() != QLineEdit::Normal) return NoText(start, end);
    return QAccessibleTextInterface::textAfterOffset(offset, type, start, end);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                       int* end) const override {
    if (Field()->echoMode() != QLineEdit::Normal) return NoText(start, end);
    return QAccessibleTextInterface::textAtOffset(offset, type, start, end);
  }

  int selectionCount() const override {
    return Field()->FullAnchor() != Field()->FullCursorPosition() ? 1 : 0;
  }
  // Reports the ends in ascending order: an anchor at 8 with the caret at 3 gives 3 and 8. An
  // index other than 0 gets the empty range 0, 0.
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index != 0) return;
    const qsizetype cursor = Field()->FullCursorPosition();
    const qsizetype anchor = Field()->FullAnchor();
    *start = int(std::min(cursor, anchor));
    *end = int(std::max(cursor, anchor));
  }
  // The field has a single selection, so adding one replaces it.
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index != 0) return;
    const qsizetype cursor = Field()->FullCursorPosition();
    Field()->SetFullSelection(cursor, cursor);
  }
  void setSelection(int index, int start, int end) override {
    if (index != 0) return;
    // `start` becomes the anchor and `end` the caret, so 3 to 8 leaves the caret at 8.
    Field()->SetFullSelection(start, end);
  }

  // Where Qt's field puts a character in its own text: along the line, at
  // the top margin. Characters beyond the window are not laid out anywhere.
  QRect characterRect(int offset) const override {
    NameField* field = Field();
    // With a window starting at 1000, offset 1010 is character 10 of the laid-out text. The layout
    // below needs this number, while text() further down takes the whole-name offset.
    const qsizetype in_window = offset - field->WindowStart();
    const QString shown = field->text();
    if (in_window < 0 || in_window >= shown.size()) return {};
    QTextLayout layout(shown, field->font());
    QTextOption option;
    option.setTextDirection(shown.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QFontMetrics metrics(field->font());
    const QString character = text(offset, offset + 1);
    // Also the way out for a masked field, since text() returns nothing unless the echo is normal.
    if (character.isEmpty()) return {};
    QRect rect(qRound(line.cursorToX(int(in_window))), field->textMargins().top(),
               metrics.horizontalAdvance(character), metrics.height());
    rect.moveTo(field->mapToGlobal(rect.topLeft()));
    return rect;
  }
  int offsetAtPoint(const QPoint& point) const override {
    NameField* field = Field();
    // The reverse shift of characterRect: a hit on character 10 of a window starting at 1000 is
    // offset 1010.
    return int(field->WindowStart() + field->cursorPositionAt(field->mapFromGlobal(point)));
  }
  void scrollToSubstring(int start, int end) override {
    // The caret visits the end first and the start last, so the start is what finally stays in
    // view. Any selection is lost and the caret remains at `start`.
    Field()->SetFullSelection(end, end);
    Field()->SetFullSelection(start, start);
  }
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return {};
  }

  // QAccessibleEditableTextInterface
  void deleteText(int start, int end) override { Field()->ReplaceText(start, end, {}); }
  void insertText(int offset, const QString& text) override {
    Field()->ReplaceText(offset, offset, text);
  }
  void replaceText(int start, int end, const QString& text) override {
    Field()->ReplaceText(start, end, text);
  }

 private:
  // The static cast holds because the constructor accepts nothing but a NameField.
  NameField* Field() const { return static_cast<NameField*>(widget()); }
  static QString NoText(int* start, int* end) {
    *start = *end = -1;
    return {};
  }
};

QAccessible::UpdateHandler previous_handler = nullptr;

void InWholeName(QAccessibleEvent* event);

void Pass(QAccessibleEvent* event) {
  if (previous_handler != nullptr) return previous_handler(event);
  // No handler before this one: Qt's own way to the platform, this one
  // taken out meanwhile.
  QAccessible::installUpdateHandler(nullptr);
  // With InWholeName still installed, this call would come straight back to it and recurse without
  // end.
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(&InWholeName);
}

void InWholeName(QAccessibleEvent* event) {
  const QAccessible::Event type = event->type();
  const bool about_text = type == QAccessible::TextCaretMoved ||
                          type == QAccessible::TextSelectionChanged ||
                          type == QAccessible::TextInserted || type == QAccessible::TextRemoved ||
                          type == QAccessible::TextUpdated;
  // NameField has no Q_OBJECT, so qobject_cast can't tell it from a plain QLineEdit; dynamic_cast
  // can.
  auto* field = about_text ? dynamic_cast<NameField*>(event->object()) : nullptr;
  if (field == nullptr) return Pass(event);
  // The field tells the change itself once its window is set.
  if (field->IsSettingWindow()) return;
  const int start = int(field->WindowStart());
  // At start 0 window and whole-name positions coincide, and events the field tells itself are
  // already in whole-name terms; shifting those would count the start twice.
  if (start == 0 || field->IsTellingWholeName()) return Pass(event);
  // The cast is valid for all five event types let through above, as the other four derive from
  // the cursor event. With a start of 5000, position 12 becomes 5012.
  const int cursor = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition() + start;
  switch (type) {
    case QAccessible::TextInserted: {
      const auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
      QAccessibleTextInsertEvent moved(field, inserted->changePosition() + start,
                                       inserted->textInserted());
      // Set explicitly, as the constructor derives a caret position from the change itself. The
      // same goes for the cases below; a selection made backwards has its caret at the start, not
      // at the end.
      moved.setCursorPosition(cursor);
      return Pass(&moved);
    }
    case QAccessible::TextRemoved: {
      const auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
      QAccessibleTextRemoveEvent moved(field, removed->changePosition() + start,
                                       removed->textRemoved());
      moved.setCursorPosition(cursor);
      return Pass(&moved);
    }
    case QAccessible::TextUpdated: {
      const auto* updated = static_cast<QAccessibleTextUpdateEvent*>(event);
      QAccessibleTextUpdateEvent moved(field, updated->changePosition() + start,
                                       updated->textRemoved(), updated->textInserted());
      moved.setCursorPosition(cursor);
      return Pass(&moved);
    }
    case QAccessible::TextSelectionChanged: {
      const auto* selected = static_cast<QAccessibleTextSelectionEvent*>(event);
      QAccessibleTextSelectionEvent moved(field, selected->selectionStart() + start,
                                          selected->selectionEnd() + start);
      moved.setCursorPosition(cursor);
      return Pass(&moved);
    }
    // Only TextCaretMoved gets here.
    default: {
      QAccessibleTextCursorEvent moved(field, cursor);
      return Pass(&moved);
    }
  }
}

}  // namespace

QAccessibleInterface* NewNameFieldAccessible(NameField* field) {
  return new NameFieldAccessible(field);
}

void TellNameFieldEventsInWholeName() {
  // The static makes installation happen once, however often this is called. A second one would
  // store InWholeName as its own previous handler, and Pass would then call it endlessly.
  static const bool installed = [] {
    previous_handler = QAccessible::installUpdateHandler(&InWholeName);
    return true;
  }();
  (void)installed;
}

}  // namespace quellmar::ui

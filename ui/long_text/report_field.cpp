#include "ui/long_text/report_field.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPaintEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <utility>

#include "ui/long_text/long_text_policy.h"
#include "ui/long_text/report_document.h"

namespace quellmar::ui {

ReportField::ReportField(QWidget* parent) : QTextEdit(parent) {}

ReportLayout* ReportField::LongLayout() const {
  return qobject_cast<ReportLayout*>(document()->documentLayout());
}

void ReportField::UseDocument(bool uses_long_layout) {
  if ((LongLayout() != nullptr) == uses_long_layout) return;
  Adopt(NewReportDocument(font(), document()->defaultTextOption(), uses_long_layout));
}

void ReportField::Adopt(std::unique_ptr<QTextDocument> next) {
  QTextDocument* previous = document();
  next->setParent(this);
  const QPointer<QTextDocument> own = previous->parent() == this ? previous : nullptr;
  setDocument(next.release());
  if (own) own->deleteLater();
}

void ReportField::ShowReady(std::unique_ptr<QTextDocument> ready) {
  vertical_position_ = -1;
  expected_breaks_ = {};
  Adopt(std::move(ready));
  // The caret out of the empty paragraph in front before it goes, so that it
  // never stands in the long one that follows: its lines are kept as they are.
  QTextCursor end = textCursor();
  end.movePosition(QTextCursor::End);
  setTextCursor(end);
  if (ReportLayout* layout = LongLayout()) layout->KeepLinesOf(1, 0);
  // In an edit block, where the cursor that removes it finds no x on the
  // long line (which would have Qt itemize it all).
  QTextCursor front(document());
  front.beginEditBlock();
  front.deleteChar();
  front.endEditBlock();
  // Scrolled to the caret from the top, as the field scrolls to a report it is given.
  verticalScrollBar()->setValue(0);
  ScrollToCursor();
}

void ReportField::ShowText(const QString& text, int line_pitch) {
  if (Replace(text, line_pitch)) moveCursor(QTextCursor::Start);
}

bool ReportField::Replace(const QString& text, int line_pitch) {
  vertical_position_ = -1;
  const bool uses_long_layout = long_text::UsesLongLayout(text.size());
  UseDocument(uses_long_layout);
  if (uses_long_layout) {
    PutLongReport(*document(), *LongLayout(), text, line_pitch,
                  std::exchange(expected_breaks_, {}));
    return true;
  }
  setPlainText(text);
  QTextBlockFormat pitch;
  pitch.setLineHeight(line_pitch, QTextBlockFormat::FixedHeight);
  QTextCursor all(document());
  all.select(QTextCursor::Document);
  all.mergeBlockFormat(pitch);
  return false;
}

ReportLayout::KnownBreaks ReportField::LongParagraphSetting(int line_pitch) const {
  auto document_setting = std::make_shared<ReportDocumentSetting>(ReportDocumentSetting{
      font(), document()->defaultTextOption(), document()->pageSize(), line_pitch});
  return {QString(), document()->defaultFont(),  ReportLayout::LineWidth(*document()), {}, {},
          {},        std::move(document_setting)};
}

void ReportField::AppendText(const QString& text) {
  vertical_position_ = -1;
  const qsizetype total = document()->characterCount() + text.size();
  if (LongLayout() == nullptr && long_text::UsesLongLayout(total)) {
    const QTextBlockFormat format = document()->lastBlock().blockFormat();
    const int pitch = format.lineHeightType() == QTextBlockFormat::FixedHeight
                          ? int(format.lineHeight())
                          : fontMetrics().lineSpacing();
    // The caret goes to the end at once: put at the start of a long
    // paragraph first, Qt would itemize all of it (a fifth of a second at 10 MB).
    Replace(document()->isEmpty() ? text : toPlainText() + text, pitch);
  } else {
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
  }
  QTextCursor end = textCursor();
  end.movePosition(QTextCursor::End);
  setTextCursor(end);
}

void ReportField::ScrollToCursor() {
  const ReportLayout* layout = LongLayout();
  if (layout == nullptr) return ensureCursorVisible();
  // Scrolled as Qt's field scrolls to its caret.
  const QRect caret = layout->CursorRect(textCursor().position()).toRect();
  QScrollBar* bar = verticalScrollBar();
  const int height = viewport()->height();
  if (caret.y() < bar->value()) {
    bar->setValue(caret.y());
  } else if (caret.bottom() > bar->value() + height) {
    bar->setValue(caret.bottom() - height);
  }
}

QVariant ReportField::inputMethodQuery(Qt::InputMethodQuery query) const {
  // Qt's read-only field takes compositions while its text can be selected
  // with the mouse: an input method would compose in a field nobody types in.
  if (query == Qt::ImEnabled && isReadOnly()) return false;
  return QTextEdit::inputMethodQuery(query);
}

void ReportField::inputMethodEvent(QInputMethodEvent* event) {
  if (isReadOnly()) return event->ignore();
  QTextEdit::inputMethodEvent(event);
}

QMimeData* ReportField::createMimeDataFromSelection() const {
  // Qt's copy exports plain text, which turns each no-break space into a
  // space: a name copied from the report would not be the name scored.
  QString text = textCursor().selectedText();
  text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
  auto* selection = new QMimeData;
  selection->setText(text);
  return selection;
}

void ReportField::keyPressEvent(QKeyEvent* event) {
  const ReportLayout* layout = LongLayout();
  if (layout == nullptr) return QTextEdit::keyPressEvent(event);
  // Qt's cursor moves by lines through the block's own layout, which a long
  // report's paragraph does not have: lines move here, the rest as always.
  const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
  const bool extend = modifiers == Qt::ShiftModifier;
  if (modifiers != Qt::NoModifier && !extend) {
    QTextEdit::keyPressEvent(event);
    if (event->key() != Qt::Key_C) ScrollToCursor();
    return;
  }
  // Up and Down move a line. The page keys move the caret line by line
  // until it has gone a page, then one line back, and the view a page, as
  // Qt's field does.
  const bool down = event->key() == Qt::Key_Down || event->key() == Qt::Key_PageDown;
  const bool page = event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
  if (!page && !down && event->key() != Qt::Key_Up) {
    QTextEdit::keyPressEvent(event);
    ScrollToCursor();
    return;
  }
  const qreal step = down ? layout->LinePitch() : -layout->LinePitch();
  // A line on, at the x the caret had before it went up or down (as Qt's
  // cursor keeps it through shorter lines), or -1 from the first or last line.
  const int from = textCursor().position();
  const qreal x = from == vertical_position_ ? vertical_x_ : layout->CursorRect(from).x();
  const auto line_on = [layout, x](int position, qreal distance) {
    const int next = layout->PositionAtDistance(position, distance, x);
    return layout->CursorRect(next).top() != layout->CursorRect(position).top() ? next : -1;
  };
  QTextCursor cursor = textCursor();
  int target = cursor.position();
  QScrollBar* bar = verticalScrollBar();
  int scrolled = bar->value();
  if (!page) {
    target = layout->PositionAtDistance(target, step, x);
  } else {
    qreal last_y = layout->CursorRect(target).top();
    qreal gone = 0;
    int next = target;
    do {
      const qreal y = layout->CursorRect(target).top();
      gone += std::abs(y - last_y);
      last_y = y;
      next = line_on(target, step);
      if (next >= 0) target = next;
    } while (next >= 0 && gone < viewport()->height());
    if (next >= 0) {
      target = std::max(0, line_on(target, -step));
      scrolled += down ? bar->pageStep() : -bar->pageStep();
    }
  }
  cursor.setPosition(target, extend ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
  setTextCursor(cursor);
  vertical_position_ = target;
  vertical_x_ = x;
  bar->setValue(scrolled);
  ScrollToCursor();
  event->accept();
}

void ReportField::paintEvent(QPaintEvent* event) {
  // Qt asks to repaint the caret and selection where the block's own layout
  // would have them; for a long report the view is small enough to repaint whole.
  if (LongLayout() != nullptr && event->rect() != viewport()->rect()) {
    viewport()->update();
  }
  QTextEdit::paintEvent(event);
}

}  // namespace quellmar::ui

/*
 * Lays out a text document so that a very long paragraph costs little to show: short paragraphs go
 * through Qt's own block layouts, while a long one keeps just its text, line starts and item cuts.
 * A document change runs LayOut, which stacks the paragraphs from the top margin down and sets the
 * total size. Drawing, hit tests and caret rectangles then shape the lines they need through
 * LinesOf, and keep them in shaped_ and in_view_ until the next LayOut empties both. Line breaks
 * found elsewhere must be handed over before the edit that inserts their paragraph, since LayOut
 * takes them while that edit is laid out.
 */
#include "ui/long_text/report_layout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>
#include <cmath>

#include "ui/long_text/long_text_policy.h"
#include "ui/long_text/report_line_breaks.h"
#include "ui/long_text/report_metrics.h"

namespace quellmar::ui {
namespace {

// Whole 64ths of a pixel, so 16 pixels are 1024.
qint64 ToFixed(qreal pixels) { return qRound64(pixels * 64); }

// Qt puts a line of fixed height so that its baseline lies four fifths down.
qreal FixedHeightOffset(const QTextLine& line, qreal pitch) {
  // At pitch 16 with ascent 12 and no leading this is 768 - 819 = -51, so the line moves down
  // 51/64 of a pixel and its baseline lies near 12.8. A face with ascent 15 gives 960 - 819 = 141
  // and moves up instead, over the line before it.
  const qint64 adjustment =
      ToFixed(line.ascent() + std::max(line.leading(), qreal(0))) - ToFixed(pitch) * 4 / 5;
  return -qreal(adjustment) / 64;
}

}  // namespace

ReportLayout::ReportLayout(QTextDocument* document) : QAbstractTextDocumentLayout(document) {}

// LayOut compares widths exactly before it takes known breaks, so whoever breaks lines for this
// layout must get the width from here too. A page 400 wide with margins of 4 gives 392; the result
// is at least 1.
qreal ReportLayout::LineWidth(const QTextDocument& document) {
  const qreal page_width =
      document.pageSize().width() > 0 ? document.pageSize().width() : report_metrics::kFieldWidth;
  return std::max(qreal(1), page_width - 2 * document.documentMargin());
}

// The first paragraph's pitch stands for the whole document; before anything is laid out it is the
// default.
qreal ReportLayout::LinePitch() const {
  return paragraphs_.isEmpty() ? report_metrics::kLinePitch : paragraphs_.first().pitch;
}

// The changed range is ignored: LayOut goes through all blocks, but keeps the lines of long
// paragraphs that are as they were. The area to repaint is at least a million pixels high, so that
// it also covers what a longer text had drawn below the new end.
void ReportLayout::documentChanged(int, int, int) {
  LayOut();
  emit documentSizeChanged(size_);
  emit update(QRectF(QPointF(0, 0), QSizeF(size_.width(), std::max(size_.height(), qreal(1e6)))));
}

void ReportLayout::LayOutShort(const QTextBlock& block, Paragraph* paragraph, qreal width) {
  QTextLayout* layout = block.layout();
  QTextOption option = document()->defaultTextOption();
  option.setTextDirection(block.textDirection());
  layout->setTextOption(option);
  layout->beginLayout();
  int count = 0;
  for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
    line.setLeadingIncluded(true);
    line.setLineWidth(width);
    // Lines stand at multiples of the pitch within the paragraph, and the layout itself is then
    // placed at the paragraph's top. That is why draw passes an offset of zero.
    line.setPosition(
        QPointF(0, count * paragraph->pitch + FixedHeightOffset(line, paragraph->pitch)));
    ++count;
  }
  layout->endLayout();
  layout->setPosition(QPointF(document()->documentMargin(), paragraph->top));
  paragraph->lines = std::max(count, 1);
}

void ReportLayout::LayOut() {
  QTextDocument* doc = document();
  const qreal margin = doc->documentMargin();
  const qreal page_width =
      doc->pageSize().width() > 0 ? doc->pageSize().width() : report_metrics::kFieldWidth;
  const qreal width = LineWidth(*doc);
  // Entries go by block number and survive the resize, so that a long paragraph can be compared
  // below with what was found for it last time.
  paragraphs_.resize(doc->blockCount());
  // Lines shaped earlier hold text and positions that may no longer be right.
  shaped_.clear();
  in_view_.reset();
  qreal y = margin;
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
    Paragraph& paragraph = paragraphs_[block.blockNumber()];
    const QTextBlockFormat format = block.blockFormat();
    paragraph.pitch = format.lineHeightType() == QTextBlockFormat::FixedHeight
                          ? format.lineHeight()
                          : QFontMetricsF(doc->defaultFont()).lineSpacing();
    paragraph.top = y;
    // The block's length counts its paragraph separator, hence the - 1 wherever it is compared
    // with a text's size.
    if (!long_text::IsLongParagraph(block.length())) {
      paragraph.is_long = false;
      paragraph.text.clear();
      paragraph.starts.clear();
      paragraph.cuts.clear();
      LayOutShort(block, &paragraph, width);
    } else {
      // Breaking a long paragraph is the costly step, so it is skipped while revision, width and
      // size are the same. An entry that was short, or is new, always goes through here.
      if (!paragraph.is_long || paragraph.revision != block.revision() ||
          paragraph.width != width || paragraph.text.size() != block.length() - 1) {
        // The block's own layout may hold lines from when the paragraph was short; a long one is
        // drawn from its starts and cuts instead.
        block.layout()->clearLayout();
        paragraph.is_long = true;
        // The font as the block's text has it, which is what Qt's layout draws with.
        const QFont font = block.begin().fragment().charFormat().font();
        // The cheap comparisons come first; the text itself is compared below, and only if these
        // hold.
        const bool known_fits = !known_.starts.isEmpty() && known_.width == width &&
                                known_.font == font && known_.text.size() == block.length() - 1;
        // Breaks given for this very block number are taken on the caller's word, without reading
        // the block's text back; others must match it character for character.
        bool known_holds = known_fits && known_paragraph_ == block.blockNumber();
        if (known_holds) {
          paragraph.text = std::move(known_.text);
        } else {
          paragraph.text = block.text();
          known_holds = known_fits && known_.text == paragraph.text;
        }
        if (known_holds) {
          paragraph.starts = std::move(known_.starts);
          paragraph.cuts = std::move(known_.cuts);
        } else {
          LineBreaker breaker(font, width);
          paragraph.starts = breaker.LineStarts(paragraph.text);
          paragraph.cuts = breaker.ItemCutsOfLastText();
        }
        // Known breaks serve one paragraph: the first long one that has to be broken uses them up
        // or drops them.
        known_ = {};
        known_paragraph_ = -1;
        paragraph.revision = block.revision();
        paragraph.width = width;
      }
      paragraph.lines = int(paragraph.starts.size());
    }
    y += paragraph.lines * paragraph.pitch;
  }
  // Three lines at pitch 16 with margins of 4 make a height of 4 + 48 + 4 = 56.
  size_ = QSizeF(page_width, y + margin);
}

// Call it before an edit that renumbers the paragraph, with the number it will have afterwards.
// When an empty paragraph in front is removed, paragraph 1 becomes 0, whose entry was a short
// one's; the lines saved here spare LayOut from breaking the text again. A short paragraph or a
// number out of range is ignored.
void ReportLayout::KeepLinesOf(int paragraph, int becomes) {
  if (paragraph < 0 || paragraph >= paragraphs_.size() || !paragraphs_[paragraph].is_long) return;
  const Paragraph& p = paragraphs_[paragraph];
  const QTextBlock block = document()->findBlockByNumber(paragraph);
  SetKnownParagraph({p.text, block.begin().fragment().charFormat().font(), p.width, p.starts,
                     p.cuts, QString(), nullptr},
                    becomes);
}

// The last paragraph whose top is not below y. With tops at 4, 20 and 100, y = 50 gives 1; above
// the first it is 0, and past the end the last.
int ReportLayout::ParagraphAt(qreal y) const {
  const auto after = std::upper_bound(paragraphs_.cbegin(), paragraphs_.cend(), y,
                                      [](qreal v, const Paragraph& p) { return v < p.top; });
  return std::max(0, int(after - paragraphs_.cbegin()) - 1);
}

std::unique_ptr<QTextLayout> ReportLayout::LinesOf(int paragraph, int first, int last,
                                                   QTextOption::WrapMode wrap) const {
  const Paragraph& p = paragraphs_[paragraph];
  const qsizetype start = p.starts[first];
  const qsizetype end = last + 1 < p.starts.size() ? p.starts[last + 1] : p.text.size();
  auto layout =
      std::make_unique<QTextLayout>(p.text.mid(start, end - start), document()->defaultFont());
  CutItemsAs(p.cuts, start, end - start, layout.get());
  QTextOption option = document()->defaultTextOption();
  option.setWrapMode(wrap);
  // The whole paragraph's direction, since a piece from its middle might be taken for the other
  // one by itself.
  option.setTextDirection(document()->findBlockByNumber(paragraph).textDirection());
  layout->setTextOption(option);
  return layout;
}

// The line shaped alone, for hit tests and the caret. The pointer holds until a later call empties
// the full cache or the document is laid out again, so use it before asking for another line.
QTextLayout* ReportLayout::ShapedLine(int paragraph, int line) const {
  const quint64 key = (quint64(paragraph) << 32) | quint32(line);
  if (auto found = shaped_.constFind(key); found != shaped_.cend()) return found->get();
  if (shaped_.size() > 512) shaped_.clear();
  const Paragraph& p = paragraphs_[paragraph];
  // Without wrapping, the piece stays one line even if it comes out a little wider than the field.
  std::shared_ptr<QTextLayout> shaped = LinesOf(paragraph, line, line, QTextOption::NoWrap);
  shaped->beginLayout();
  QTextLine text_line = shaped->createLine();
  text_line.setLeadingIncluded(true);
  text_line.setLineWidth(size_.width() - 2 * document()->documentMargin());
  text_line.setPosition(QPointF(0, line * p.pitch + FixedHeightOffset(text_line, p.pitch)));
  shaped->endLayout();
  shaped->setPosition(QPointF(document()->documentMargin(), p.top));
  shaped_.insert(key, shaped);
  return shaped.get();
}

void ReportLayout::draw(QPainter* painter, const PaintContext& context) {
  // Qt's field keeps what a paragraph draws inside the page's margins: the
  // mark a selection puts after a paragraph's end goes no further.
  const qreal margin = document()->documentMargin();
  const QRectF page(margin, 0, size_.width() - 2 * margin, size_.height());
  const QRectF clip = context.clip.isValid() ? context.clip & page : page;
  painter->setPen(context.palette.color(QPalette::Text));
  const int cursor_width = property("cursorWidth").isValid() ? property("cursorWidth").toInt() : 1;
  QTextDocument* doc = document();
  for (int number = ParagraphAt(clip.top()); number < paragraphs_.size(); ++number) {
    const Paragraph& p = paragraphs_[number];
    if (p.top > clip.bottom()) break;
    const QTextBlock block = doc->findBlockByNumber(number);
    const int base = block.position();
    const int length = block.length();
    // The selections as ranges of [from, from + count) of the block's text.
    const auto ranges = [&](int from, int count, bool last_line) {
      QList<QTextLayout::FormatRange> result;
      for (const Selection& selection : context.selections) {
        // Counted from the start of the piece drawn: for a piece from 50 with 80 characters, a
        // selection of 40 to 70 gives -10 to 20, which becomes a range at 0 of length 20.
        const int start = selection.cursor.selectionStart() - base - from;
        int end = selection.cursor.selectionEnd() - base - from;
        if (end <= 0 || start >= count + (last_line ? 1 : 0) || end <= start) continue;
        if (!last_line && end > count) end = count;  // the rest is the next line's
        QTextLayout::FormatRange range;
        range.start = std::max(start, 0);
        range.length = end - range.start;
        range.format = selection.format;
        result.append(range);
      }
      return result;
    };
    if (!p.is_long) {
      block.layout()->draw(painter, QPointF(0, 0), ranges(0, length - 1, true), clip);
      const int cursor = context.cursorPosition - base;
      if (cursor >= 0 && cursor < length) {
        block.layout()->drawCursor(painter, QPointF(0, 0), cursor, cursor_width);
      }
      continue;
    }
    const int first = std::max(0, int(std::floor((clip.top() - p.top) / p.pitch)) - 1);
    const int last = std::min(p.lines - 1, int(std::ceil((clip.bottom() - p.top) / p.pitch)) + 1);
    // The lines in view laid out together, as Qt's layout draws a paragraph:
    // selection backgrounds, where lines of a face taller than the line
    // height overlap, and the text over them come out as Qt's.
    // One line more than is in view: Qt breaks a line knowing what follows
    // it, and draws a selection to the end of a line as a line's last.
    const int through = std::min(last + 1, p.lines - 1);
    const QTextLayout* lines = LinesInView(number, first, through);
    const int from = int(p.starts[first]);
    const int count = int(lines->text().size());
    const bool last_line = through == p.lines - 1;
    lines->draw(painter, QPointF(0, 0), ranges(from, count, last_line), clip);
    const int cursor = context.cursorPosition - base - from;
    // A caret right after the piece belongs to the next line's start, unless the paragraph ends
    // here.
    if (cursor >= 0 && (cursor < count || (last_line && cursor == count))) {
      lines->drawCursor(painter, QPointF(0, 0), cursor, cursor_width);
    }
  }
}

// Keeps one range of lines, so that repainting an unmoved view, as for a blinking caret, shapes
// nothing anew.
const QTextLayout* ReportLayout::LinesInView(int paragraph, int first, int last) const {
  const Paragraph& p = paragraphs_[paragraph];
  if (in_view_ && in_view_paragraph_ == paragraph && in_view_first_ == first &&
      in_view_last_ == last) {
    return in_view_.get();
  }
  const qsizetype start = p.starts[first];
  std::unique_ptr<QTextLayout> layout =
      LinesOf(paragraph, first, last, document()->defaultTextOption().wrapMode());
  layout->setCacheEnabled(true);
  const qreal width = size_.width() - 2 * document()->documentMargin();
  layout->beginLayout();
  for (int line = first; line <= last; ++line) {
    QTextLine text_line = layout->createLine();
    if (!text_line.isValid()) break;
    text_line.setLeadingIncluded(true);  // as Qt's document layout has its lines
    text_line.setLineWidth(width);
    // The line ends where the line breaker ended it (where hit tests and
    // the caret have it), should Qt break these lines alone otherwise: at the
    // width that has Qt end it there, or as near before as there is one.
    const qsizetype wanted =
        (line + 1 < p.starts.size() ? p.starts[line + 1] : p.text.size()) - start;
    const auto line_end = [&text_line] { return text_line.textStart() + text_line.textLength(); };
    if (line_end() != wanted) {
      qreal low = 1;
      qreal high = 4 * width;
      // Halves the range of widths until the line ends as wanted: at width 392 it tries 784.5,
      // then 392.75 if that ran too far. The bound of 32 steps ends the search where no width
      // fits.
      for (int step = 0; step < 32 && line_end() != wanted; ++step) {
        const qreal middle = (low + high) / 2;
        text_line.setLineWidth(middle);
        (line_end() > wanted ? high : low) = middle;
      }
      // The last width tried may run past the wanted end; `low` is the widest tried that does not.
      if (line_end() != wanted) text_line.setLineWidth(low);
    }
    text_line.setPosition(QPointF(0, line * p.pitch + FixedHeightOffset(text_line, p.pitch)));
  }
  layout->endLayout();
  layout->setPosition(QPointF(document()->documentMargin(), p.top));
  in_view_ = std::move(layout);
  in_view_paragraph_ = paragraph;
  in_view_first_ = first;
  in_view_last_ = last;
  return in_view_.get();
}

int ReportLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const {
  if (paragraphs_.isEmpty()) return -1;
  if (accuracy == Qt::ExactHit && !QRectF(QPointF(0, 0), size_).contains(point)) return -1;
  const int number = ParagraphAt(point.y());
  const Paragraph& p = paragraphs_[number];
  const QTextBlock block = document()->findBlockByNumber(number);
  // As Qt's layout finds it: the first line whose own height (often more
  // than the fixed line height) reaches down to the point.
  const auto line_at = [&](int line) {
    return p.is_long ? ShapedLine(number, line)->lineAt(0) : block.layout()->lineAt(line);
  };
  const int line_count = p.is_long ? p.lines : block.layout()->lineCount();
  if (line_count == 0) return block.position();
  const qreal origin = p.top;
  // Starts two lines early, because a tall line above may reach down to the point; only a few
  // lines are shaped however long the paragraph is.
  int line = std::clamp(int(std::floor((point.y() - p.top) / p.pitch)) - 2, 0, line_count - 1);
  for (; line < line_count - 1; ++line) {
    const QTextLine candidate = line_at(line);
    if (point.y() <= origin + candidate.y() + candidate.height()) break;
  }
  const QTextLine text_line = line_at(line);
  const qreal left = document()->documentMargin();
  const int offset = text_line.xToCursor(point.x() - left);
  return block.position() + (p.is_long ? int(p.starts[line]) : 0) + offset;
}

QRectF ReportLayout::frameBoundingRect(QTextFrame*) const { return QRectF(QPointF(0, 0), size_); }

QRectF ReportLayout::blockBoundingRect(const QTextBlock& block) const {
  const int number = block.blockNumber();
  if (number < 0 || number >= paragraphs_.size()) return {};
  const Paragraph& p = paragraphs_[number];
  const qreal margin = document()->documentMargin();
  return QRectF(margin, p.top, size_.width() - 2 * margin, p.lines * p.pitch);
}

QRectF ReportLayout::CursorRect(int position) const {
  const QTextBlock block = document()->findBlock(position);
  // A block added since the last layout has no entry yet.
  if (!block.isValid() || block.blockNumber() >= paragraphs_.size()) return {};
  const int number = block.blockNumber();
  const Paragraph& p = paragraphs_[number];
  int offset = position - block.position();
  int line = 0;
  const QTextLayout* layout = block.layout();
  if (p.is_long) {
    line =
        int(std::upper_bound(p.starts.cbegin(), p.starts.cend(), offset) - p.starts.cbegin()) - 1;
    offset -= int(p.starts[line]);
    layout = ShapedLine(number, line);
  } else {
    const QTextLine text_line = layout->lineForTextPosition(offset);
    line = text_line.isValid() ? text_line.lineNumber() : 0;
  }
  const QTextLine text_line = p.is_long ? layout->lineAt(0) : layout->lineAt(line);
  if (!text_line.isValid()) return QRectF(document()->documentMargin(), p.top, 1, p.pitch);
  // As Qt's field has it: the shaped line's own height where it stands.
  const QPointF origin = layout->position();
  return QRectF(origin.x() + text_line.cursorToX(offset), origin.y() + text_line.y(), 1,
                text_line.height());
}

// Measured from the middle of the caret's line: a line at 20 of height 16 and a distance of 16
// give y = 44. An x below zero keeps the caret's own. Past the top it is the document's start,
// past the last line its end, where the final separator counted by characterCount is left out.
int ReportLayout::PositionAtDistance(int position, qreal distance, qreal x) const {
  QRectF here = CursorRect(position);
  if (x >= 0) here.moveLeft(x);
  const qreal y = here.center().y() + distance;
  if (y < 0) return 0;
  if (y >= size_.height() - document()->documentMargin()) return document()->characterCount() - 1;
  return hitTest(QPointF(here.x(), y), Qt::FuzzyHit);
}

}  // namespace quellmar::ui

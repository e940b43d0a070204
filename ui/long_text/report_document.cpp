#include "ui/long_text/report_document.h"

#include <QTextBlockFormat>
#include <QTextCursor>
#include <algorithm>
#include <utility>

namespace quellmar::ui {

std::unique_ptr<QTextDocument> NewReportDocument(const QFont& font, const QTextOption& option,
                                                 bool long_layout) {
  auto document = std::make_unique<QTextDocument>();
  document->setDefaultFont(font);
  document->setDefaultTextOption(option);
  document->setUndoRedoEnabled(false);
  if (long_layout) document->setDocumentLayout(new ReportLayout(document.get()));
  return document;
}

namespace {

// Whether the first line of the text made of `pieces` is `line`.
bool FirstLineIs(const QStringList& pieces, QStringView line) {
  for (const QString& piece : pieces) {
    if (piece.isEmpty()) continue;
    if (line.isEmpty()) return piece.front() == u'\n';
    const qsizetype compared = std::min(line.size(), piece.size());
    if (QStringView(piece).first(compared) != line.first(compared)) return false;
    line = line.sliced(compared);
    if (line.isEmpty() && compared < piece.size()) return piece[compared] == u'\n';
  }
  return false;
}

// Gives `layout` the breaks known for the first line of `text`, which is
// about to be inserted as the first paragraph.
void KnowFirstLine(ReportLayout& layout, const QString& text, ReportLayout::KnownBreaks known) {
  // The text's first line is the paragraph the breaks were found for (as
  // the calculation found it, or as seen here): the layout need not read
  // it back once it is inserted.
  const qsizetype line = known.text.size();
  if (line > 0 && line < text.size() && text[line] == u'\n' &&
      (known.first_line_of.isSharedWith(text) || QStringView(text).first(line) == known.text)) {
    layout.SetKnownFirstParagraph(std::move(known));
  } else {
    layout.SetKnownBreaks(std::move(known));
  }
}

// An empty document's cursor, its block at the fixed height `line_pitch`.
QTextCursor StartAtPitch(QTextDocument& document, int line_pitch) {
  QTextBlockFormat pitch;
  pitch.setLineHeight(line_pitch, QTextBlockFormat::FixedHeight);
  QTextCursor cursor(&document);
  cursor.setBlockFormat(pitch);
  return cursor;
}

}  // namespace

void PutLongReport(QTextDocument& document, ReportLayout& layout, const QString& text,
                   int line_pitch, ReportLayout::KnownBreaks known) {
  KnowFirstLine(layout, text, std::move(known));
  // The format first, then the text in one insertion: the long paragraph is
  // laid out once.
  document.clear();
  StartAtPitch(document, line_pitch).insertText(text);
}

std::unique_ptr<QTextDocument> MakeLongReportDocument(const QStringList& pieces,
                                                      const ReportDocumentSetting& setting,
                                                      ReportLayout::KnownBreaks known,
                                                      const std::atomic<bool>* stop) {
  std::unique_ptr<QTextDocument> document = NewReportDocument(setting.font, setting.option, true);
  document->setPageSize(setting.page_size);
  auto* layout = qobject_cast<ReportLayout*>(document->documentLayout());
  QTextCursor cursor = StartAtPitch(*document, setting.line_pitch);
  cursor.insertBlock();
  // Each piece as the field appends it: the long line is laid out once it is
  // whole, and the lines after it do not change it.
  if (!known.text.isEmpty() && FirstLineIs(pieces, known.text)) {
    layout->SetKnownParagraph(std::move(known), 1);
  }
  // In one edit, laid out once at its end. Each piece in one insertion: in
  // smaller ones the document's buffer grows by steps, and the window's peak
  // memory with it (by 16 MiB at 10 MB); a stop is seen between them.
  cursor.beginEditBlock();
  for (const QString& piece : pieces) {
    if (stop != nullptr && stop->load(std::memory_order_relaxed)) return nullptr;
    cursor.insertText(piece);
  }
  cursor.endEditBlock();
  return document;
}

}  // namespace quellmar::ui

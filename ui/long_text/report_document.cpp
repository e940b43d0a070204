#include "ui/long_text/report_document.h"

#include <QTextBlockFormat>
#include <QTextCursor>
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

void PutLongReport(QTextDocument& document, ReportLayout& layout, const QString& text,
                   int line_pitch, ReportLayout::KnownBreaks known) {
  // The text's first line is the paragraph the breaks were found for (as
  // the calculation found it, or as seen here): the layout need not read
  // it back once it is inserted below.
  const qsizetype line = known.text.size();
  if (line > 0 && line < text.size() && text[line] == u'\n' &&
      (known.first_line_of.isSharedWith(text) || QStringView(text).first(line) == known.text)) {
    layout.SetKnownFirstParagraph(std::move(known));
  } else {
    layout.SetKnownBreaks(std::move(known));
  }
  QTextBlockFormat pitch;
  pitch.setLineHeight(line_pitch, QTextBlockFormat::FixedHeight);
  // The format first, then the text in one insertion: the long paragraph is
  // laid out once.
  document.clear();
  QTextCursor cursor(&document);
  cursor.setBlockFormat(pitch);
  cursor.insertText(text);
}

std::unique_ptr<QTextDocument> MakeLongReportDocument(const QString& text,
                                                      const ReportDocumentSetting& setting,
                                                      ReportLayout::KnownBreaks known) {
  std::unique_ptr<QTextDocument> document = NewReportDocument(setting.font, setting.option, true);
  document->setPageSize(setting.page_size);
  auto* layout = qobject_cast<ReportLayout*>(document->documentLayout());
  PutLongReport(*document, *layout, text, setting.line_pitch, std::move(known));
  return document;
}

}  // namespace quellmar::ui

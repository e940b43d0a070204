// The report field's documents: how one is set up, and how a long report is
// put into one. A long report's document can be made on any thread (Qt's
// text documents are reentrant) and handed to the field ready, so that the
// window's thread never copies megabytes into a document.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <QTextOption>
#include <atomic>
#include <memory>

#include "ui/long_text/report_layout.h"

namespace quellmar::ui {

// How the report field sets up its documents.
struct ReportDocumentSetting {
  QFont font;
  QTextOption option;
  // As the field gives its document the viewport's width: the long layout
  // breaks at the same width, so the field need not break the text again.
  QSizeF page_size;
  int line_pitch = 0;
};

// An empty document set up as the field's, laid out by a ReportLayout when
// `long_layout`.
std::unique_ptr<QTextDocument> NewReportDocument(const QFont& font, const QTextOption& option,
                                                 bool long_layout);

// Puts `text` into `document`, laid out by `layout`, in place of what it held:
// each line at the fixed height `line_pitch`, the text in one insertion. The
// breaks known for its first paragraph are taken where they hold.
void PutLongReport(QTextDocument& document, ReportLayout& layout, const QString& text,
                   int line_pitch, ReportLayout::KnownBreaks known);

// A long report's whole document as the field would hold it once it has
// shown the `pieces` of its text one after the other, but for an empty
// paragraph in front: a field that takes a document puts its caret at the
// start, and where that is in a long paragraph, Qt itemizes all of it to
// find the caret's line. The field removes that paragraph once its caret is
// elsewhere (ReportField::ShowReady). None once `stop` is set.
std::unique_ptr<QTextDocument> MakeLongReportDocument(const QStringList& pieces,
                                                      const ReportDocumentSetting& setting,
                                                      ReportLayout::KnownBreaks known,
                                                      const std::atomic<bool>* stop = nullptr);

}  // namespace quellmar::ui

// The report field: a read-only QTextEdit that shows short reports as Qt
// lays them out and reports with a very long line (a pasted name of
// megabytes) through a ReportLayout, which shapes only what is in view.
#pragma once

#include <QTextEdit>

#include <memory>

#include "ui/long_text/report_layout.h"
#include "ui/long_text/report_metrics.h"

namespace quellmar::ui {

class ReportField : public QTextEdit {
  Q_OBJECT

 public:
  explicit ReportField(QWidget* parent = nullptr);

  // Replaces the whole text; each line at the fixed height `line_pitch`.
  void ShowText(const QString& text, int line_pitch);
  // Adds `text` at the end, the caret after it; a report that grows too long
  // for Qt's layout goes over to the long one.
  void AppendText(const QString& text);

  // The font and width a long paragraph shown now is broken with (text and
  // starts empty), and how its document would be set up with lines at
  // `line_pitch`, so that its line breaks and document can be made on
  // another thread...
  ReportLayout::KnownBreaks LongParagraphSetting(int line_pitch = report_metrics::kLinePitch) const;
  // ...and handed back before the text is shown.
  void ExpectBreaks(ReportLayout::KnownBreaks known) { expected_breaks_ = std::move(known); }
  // ...or the document made there (MakeLongReportDocument) shown in place of
  // the field's own, the caret at its end, as AppendText leaves it.
  void ShowReady(std::unique_ptr<QTextDocument> document);

  // Read-only, the field takes nothing from an input method.
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 protected:
  // The selection as shown, no-break spaces and all.
  QMimeData* createMimeDataFromSelection() const override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  ReportLayout* LongLayout() const;
  // ShowText but for the caret; whether the text went to the long layout.
  bool Replace(const QString& text, int line_pitch);
  void UseDocument(bool long_text);
  // Shows `next` in place of the document shown, which goes if it was the field's.
  void Adopt(std::unique_ptr<QTextDocument> next);
  void ScrollToCursor();

  ReportLayout::KnownBreaks expected_breaks_;
  // Where the caret went by the last key up or down, and the x it keeps
  // while it goes on up or down.
  int vertical_position_ = -1;
  qreal vertical_x_ = 0;
};

}  // namespace quellmar::ui

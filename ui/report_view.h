// The report field: a read-only QTextEdit that shows short reports as Qt
// lays them out and reports with a very long line (a pasted name of
// megabytes) through a ReportLayout, which shapes only what is in view.
#pragma once

#include <QTextEdit>

namespace quellmar::ui {

class ReportLayout;

class ReportView : public QTextEdit {
  Q_OBJECT

 public:
  explicit ReportView(QWidget* parent = nullptr);

  // Replaces the whole text; each line at the fixed height `line_pitch`.
  void ShowText(const QString& text, int line_pitch);
  // Adds `text` at the end, the caret after it; a report that grows too long
  // for Qt's layout goes over to the long one.
  void AppendText(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  ReportLayout* LongLayout() const;
  void UseDocument(bool long_text);
  void ScrollToCursor();

  // Where the caret went by the last key up or down, and the x it keeps
  // while it goes on up or down.
  int vertical_position_ = -1;
  qreal vertical_x_ = 0;
};

}  // namespace quellmar::ui

// A document layout for reports with a paragraph too long for Qt's own
// layout (which shapes a whole paragraph at once): short paragraphs are laid
// out by Qt, a long one gets its line breaks from a LineBreaker and only its
// visible lines are shaped, each when drawn. Lines sit as Qt's layout puts
// them, at the blocks' fixed line height.
#pragma once

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <QTextLayout>
#include <memory>

#include "ui/long_text/report_metrics.h"

namespace quellmar::ui {

struct ReportDocumentSetting;

class ReportLayout : public QAbstractTextDocumentLayout {
  Q_OBJECT

 public:
  explicit ReportLayout(QTextDocument* document);

  // Line breaks of a long paragraph found beforehand (by a LineBreaker on
  // another thread): the next layout of a paragraph of exactly this text,
  // font and width takes them instead of finding them again.
  struct KnownBreaks {
    QString text;
    QFont font;
    qreal width = 0;
    QList<qsizetype> starts;
    QList<qsizetype> cuts;  // LineBreaker::ItemCutsOfLastText()
    // A text whose first line has been found to be `text`, held shared.
    QString first_line_of;
    // Given to whoever finds the breaks of a report yet to be shown: how
    // the field would set up the report's document, so that it can be made
    // ready beside them (CalculatedReport::document).
    std::shared_ptr<const ReportDocumentSetting> document;
  };
  void SetKnownBreaks(KnownBreaks known) {
    known_ = std::move(known);
    known_paragraph_ = -1;
  }
  // The same, from one who has made sure that the next change of the
  // document inserts `known.text` as its first paragraph: then that
  // paragraph's text is not read back from the document (a copy and a
  // comparison of megabytes on the window's thread).
  void SetKnownFirstParagraph(KnownBreaks known) { SetKnownParagraph(std::move(known), 0); }
  // The same for the paragraph numbered `paragraph`.
  void SetKnownParagraph(KnownBreaks known, int paragraph) {
    known_ = std::move(known);
    known_paragraph_ = paragraph;
  }
  // For one who is about to make paragraph `paragraph`, as it is laid out
  // now, the paragraph numbered `becomes` (by removing paragraphs before
  // it): its lines are kept, not found again.
  void KeepLinesOf(int paragraph, int becomes);
  // The width that long paragraphs of `document` are broken at.
  static qreal LineWidth(const QTextDocument& document);

  void draw(QPainter* painter, const PaintContext& context) override;
  int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
  int pageCount() const override { return 1; }
  QSizeF documentSize() const override { return size_; }
  QRectF frameBoundingRect(QTextFrame* frame) const override;
  QRectF blockBoundingRect(const QTextBlock& block) const override;

  // Where the caret stands at `position` (document coordinates), and the
  // position `distance` pixels below it (above, when negative) at the same
  // x, or at `x` where given.
  QRectF CursorRect(int position) const;
  int PositionAtDistance(int position, qreal distance, qreal x = -1) const;
  qreal LinePitch() const;

 protected:
  void documentChanged(int from, int removed, int added) override;

 private:
  struct Paragraph {
    qreal top = 0;
    qreal pitch = report_metrics::kLinePitch;
    int revision = -1;
    qreal width = -1;
    QString text;             // long paragraphs only
    QList<qsizetype> starts;  // long paragraphs only
    QList<qsizetype> cuts;    // long paragraphs only: see ItemCuts()
    int lines = 1;
    bool is_long = false;
  };

  void LayOut();
  void LayOutShort(const QTextBlock& block, Paragraph* paragraph, qreal width);
  int ParagraphAt(qreal y) const;
  // A layout of lines `first` to `last` of a long paragraph, not laid out yet.
  std::unique_ptr<QTextLayout> LinesOf(int paragraph, int first, int last,
                                       QTextOption::WrapMode wrap) const;
  // The shaped line `line` of a long paragraph, made on first use.
  QTextLayout* ShapedLine(int paragraph, int line) const;
  // Lines `first` to `last` of a long paragraph in one layout, for drawing.
  const QTextLayout* LinesInView(int paragraph, int first, int last) const;

  QList<Paragraph> paragraphs_;
  QSizeF size_;
  mutable QHash<quint64, std::shared_ptr<QTextLayout>> shaped_;
  KnownBreaks known_;
  int known_paragraph_ = -1;  // the paragraph known_ is known to be, if any
  mutable std::unique_ptr<QTextLayout> in_view_;
  mutable int in_view_paragraph_ = -1;
  mutable int in_view_first_ = -1;
  mutable int in_view_last_ = -1;
};

}  // namespace quellmar::ui

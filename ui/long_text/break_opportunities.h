// Where a long paragraph may be broken between lines, as Qt's
// QTextBoundaryFinder finds it over the whole paragraph, but found a piece at
// a time as the text is gone through: a finder over megabytes works them all
// out at once (a tenth of a second at 10 MB), and cannot be stopped meanwhile.
#pragma once

#include <QStringView>
#include <QTextBoundaryFinder>
#include <memory>

namespace quellmar::ui {

class BreakOpportunities {
 public:
  // Pieces of about `piece` characters; smaller ones only in tests.
  explicit BreakOpportunities(QStringView text, qsizetype piece = qsizetype(1) << 16);

  // The first break opportunity after `position` (the text's end, if none is
  // before it). Cheapest when the positions asked for go forward.
  qsizetype NextAfter(qsizetype position);

 private:
  // Whether the rules of line breaking look no further back than the
  // character before `position`: two ASCII letters (never a break between
  // them) or two common Chinese characters (always one).
  bool IsSeam(qsizetype position) const;
  void FindPieceAt(qsizetype position);

  QStringView text_;
  qsizetype piece_;
  qsizetype begin_ = -1;  // the piece [begin_, end_) the finder is over
  qsizetype end_ = -1;
  std::unique_ptr<QTextBoundaryFinder> finder_;
};

}  // namespace quellmar::ui

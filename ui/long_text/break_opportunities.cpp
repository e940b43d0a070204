#include "ui/long_text/break_opportunities.h"

namespace quellmar::ui {
namespace {

bool IsAsciiLetter(char16_t unit) { return (unit | 0x20) >= 'a' && (unit | 0x20) <= 'z'; }

bool IsCommonChinese(char16_t unit) { return unit >= 0x4E00 && unit <= 0x9FFF; }

}  // namespace

BreakOpportunities::BreakOpportunities(QStringView text, qsizetype piece)
    : text_(text), piece_(std::max(piece, qsizetype(2))) {}

bool BreakOpportunities::IsSeam(qsizetype position) const {
  if (position <= 0 || position >= text_.size()) return false;
  const char16_t before = text_[position - 1].unicode();
  const char16_t after = text_[position].unicode();
  return (IsAsciiLetter(before) && IsAsciiLetter(after)) ||
         (IsCommonChinese(before) && IsCommonChinese(after));
}

// A finder started on the character before a seam is in the state the whole
// paragraph's finder is in there: the rules' state after such a character
// depends on it alone. It ends at a seam too, where its own end of text is
// no longer taken for a break opportunity between letters.
void BreakOpportunities::FindPieceAt(qsizetype position) {
  qsizetype begin = position;
  if (begin_ >= 0 && begin_ <= position && position < end_) return;
  if (end_ > 0 && position >= end_ - 1 && position < end_ + piece_ && IsSeam(end_)) {
    begin = end_ - 1;  // on from the piece before, without a search back
  } else {
    while (begin > 0 && !IsSeam(begin + 1)) --begin;
  }
  qsizetype end = std::min(text_.size(), std::max(begin, position) + piece_);
  while (end < text_.size() && !IsSeam(end)) ++end;
  begin_ = begin;
  end_ = end;
  finder_ = std::make_unique<QTextBoundaryFinder>(QTextBoundaryFinder::Line, text_.data() + begin,
                                                  end - begin);
}

qsizetype BreakOpportunities::NextAfter(qsizetype position) {
  const qsizetype n = text_.size();
  // Runs of letters or of Chinese characters, most of a long name, need no
  // finder.
  if (position + 1 < n && IsCommonChinese(text_[position].unicode()) &&
      IsCommonChinese(text_[position + 1].unicode())) {
    return position + 1;
  }
  while (position + 1 < n && IsAsciiLetter(text_[position].unicode()) &&
         IsAsciiLetter(text_[position + 1].unicode())) {
    ++position;
  }
  if (position + 1 >= n) return n;
  while (position < n) {
    FindPieceAt(position);
    finder_->setPosition(position - begin_);
    const qsizetype found = finder_->toNextBoundary();
    const qsizetype at = found < 0 ? end_ : begin_ + found;
    if (at < end_ || end_ == n) return std::min(at, n);
    // The piece's end: a break between two Chinese characters, none
    // between two letters.
    if (IsCommonChinese(text_[end_].unicode())) return end_;
    position = end_;
  }
  return n;
}

}  // namespace quellmar::ui

// Where the lines of a long paragraph start, wrapped at word boundaries or,
// within a word wider than the line, anywhere, as Qt's own text layout wraps
// it, without shaping the whole paragraph.
#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QStringView>
#include <array>
#include <atomic>
#include <cstddef>
#include <limits>
#include <vector>

class QTextLayout;

namespace quellmar::ui {

// Qt's layout shapes a paragraph in items, each of one script and direction
// and at most 4,096 characters long. Where, within runs longer than that, it
// starts a new item (and so shapes anew: a combining mark there is shaped
// apart from its letter): empty where the paragraph has text of the other
// direction, tabs or objects, whose items this does not follow.
QList<qsizetype> ItemCuts(QStringView text);

// Sets `layout`, which holds `length` characters of a paragraph from `from`
// on, to cut its items where Qt's layout of the whole paragraph does.
void CutItemsAs(const QList<qsizetype>& cuts, qsizetype from, qsizetype length,
                QTextLayout* layout);

class LineBreaker {
 public:
  LineBreaker(const QFont& font, qreal line_width);

  // The start of every line of `text`; the first is 0. Once `stop` is set
  // (from another thread) it soon returns with the lines found so far.
  QList<qsizetype> LineStarts(QStringView text, const std::atomic<bool>* stop = nullptr);
  // ItemCuts() of the text LineStarts() was last given, which must still be
  // there: found while breaking only where Qt's layout was asked.
  const QList<qsizetype>& ItemCutsOfLastText();

 private:
  // 1/64 pixel, as Qt's layout counts.
  using Fixed = qint64;
  static constexpr Fixed kNotMeasured = std::numeric_limits<Fixed>::min();
  static constexpr qint32 kNotMeasured32 = std::numeric_limits<qint32>::min();

  // Advance of one code point that shapes alone, in an item of `script`
  // (Qt chooses fallback faces by the item's script), or -1 when it does not.
  Fixed Advance(char32_t code, int script) {
    if (code < 0x80 && !ascii_advances_.empty()) {
      const Fixed known = ascii_advances_[std::size_t(script) * 128 + code];
      if (known != kNotMeasured) return known;
    }
    return LookedUpAdvance(code, script);
  }
  Fixed LookedUpAdvance(char32_t code, int script);
  Fixed MeasuredAdvance(char32_t code, int script);
  Fixed Kerning(char32_t left, char32_t right) {
    if (left < 0x80 && right < 0x80 && !ascii_kerning_.empty()) {
      const qint32 known = ascii_kerning_[left * 128 + right];
      if (known != kNotMeasured32) return known;
    }
    return LookedUpKerning(left, right);
  }
  Fixed LookedUpKerning(char32_t left, char32_t right);
  Fixed MeasuredKerning(char32_t left, char32_t right);
  // How far the glyph's ink reaches past its advance; Qt's layout keeps it
  // inside the line.
  Fixed Overhang(char32_t code) {
    if (code <= 0xFFFF && !overhangs_.empty()) {
      const qint32 known = overhangs_[code];
      if (known != kNotMeasured32) return known;
    }
    return LookedUpOverhang(code);
  }
  Fixed LookedUpOverhang(char32_t code);
  // Lays out [start, end) of `text` with Qt's own layout, its items cut as in
  // the whole paragraph, and appends the line starts it is sure of; returns
  // where the next line starts.
  qsizetype LayOutWithQt(QStringView text, qsizetype start, QList<qsizetype>* starts);

  // Whether Latin, Greek and Cyrillic letters add up as the face shapes
  // them (some faces kern or join them beyond what pairs show): tried on
  // sample lines against Qt's layout.
  bool LatinAddsUp();

  void ForgetMeasures();

  QFont font_;
  Fixed width_;
  bool latin_adds_up_ = true;
  // What the font was asked, kept: a text of megabytes asks about the same
  // few characters millions of times, and a hash look-up each time costs
  // more than all the rest of the breaking. Flat tables for ASCII and the
  // BMP, filled as met; the hashes behind them for the rest.
  std::vector<Fixed> ascii_advances_;  // [script * 128 + code]
  struct RecentAdvance {
    quint64 key = ~quint64(0);
    Fixed advance = 0;
  };
  std::array<RecentAdvance, 1024> recent_advances_;
  QHash<quint64, Fixed> advances_;
  std::vector<qint32> ascii_kerning_;  // [left * 128 + right]
  QHash<quint64, Fixed> kerning_;
  std::vector<qint32> overhangs_;  // [code], BMP only
  QStringView text_;               // being broken, or last broken
  QList<qsizetype> cuts_;          // of text_, once cuts_found_
  bool cuts_found_ = false;
};

}  // namespace quellmar::ui

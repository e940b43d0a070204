// Where the lines of a long paragraph start, wrapped at word boundaries or,
// within a word wider than the line, anywhere, as Qt's own text layout wraps
// it, without shaping the whole paragraph.
#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QStringView>
#include <atomic>

namespace quellmar::ui {

class LineBreaker {
 public:
  LineBreaker(const QFont& font, qreal line_width);

  // The start of every line of `text`; the first is 0. Once `stop` is set
  // (from another thread) it soon returns with the lines found so far.
  QList<qsizetype> LineStarts(QStringView text, const std::atomic<bool>* stop = nullptr);

 private:
  // 1/64 pixel, as Qt's layout counts.
  using Fixed = qint64;

  // Advance of one code point that shapes alone, in an item of `script`
  // (Qt chooses fallback faces by the item's script), or -1 when it does not.
  Fixed Advance(char32_t code, int script);
  Fixed Kerning(char32_t left, char32_t right);
  // How far the glyph's ink reaches past its advance; Qt's layout keeps it
  // inside the line.
  Fixed Overhang(char32_t code);
  // Lays out [start, end) of `text` with Qt's own layout and appends the line
  // starts it is sure of; returns where the next line starts.
  qsizetype LayOutWithQt(QStringView text, qsizetype start, QList<qsizetype>* starts);

  // Whether Latin, Greek and Cyrillic letters add up as the face shapes
  // them (some faces kern or join them beyond what pairs show): tried on
  // sample lines against Qt's layout.
  bool LatinAddsUp();

  QFont font_;
  Fixed width_;
  bool latin_adds_up_ = true;
  QHash<quint64, Fixed> advances_;
  QHash<quint64, Fixed> kerning_;
  QHash<char32_t, Fixed> overhangs_;
};

}  // namespace quellmar::ui

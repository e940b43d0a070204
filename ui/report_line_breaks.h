// Where the lines of a long paragraph start, wrapped at word boundaries or,
// within a word wider than the line, anywhere, as Qt's own text layout wraps
// it, without shaping the whole paragraph.
#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QStringView>

namespace quellmar::ui {

class LineBreaker {
 public:
  LineBreaker(const QFont& font, qreal line_width);

  // The start of every line of `text`; the first is 0.
  QList<qsizetype> LineStarts(QStringView text);

 private:
  // 1/64 pixel, as Qt's layout counts.
  using Fixed = qint64;

  // Advance of one code point that shapes alone, in an item of `script`
  // (Qt chooses fallback faces by the item's script), or -1 when it does not.
  Fixed Advance(char32_t code, int script);
  Fixed Kerning(char32_t left, char32_t right);
  // Lays out [start, end) of `text` with Qt's own layout and appends the line
  // starts it is sure of; returns where the next line starts.
  qsizetype LayOutWithQt(QStringView text, qsizetype start, QList<qsizetype>* starts);

  QFont font_;
  Fixed width_;
  QHash<quint64, Fixed> advances_;
  QHash<quint64, Fixed> kerning_;
};

}  // namespace quellmar::ui

#include "ui/long_text/report_line_breaks.h"

#include <QChar>
#include <QFontMetricsF>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

#include "ui/long_text/break_opportunities.h"

namespace quellmar::ui {
namespace {

constexpr qsizetype kQtWindow = 2048;  // characters handed to Qt's layout at a time

qint64 ToFixed(qreal pixels) { return qRound64(pixels * 64); }

char32_t CodeAt(QStringView text, qsizetype i, int* length) {
  const QChar c = text[i];
  if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
    *length = 2;
    return QChar::surrogateToUcs4(c, text[i + 1]);
  }
  *length = 1;
  return c.unicode();
}

// Scripts whose letters each take one glyph of their own advance, whatever
// stands beside them; in the rest letters join, reorder or stack.
bool IsSimpleScript(QChar::Script script) {
  switch (script) {
    case QChar::Script_Common:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
    case QChar::Script_Armenian:
    case QChar::Script_Hebrew:
    case QChar::Script_Georgian:
    case QChar::Script_Hangul:
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Bopomofo:
    case QChar::Script_Yi:
      return true;
    default:
      return false;
  }
}

bool ShapesAlone(char32_t code) {
  switch (QChar::category(code)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
      return false;
    default:
      break;
  }
  if (code >= 0x1F1E6 && code <= 0x1F1FF) return false;  // flags are pairs
  if (code >= 0x1F3FB && code <= 0x1F3FF) return false;  // skin tones join the emoji before
  if ((code >= 0x1100 && code <= 0x11FF) || (code >= 0xA960 && code <= 0xA97F) ||
      (code >= 0xD7B0 && code <= 0xD7FF)) {
    return false;  // conjoining jamo
  }
  return IsSimpleScript(QChar::script(code));
}

// Qt's layout counts these as spaces between words: they end a word and hang
// past the line's end.
bool IsBreakableSpaceBeyondAscii(char32_t code) {
  if (code > 0x3000) return false;  // U+3000, the ideographic space, is the last space
  return QChar::isSpace(code) && QChar::decompositionTag(code) != QChar::NoBreak;
}

inline bool IsBreakableSpace(char32_t code) {
  if (code < 0x80) return code == ' ' || (code >= 0x09 && code <= 0x0D);
  return IsBreakableSpaceBeyondAscii(code);
}

// A letter of the script, beside which a shared character (digit, space,
// emoji) is measured in that script's face.
char32_t Representative(QChar::Script script) {
  switch (script) {
    case QChar::Script_Han:
      return 0x4E00;
    case QChar::Script_Hiragana:
      return 0x3042;
    case QChar::Script_Katakana:
      return 0x30A2;
    case QChar::Script_Hangul:
      return 0xAC00;
    case QChar::Script_Bopomofo:
      return 0x3105;
    case QChar::Script_Yi:
      return 0xA000;
    case QChar::Script_Hebrew:
      return 0x05D0;
    case QChar::Script_Armenian:
      return 0x0561;
    case QChar::Script_Georgian:
      return 0x10D0;
    default:
      return 0;
  }
}

// Latin, Greek and Cyrillic faces kern pairs of letters; CJK faces do not.
bool MayKern(char32_t code) { return code < 0x0530; }

constexpr qsizetype kMaxItemLength = 4096;  // Qt's

}  // namespace

QList<qsizetype> ItemCuts(QStringView text) {
  QList<qsizetype> cuts;
  const auto cut_run = [&](qsizetype from, qsizetype to) {
    for (qsizetype at = from + kMaxItemLength; at < to; at += kMaxItemLength) cuts.append(at);
  };
  // Runs of one script as Qt finds them: common characters and marks go with
  // the script before them (at the start, with the first one after).
  QChar::Script script = QChar::Script_Common;
  qsizetype run = 0;
  for (qsizetype i = 0; i < text.size();) {
    int length = 0;
    const char32_t code = CodeAt(text, i, &length);
    QChar::Script own = QChar::Script_Common;
    if (code < 0x80) {
      if (code == u'\t') return {};
      if ((code | 0x20) >= 'a' && (code | 0x20) <= 'z') own = QChar::Script_Latin;
    } else if (code >= 0x4E00 && code <= 0x9FFF) {  // the common Chinese characters
      own = QChar::Script_Han;
    } else {
      // Right-to-left letters and numbers and the controls of direction all
      // lie above U+0590.
      if (code >= 0x0590) {
        switch (QChar::direction(code)) {
          case QChar::DirR:
          case QChar::DirAL:
          case QChar::DirAN:
          case QChar::DirRLE:
          case QChar::DirRLO:
          case QChar::DirLRE:
          case QChar::DirLRO:
          case QChar::DirPDF:
          case QChar::DirRLI:
          case QChar::DirLRI:
          case QChar::DirFSI:
          case QChar::DirPDI:
            return {};
          default:
            break;
        }
        if (code == 0xFFFC || code == 0x2028 || code == 0x2029) return {};
      }
      own = QChar::script(code);
    }
    if (own != script && own > QChar::Script_Common) {
      const QChar::Category category = QChar::category(code);
      const bool mark = category == QChar::Mark_NonSpacing ||
                        category == QChar::Mark_SpacingCombining ||
                        category == QChar::Mark_Enclosing;
      if (script <= QChar::Script_Common) {
        script = own;
      } else if (!mark) {
        cut_run(run, i);
        run = i;
        script = own;
      }
    }
    i += length;
  }
  cut_run(run, text.size());
  return cuts;
}

void CutItemsAs(const QList<qsizetype>& cuts, qsizetype from, qsizetype length,
                QTextLayout* layout) {
  QList<QTextLayout::FormatRange> ranges;
  const auto first = std::upper_bound(cuts.cbegin(), cuts.cend(), from);
  for (auto cut = first; cut != cuts.cend() && *cut < from + length; ++cut) {
    // A range of no format: it only makes Qt start an item where it starts.
    ranges.append({int(*cut - from), int(from + length - *cut), QTextCharFormat()});
  }
  if (!ranges.isEmpty()) layout->setFormats(ranges);
}

LineBreaker::LineBreaker(const QFont& font, qreal line_width)
    : font_(font), width_(ToFixed(line_width)) {
  // Tried once a face and width (a few milliseconds each time): every long
  // report is broken with the same ones.
  static std::mutex mutex;
  static QHash<QString, bool> tried;
  const QString key = font_.key() + u'/' + QString::number(width_);
  {
    const std::lock_guard lock(mutex);
    if (const auto found = tried.constFind(key); found != tried.cend()) {
      latin_adds_up_ = *found;
      if (!latin_adds_up_) ForgetMeasures();
      return;
    }
  }
  latin_adds_up_ = LatinAddsUp();
  if (!latin_adds_up_) ForgetMeasures();
  const std::lock_guard lock(mutex);
  tried.insert(key, latin_adds_up_);
}

void LineBreaker::ForgetMeasures() {
  ascii_advances_.clear();
  recent_advances_.fill({});
  advances_.clear();
  ascii_kerning_.clear();
  kerning_.clear();
  overhangs_.clear();
}

bool LineBreaker::LatinAddsUp() {
  for (const QString& sample :
       {QStringLiteral("Zhang San AV To Wa ff fi ffi, 12.5% (x) Yves Lloyd \"Taw\" "),
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")}) {
    QString text;
    while (text.size() < 1500) text += sample;
    QTextLayout layout(text, font_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<qsizetype> expected;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(qreal(width_) / 64);
      expected.append(line.textStart());
    }
    layout.endLayout();
    if (LineStarts(text) != expected) return false;
  }
  return true;
}

LineBreaker::Fixed LineBreaker::LookedUpAdvance(char32_t code, int script) {
  if (code < 0x80) {
    if (ascii_advances_.empty()) ascii_advances_.assign(QChar::ScriptCount * 128, kNotMeasured);
    Fixed& advance = ascii_advances_[std::size_t(script) * 128 + code];
    if (advance == kNotMeasured) advance = MeasuredAdvance(code, script);
    return advance;
  }
  const quint64 key = (quint64(script) << 32) | code;
  RecentAdvance& recent =
      recent_advances_[(key * 0x9E3779B97F4A7C15u) >> 54];  // 10 bits: 1,024 slots
  if (recent.key != key) recent = {key, MeasuredAdvance(code, script)};
  return recent.advance;
}

LineBreaker::Fixed LineBreaker::MeasuredAdvance(char32_t code, int script) {
  const quint64 key = (quint64(script) << 32) | code;
  if (const auto found = advances_.constFind(key); found != advances_.cend()) return *found;
  Fixed advance = -1;
  if (ShapesAlone(code) && (latin_adds_up_ || !MayKern(code) || code == ' ')) {
    const QFontMetricsF metrics(font_);
    const QString alone = QString::fromUcs4(&code, 1);
    const char32_t beside = Representative(QChar::Script(script));
    if (beside == 0 || QChar::script(code) != QChar::Script_Common) {
      advance = ToFixed(metrics.horizontalAdvance(alone));
    } else {
      const QString reference = QString::fromUcs4(&beside, 1);
      advance = ToFixed(metrics.horizontalAdvance(reference + alone)) -
                ToFixed(metrics.horizontalAdvance(reference));
    }
  }
  advances_.insert(key, advance);
  return advance;
}

LineBreaker::Fixed LineBreaker::LookedUpKerning(char32_t left, char32_t right) {
  if (!MayKern(left) || !MayKern(right)) return 0;
  if (left < 0x80 && right < 0x80) {
    if (ascii_kerning_.empty()) ascii_kerning_.assign(128 * 128, kNotMeasured32);
    qint32& kerning = ascii_kerning_[left * 128 + right];
    if (kerning == kNotMeasured32) kerning = qint32(MeasuredKerning(left, right));
    return kerning;
  }
  return MeasuredKerning(left, right);
}

LineBreaker::Fixed LineBreaker::MeasuredKerning(char32_t left, char32_t right) {
  const quint64 key = (quint64(left) << 32) | right;
  if (const auto found = kerning_.constFind(key); found != kerning_.cend()) return *found;
  const QFontMetricsF metrics(font_);
  const QString a = QString::fromUcs4(&left, 1);
  const QString b = QString::fromUcs4(&right, 1);
  const Fixed kerning = ToFixed(metrics.horizontalAdvance(a + b)) -
                        ToFixed(metrics.horizontalAdvance(a)) -
                        ToFixed(metrics.horizontalAdvance(b));
  kerning_.insert(key, kerning);
  return kerning;
}

LineBreaker::Fixed LineBreaker::LookedUpOverhang(char32_t code) {
  if (code > 0xFFFF) return 0;
  if (overhangs_.empty()) overhangs_.assign(0x10000, kNotMeasured32);
  qint32& overhang = overhangs_[code];
  if (overhang == kNotMeasured32) {
    const Fixed bearing = ToFixed(QFontMetricsF(font_).rightBearing(QChar(char16_t(code))));
    overhang = qint32(bearing < 0 ? -bearing : 0);
  }
  return overhang;
}

const QList<qsizetype>& LineBreaker::ItemCutsOfLastText() {
  if (!cuts_found_) {
    cuts_ = text_.size() > kMaxItemLength ? ItemCuts(text_) : QList<qsizetype>();
    cuts_found_ = true;
  }
  return cuts_;
}

qsizetype LineBreaker::LayOutWithQt(QStringView text, qsizetype start, QList<qsizetype>* starts) {
  const qsizetype end = std::min(text.size(), start + kQtWindow);
  QTextLayout layout(text.mid(start, end - start).toString(), font_);
  CutItemsAs(ItemCutsOfLastText(), start, end - start, &layout);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  QList<qsizetype> window;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(qreal(width_) / 64);
    window.append(line.textStart());
  }
  layout.endLayout();
  if (end == text.size()) {
    for (qsizetype i = 1; i < window.size(); ++i) starts->append(start + window[i]);
    return text.size();
  }
  // The window's last line may go on past it: it starts the next window.
  if (window.size() < 2) {
    starts->append(end);
    return end;
  }
  for (qsizetype i = 1; i < window.size(); ++i) starts->append(start + window[i]);
  return starts->last();
}

QList<qsizetype> LineBreaker::LineStarts(QStringView text, const std::atomic<bool>* stop) {
  QList<qsizetype> starts{0};
  const qsizetype n = text.size();
  if (n == 0) return starts;
  text_ = text;
  cuts_.clear();
  cuts_found_ = false;
  BreakOpportunities breaks(text);

  qsizetype line_start = 0;
  Fixed line_width = 0;     // of what the line holds, its trailing spaces included
  Fixed pending_space = 0;  // spaces after the line's last word
  qsizetype position = 0;
  int script = QChar::Script_Common;
  char32_t previous = 0;  // the line's last character, for kerning

  const auto start_line = [&](qsizetype at, bool counted = false) {
    if (!counted && at > line_start) starts.append(at);
    line_start = at;
    line_width = 0;
    pending_space = 0;
    previous = 0;
  };
  const auto script_of = [&](char32_t code) {
    if (code < 0x80) {
      if ((code | 0x20) >= 'a' && (code | 0x20) <= 'z') script = QChar::Script_Latin;
      return script;
    }
    if (code >= 0x4E00 && code <= 0x9FFF) return script = QChar::Script_Han;
    const auto own = QChar::script(code);
    if (own != QChar::Script_Common && own != QChar::Script_Inherited) script = own;
    return script;
  };

  // The first break opportunity after the word being measured: found once
  // a word, not asked of each character.
  qsizetype next_break = 0;
  int steps = 0;
  while (position < n) {
    if (stop != nullptr && ++steps % 4096 == 0 && stop->load(std::memory_order_relaxed)) break;
    // Spaces: they hang past the line's end, never break it.
    int length = 0;
    char32_t code = CodeAt(text, position, &length);
    if (IsBreakableSpace(code)) {
      const Fixed advance = Advance(code, script_of(code));
      if (advance < 0) {
        position = LayOutWithQt(text, line_start, &starts);
        start_line(position, true);
        continue;
      }
      pending_space += advance + Kerning(previous, code);
      previous = code;
      position += length;
      continue;
    }
    // A word: up to the next break opportunity or space, measured only as far
    // as it could still fit.
    const Fixed room = width_ - line_width - pending_space;
    Fixed word = Kerning(previous, code);
    bool simple = true;
    qsizetype i = position;
    char32_t last = previous;
    if (next_break <= position) next_break = breaks.NextAfter(position);
    while (i < n && (i == position || i < next_break) && word <= room) {
      code = CodeAt(text, i, &length);
      if (IsBreakableSpace(code)) break;
      const Fixed advance = Advance(code, script_of(code));
      if (advance < 0) {
        simple = false;
        break;
      }
      word += advance + (i == position ? 0 : Kerning(last, code));
      last = code;
      i += length;
    }
    if (!simple) {
      position = LayOutWithQt(text, line_start, &starts);
      start_line(position, true);
      continue;
    }
    if (word + Overhang(last) <= room) {
      line_width += pending_space + word;
      pending_space = 0;
      previous = last;
      position = i;
      continue;
    }
    if (position > line_start) {  // the word goes to the next line
      start_line(position);
      continue;
    }
    // A word wider than the line fills it a character at a time; the line
    // takes at least one.
    Fixed filled = 0;
    qsizetype j = position;
    char32_t before = 0;
    while (j < n) {
      code = CodeAt(text, j, &length);
      if (IsBreakableSpace(code)) break;
      const Fixed advance =
          Advance(code, script_of(code)) + (j == position ? 0 : Kerning(before, code));
      if (j > position && filled + advance + Overhang(code) > width_) break;
      filled += advance;
      before = code;
      j += length;
    }
    position = j;
    start_line(j);
  }
  return starts;
}

}  // namespace quellmar::ui

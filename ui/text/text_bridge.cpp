/*
 * Converts names between UTF-16 and GBK bytes through the core, and turns report bytes into what a
 * text field shows. For a report the work goes span by span: outside the name, CR LF becomes a
 * line break, while inside the name it is made visible like other control characters. The name
 * comes from the typed QString when that is sure to look the same, and otherwise from decoding the
 * bytes.
 */
#include "ui/text/text_bridge.h"

#include <QStringList>
#include <algorithm>
#include <string_view>

#include "score/name_encoding.h"

namespace quellmar::ui {
namespace {

QString WithFieldLineBreaks(const Text& text) {
  // Splits at whole CR LF pairs only, so a stray CR or LF stays in its line and is made visible:
  // "a\r\n\nb" gives "a", a line break, then "␊b". The breaks are put back after that step, or
  // they would be shown as ␊ too.
  QStringList lines = FromGbk(text).split(QStringLiteral("\r\n"));
  for (QString& line : lines) line = ShowControlCharacters(line);
  return lines.join(u'\n');
}

// Whether the bytes of `text` read back as `text` itself: true of every text
// of whole characters without NUL (score/name_encoding.h).
bool ReadsBackAsItself(QStringView text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar unit = text[i];
    if (unit.isNull() || unit.isLowSurrogate()) return false;
    if (unit.isHighSurrogate()) {
      if (i + 1 == text.size() || !text[i + 1].isLowSurrogate()) return false;
      // Skips the low half just checked, which would otherwise be refused as unpaired on the next
      // turn.
      ++i;
    }
  }
  return true;
}

bool IsShownAsItIs(char16_t unit) {
  return unit >= 0x20 && unit != 0x7F && !(unit >= 0x80 && unit < 0xA0) && unit != 0x2028 &&
         unit != 0x2029;
}

}  // namespace

Text ToGbk(const QString& text) {
  // The view carries its own length, so a NUL inside the name does not end it.
  return NameToGbk(
      {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())});
}

QString FromGbk(const Text& text) {
  const std::u16string name = GbkToName(text);
  // Not QString::fromUtf16, which takes a leading U+FEFF for a byte order mark and drops it.
  return QString(reinterpret_cast<const QChar*>(name.data()), static_cast<qsizetype>(name.size()));
}

QString ShowControlCharacters(const QString& text) {
  // Usual text has nothing to replace and is returned as it is, without building a second string.
  if (std::all_of(text.cbegin(), text.cend(),
                  [](QChar character) { return IsShownAsItIs(character.unicode()); })) {
    return text;
  }
  QString shown;
  shown.reserve(text.size());
  for (const QChar character : text) {
    const char16_t unit = character.unicode();
    if (unit < 0x20) {
      // The control pictures follow the order of the codes: LF, 0x0A, becomes U+240A.
      shown.append(QChar(0x2400 + unit));
    } else if (unit == 0x7F) {
      shown.append(QChar(0x2421));
    } else if (!IsShownAsItIs(unit)) {
      // Pads to four digits, and toUpper is there for the hex letters: 0x9B gives "<U+009b>", then
      // "<U+009B>".
      shown.append(QStringLiteral("<U+%1>").arg(unsigned{unit}, 4, 16, QChar(u'0')).toUpper());
    } else {
      shown.append(character);
    }
  }
  return shown;
}

// Knows no spans, so a CR LF that belongs to a name breaks the line here as well; the overloads
// that take a Report keep the two apart.
QString ToFieldText(const Text& text) { return WithFieldLineBreaks(text); }

QString ToFieldText(const Report& report, std::size_t begin, std::size_t size, const QString& name,
                    const Text& name_bytes) {
  const std::size_t end = begin + size;
  QString shown;
  for (const Report::Span& span : report.spans) {
    // Cuts the span down to the requested range: for a span [6, 10) and a request [8, 12), bytes 8
    // and 9 are left. Spans outside the range give from >= to and are skipped.
    const std::size_t from = std::max(begin, span.begin);
    const std::size_t to = std::min(end, span.begin + span.size);
    if (from >= to) continue;
    const std::string_view bytes = report.Bytes(from, to - from);
    if (span.part != Report::Part::kName) {
      // Converted span by span, so a range should not cut a CR LF in two: the half it holds would
      // be shown as ␍ or ␊.
      shown += WithFieldLineBreaks(Text(bytes));
    } else if (bytes.size() == span.size && bytes == name_bytes && ReadsBackAsItself(name)) {
      // Reached only when the whole name is in range, its bytes equal name_bytes and `name`
      // survives the round trip. The cheap comparisons come first, before the scan of the name. An
      // empty name_bytes never matches, as `bytes` is not empty here.
      shown += ShowControlCharacters(name);
    } else {
      shown += ShowControlCharacters(FromGbk(Text(bytes)));
    }
  }
  return shown;
}

QString ToFieldText(const Report& report, const QString& name, const Text& name_bytes) {
  return ToFieldText(report, 0, report.bytes.size(), name, name_bytes);
}

}  // namespace quellmar::ui

#include "ui/text/text_bridge.h"

#include <QStringList>
#include <algorithm>
#include <string_view>

#include "score/name_encoding.h"
#include "score/report_texts.h"

namespace quellmar::ui {
namespace {

QString WithFieldLineBreaks(const Text& text) {
  QStringList lines = FromGbk(text).split(QStringLiteral("\r\n"));
  for (QString& line : lines) line = ShowControlCharacters(line);
  return lines.join(u'\n');
}

// Where the name ends in a report piece that starts with it: before the
// score's label, found from the end, since only digits and the verdict's
// label follow it. A reserved name's report holds no control characters.
std::size_t NameEnd(std::string_view piece) {
  using namespace report_texts;
  if (!piece.starts_with(kNameLabel) || !piece.ends_with(kVerdictLabel)) return 0;
  const std::size_t score_label = piece.rfind(kScoreLabel);
  if (score_label == std::string_view::npos || score_label < kNameLabel.size()) return 0;
  return score_label;
}

// Whether the bytes of `text` read back as `text` itself: true of every text
// of whole characters without NUL (score/name_encoding.h).
bool ReadsBackAsItself(QStringView text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar unit = text[i];
    if (unit.isNull() || unit.isLowSurrogate()) return false;
    if (unit.isHighSurrogate()) {
      if (i + 1 == text.size() || !text[i + 1].isLowSurrogate()) return false;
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
  return NameToGbk(
      {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())});
}

QString FromGbk(const Text& text) {
  const std::u16string name = GbkToName(text);
  // Not QString::fromUtf16, which takes a leading U+FEFF for a byte order mark and drops it.
  return QString(reinterpret_cast<const QChar*>(name.data()), static_cast<qsizetype>(name.size()));
}

QString ShowControlCharacters(const QString& text) {
  if (std::all_of(text.cbegin(), text.cend(),
                  [](QChar character) { return IsShownAsItIs(character.unicode()); })) {
    return text;
  }
  QString shown;
  shown.reserve(text.size());
  for (const QChar character : text) {
    const char16_t unit = character.unicode();
    if (unit < 0x20) {
      shown.append(QChar(0x2400 + unit));
    } else if (unit == 0x7F) {
      shown.append(QChar(0x2421));
    } else if (!IsShownAsItIs(unit)) {
      shown.append(QStringLiteral("<U+%1>").arg(unsigned{unit}, 4, 16, QChar(u'0')).toUpper());
    } else {
      shown.append(character);
    }
  }
  return shown;
}

QString ToFieldText(const Text& report) {
  const std::size_t name_end = NameEnd(report);
  if (name_end == 0) return WithFieldLineBreaks(report);
  const std::size_t name_start = report_texts::kNameLabel.size();
  return WithFieldLineBreaks(report.substr(0, name_start)) +
         ShowControlCharacters(FromGbk(report.substr(name_start, name_end - name_start))) +
         WithFieldLineBreaks(report.substr(name_end));
}

QString ToFieldText(const Text& report, const QString& name, const Text& name_bytes) {
  const std::size_t name_end = NameEnd(report);
  const std::size_t name_start = report_texts::kNameLabel.size();
  if (name_end == 0 || name_end - name_start != name_bytes.size() ||
      report.compare(name_start, name_bytes.size(), name_bytes) != 0 || !ReadsBackAsItself(name)) {
    return ToFieldText(report);
  }
  return WithFieldLineBreaks(report.substr(0, name_start)) + ShowControlCharacters(name) +
         WithFieldLineBreaks(report.substr(name_end));
}

}  // namespace quellmar::ui

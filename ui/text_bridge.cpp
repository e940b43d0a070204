#include "ui/text_bridge.h"

#include "score/name_encoding.h"

namespace quellmar::ui {

Text ToGbk(const QString& text) {
  return NameToGbk(
      {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())});
}

QString FromGbk(const Text& text) {
  const std::u16string name = GbkToName(text);
  // Not QString::fromUtf16, which takes a leading U+FEFF for a byte order mark and drops it.
  return QString(reinterpret_cast<const QChar*>(name.data()), static_cast<qsizetype>(name.size()));
}

QString ToFieldText(const Text& report) {
  QString text = FromGbk(report);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

}  // namespace quellmar::ui

// On Windows the program's answers are UTF-8 whatever the user's code page:
// a console is switched to UTF-8 while the program runs (console_windows.cpp),
// and a pipe or a file gets UTF-8, as on Linux. Only the C library's own
// messages come in the ANSI code page.
#include "app/locale_text.h"

namespace quellmar::app {

QByteArray LocaleEncoding() { return QByteArrayLiteral("UTF-8"); }

LocaleDecoding FromLocaleBytes(std::string_view bytes) {
  LocaleDecoding decoding;
  decoding.text = QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
  decoding.valid_bytes = bytes.size();
  return decoding;
}

std::optional<QByteArray> ToLocaleBytes(const QString& text) { return text.toUtf8(); }

QByteArray ToLocaleBytesOrQuestionMarks(const QString& text) { return text.toUtf8(); }

}  // namespace quellmar::app

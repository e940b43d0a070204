// Text in the encoding of the user's locale (LC_CTYPE), through the C
// library's iconv: what arguments arrive in and what the terminal shows.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string_view>

namespace quellmar::app {

// The locale's character encoding ("UTF-8", "GB18030", ...). The C and POSIX
// locales, whose ASCII can carry no Chinese at all, count as UTF-8, as they
// do for Qt.
QByteArray LocaleEncoding();

struct LocaleDecoding {
  std::optional<QString> text;  // nothing when `bytes` is not text of the encoding
  std::size_t valid_bytes = 0;  // how many leading bytes are
};

LocaleDecoding FromLocaleBytes(std::string_view bytes);

// Nothing when a character has no bytes in the locale's encoding.
std::optional<QByteArray> ToLocaleBytes(const QString& text);

// As ToLocaleBytes, with '?' for each character the encoding lacks.
QByteArray ToLocaleBytesOrQuestionMarks(const QString& text);

}  // namespace quellmar::app

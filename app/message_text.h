// Parts of a message as they appear in it: whatever came from outside shown
// on one line, with nothing a terminal would obey.
#pragma once

#include <QString>
#include <string_view>

namespace quellmar::app {

// `text` with control characters written as C would (\n, \t, \x1B, \u0085).
QString EscapedForMessage(const QString& text);

// Bytes, the first `valid` of them text (`decoded`), the rest written as \xHH.
QString EscapedBytesForMessage(const QString& decoded, std::string_view rest);

}  // namespace quellmar::app

/*
 * Turns text and bytes from outside into one line by replacing control characters with C-style
 * escapes. The byte version runs its decoded part through the text version, then appends the
 * undecoded rest in hex, cut off with an ellipsis. A backslash passes through unchanged, so the
 * result is for reading, not for decoding back.
 */
#include "app/message_text.h"

namespace quellmar::app {
namespace {

constexpr std::size_t kMostShownBytes = 32;

QString Hex(unsigned value, int width) {
  return QStringLiteral("%1").arg(value, width, 16, QChar(u'0')).toUpper();
}

}  // namespace

QString EscapedForMessage(const QString& text) {
  QString escaped;
  for (const QChar character : text) {
    const char16_t unit = character.unicode();
    switch (unit) {
      case u'\n':
        escaped += QStringLiteral("\\n");
        break;
      case u'\r':
        escaped += QStringLiteral("\\r");
        break;
      case u'\t':
        escaped += QStringLiteral("\\t");
        break;
      default:
        if (unit < 0x20 || unit == 0x7F) {
          escaped += QStringLiteral("\\x") + Hex(unit, 2);
        } else if ((unit >= 0x80 && unit < 0xA0) || unit == 0x2028 || unit == 0x2029) {
          escaped += QStringLiteral("\\u") + Hex(unit, 4);
        } else {
          escaped += character;
        }
    }
  }
  return escaped;
}

QString EscapedBytesForMessage(const QString& decoded, std::string_view rest) {
  QString escaped = EscapedForMessage(decoded);
  for (std::size_t i = 0; i < rest.size() && i < kMostShownBytes; ++i) {
    // The cast keeps a byte such as 0x80 from sign-extending where char is signed, so it gives
    // \x80.
    escaped += QStringLiteral("\\x") + Hex(static_cast<unsigned char>(rest[i]), 2);
  }
  if (rest.size() > kMostShownBytes) escaped += QStringLiteral("…");
  return escaped;
}

}  // namespace quellmar::app

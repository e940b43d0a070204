#include "app/arguments.h"

#include <string_view>

#include "app/locale_text.h"
#include "app/message_text.h"

namespace quellmar::app {

DecodedArguments DecodeArguments(int argc, char** argv) {
  DecodedArguments decoded;
  for (int i = 0; i < argc; ++i) {
    const std::string_view bytes(argv[i]);
    const LocaleDecoding decoding = FromLocaleBytes(bytes);
    if (decoding.text) {
      decoded.arguments.append(*decoding.text);
      continue;
    }
    if (i == 0) {  // how the program was called is no input of its user's
      decoded.arguments.append(QStringLiteral("quellmar"));
      continue;
    }
    const QString valid = *FromLocaleBytes(bytes.substr(0, decoding.valid_bytes)).text;
    const QString shown = EscapedBytesForMessage(valid, bytes.substr(decoding.valid_bytes));
    const QString encoding = QString::fromLatin1(LocaleEncoding());
    decoded.error_line = QStringLiteral(
                             "quellmar: 第 %1 个参数 '%2' 不是 %3 文本 / argument %1 '%2' is not "
                             "%3 text; 请看 / see 'quellmar --help'")
                             .arg(QString::number(i), shown, encoding);
    return decoded;
  }
  return decoded;
}

}  // namespace quellmar::app

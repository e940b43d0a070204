#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "app/arguments.h"

namespace quellmar::app {

DecodedArguments DecodeArguments(int, char**) {
  DecodedArguments decoded;
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
  if (words == nullptr) {
    decoded.arguments.append(QStringLiteral("quellmar"));
    return decoded;
  }
  for (int i = 0; i < count; ++i) {
    const QString argument = QString::fromWCharArray(words[i]);
    // Half of a surrogate pair is no character: refused, as undecodable bytes are elsewhere.
    if (i > 0 && !argument.isValidUtf16()) {
      decoded.error_line = QStringLiteral(
                               "quellmar: 第 %1 个参数不是 UTF-16 文本 / argument %1 is not UTF-16 "
                               "text; 请看 / see 'quellmar --help'")
                               .arg(QString::number(i));
      break;
    }
    decoded.arguments.append(i == 0 ? QStringLiteral("quellmar") : argument);
  }
  LocalFree(words);
  return decoded;
}

}  // namespace quellmar::app

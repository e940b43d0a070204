/*
 * Encodes a line for the locale and writes it with a newline. Output that cannot be encoded fails
 * before a byte of it is written, whereas messages fall back to question marks, so that the
 * failure can still be told. WriteOutput reports its own failures through WriteMessage.
 */
#include "app/terminal_output.h"

#include <cerrno>
#include <cstring>
#include <optional>

#include "app/locale_text.h"
#include "app/standard_streams.h"

namespace quellmar::app {

bool WriteOutput(const QString& text, std::FILE* out, std::FILE* err) {
  const std::optional<QByteArray> bytes = ToLocaleBytes(text + u'\n');
  if (!bytes) {
    const QString encoding = QString::fromLatin1(LocaleEncoding());
    WriteMessage(QStringLiteral("quellmar: %1 编码无法显示这段文字，请换用 UTF-8 或 GB18030 的 "
                                "locale / the %1 encoding cannot show this text; use a UTF-8 "
                                "or GB18030 locale")
                     .arg(encoding),
                 err);
    return false;
  }
  // A stale errno from an earlier call would otherwise be blamed for this failure.
  errno = 0;
  if (WriteAll(out, *bytes)) return true;
  // Saved at once, since the calls that build the message may change errno.
  const int error = errno;
  const QString reason = error == 0 ? QStringLiteral("?")
                                    : FromLocaleBytes(std::strerror(error))
                                          .text.value_or(QStringLiteral("errno %1").arg(error));
  const bool standard = out == stdout;
  WriteMessage(
      QStringLiteral("quellmar: 无法写出%1 / cannot write %2: %3")
          .arg(standard ? QStringLiteral("标准输出") : QStringLiteral("输出"),
               standard ? QStringLiteral("standard output") : QStringLiteral("the output"), reason),
      err);
  return false;
}

bool WriteMessage(const QString& line, std::FILE* err) {
  return WriteAll(err, ToLocaleBytesOrQuestionMarks(line + u'\n'));
}

}  // namespace quellmar::app

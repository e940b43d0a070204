/*
 * Recognises some of Qt's English messages by their wording and answers with one bilingual line.
 * StartupFailureLine goes through a whole list, newest message first, using Find; LostDisplayLine
 * judges a single message by its beginning. Both depend on Qt's exact text: a reworded message
 * ends at the general line or at null.
 */
#include "app/display_messages.h"

#include <QRegularExpression>

#include "app/message_text.h"

namespace quellmar::app {
namespace {

// The first capture of `pattern` in any of `messages`, or a null string.
QString Find(const QStringList& messages, const QString& pattern) {
  const QRegularExpression expression(pattern);
  for (const QString& message : messages) {
    const QRegularExpressionMatch match = expression.match(message);
    // A group that matched no characters gives an empty string, not null; StartupFailureLine tells
    // the two apart.
    if (match.hasMatch()) return match.captured(1);
  }
  return {};
}

}  // namespace

QString StartupFailureLine(const QStringList& qt_messages) {
  // Qt tries the platforms of a list ("nosuch;xcb") in turn: the last one
  // that failed says why there is no window.
  for (auto message = qt_messages.crbegin(); message != qt_messages.crend(); ++message) {
    const QStringList one{*message};
    const QString missing_plugin =
        Find(one, QStringLiteral("Could not find the Qt platform plugin \"([^\"]*)\""));
    if (!missing_plugin.isNull()) {
      // The plugin list may stand in another message, so all are searched; "are: xcb, wayland."
      // gives "xcb, wayland".
      const QString available =
          Find(qt_messages, QStringLiteral("Available platform plugins are: ([^\\n]*)\\."));
      return QStringLiteral(
                 "quellmar: Qt 没有名为 \"%1\" 的平台插件，可用的有：%2 / Qt has no platform "
                 "plugin \"%1\"; there are: %2")
          .arg(EscapedForMessage(missing_plugin), available);
    }
    // The group is there only to make a match non-null; the compositor's name comes from the
    // environment.
    if (!Find(one, QStringLiteral("(Failed to create wl_display)")).isNull()) {
      const QString socket = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
      return QStringLiteral(
                 "quellmar: 无法连接 Wayland 合成器 %1，程序无法启动。/ cannot connect to the "
                 "Wayland compositor %1; the program cannot start.")
          .arg(EscapedForMessage(socket));
    }
    // A ":99" after these words is captured; nothing after them gives an empty string, which leads
    // to the general line below.
    const QString display = Find(one, QStringLiteral("could not connect to display ?(.*)$"));
    if (display.isNull()) continue;
    if (!display.trimmed().isEmpty()) {
      return QStringLiteral(
                 "quellmar: 无法打开图形显示 %1，程序无法启动。/ cannot open a display (%1); the "
                 "program cannot start.")
          .arg(EscapedForMessage(display.trimmed()));
    }
    break;
  }
  return QStringLiteral(
      "quellmar: 无法打开图形显示，程序无法启动。/ cannot open a display; the program cannot "
      "start.");
}

QString LostDisplayLine(const QString& qt_message) {
  if (qt_message.startsWith(QLatin1String("The X11 connection broke")) ||
      qt_message.startsWith(QLatin1String("The Wayland connection broke"))) {
    return QStringLiteral(
        "quellmar: 与图形显示的连接断开了，程序结束。/ the connection to the display was lost; the "
        "program ends.");
  }
  if (qt_message.startsWith(QLatin1String("The Wayland connection experienced a fatal error"))) {
    // Keeps all that follows the first colon: "fatal error: Protocol error" gives "Protocol
    // error".
    return QStringLiteral(
               "quellmar: Wayland 合成器断开了连接（%1），程序结束。/ the Wayland compositor "
               "closed "
               "the connection (%1); the program ends.")
        .arg(qt_message.section(u':', 1).trimmed());
  }
  // Null lets main's handler pass the message on to Qt's; a line would end the program.
  return {};
}

}  // namespace quellmar::app

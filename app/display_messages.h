// What the program says when it has no display: Qt's own messages (English,
// several lines, some about reinstalling) turned into one line that names the
// real cause, in Chinese and English.
#pragma once

#include <QString>
#include <QStringList>

namespace quellmar::app {

// Why the window could not start, from the messages Qt gave while trying to
// open the display.
QString StartupFailureLine(const QStringList& qt_messages);

// The line for a display that went away while the program ran, when
// `qt_message` says so; empty for any other message.
QString LostDisplayLine(const QString& qt_message);

}  // namespace quellmar::app

/*
 * Turns the argument list into one Command: an action, plus a name for a report or one error line
 * for wrong usage. ParseCommandLine registers its own options and Qt's with a parser; on a
 * failure, helpers go back to the raw arguments to quote an option as it was typed. Nothing is
 * printed here: results and texts are returned to the caller.
 */
#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include "app/message_text.h"

namespace quellmar::app {
namespace {

// Qt's own command-line options, which QApplication takes out of argv itself.
const QStringList kQtOptionsWithValue = {
    QStringLiteral("platform"),
    QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"),
    QStringLiteral("plugin"),
    QStringLiteral("qwindowgeometry"),
    QStringLiteral("qwindowicon"),
    QStringLiteral("qwindowtitle"),
    QStringLiteral("session"),
    QStringLiteral("display"),
    QStringLiteral("style"),
    QStringLiteral("stylesheet"),
    QStringLiteral("qmljsdebugger"),
    // X11's own, which Qt takes on the xcb platform.
    QStringLiteral("name"),
    QStringLiteral("title"),
    QStringLiteral("geometry"),
    QStringLiteral("icon"),
    QStringLiteral("visual"),
};
// A name in the wrong list breaks parsing: "display" listed here would leave its ":0" behind as an
// unexpected argument.
const QStringList kQtFlags = {
    QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("nograb"),
    QStringLiteral("dograb"),  QStringLiteral("sync"),
};

QString SeeHelp() { return QStringLiteral("请看 / see 'quellmar --help'"); }

QString Quoted(const QString& text) { return u'\'' + EscapedForMessage(text) + u'\''; }

// The option's name in `argument` ("--help=x" gives "help"); null for no option.
QString OptionName(const QString& argument) {
  if (!argument.startsWith(u'-') || argument == QLatin1String("-") ||
      argument == QLatin1String("--")) {
    return {};
  }
  QString stripped = argument;
  while (stripped.startsWith(u'-')) stripped.remove(0, 1);
  // Cut at the first equals sign, so "--title=a=b" gives "title".
  return stripped.section(u'=', 0, 0);
}

// The argument as typed that gave the parser the unknown option `name`.
QString AsTyped(const QStringList& arguments, const QString& name) {
  // The parser reports names without dashes or value: for "nosuch", "--nosuch=3" is found and
  // "--nosuch" returned.
  for (const QString& argument : arguments.mid(1)) {
    if (OptionName(argument) == name) return argument.section(u'=', 0, 0);
  }
  return name;
}

// The option without a value that was given one ("--help=x"), as typed; or null.
QString FlagWithValue(const QStringList& arguments, const QStringList& flags) {
  for (const QString& argument : arguments.mid(1)) {
    // Words after "--" are positional, so a "--help=x" there is not what the parser rejected.
    if (argument == QLatin1String("--")) break;
    // The equals sign must be there, or a correct plain --help earlier on the line would be
    // blamed.
    if (argument.contains(u'=') && flags.contains(OptionName(argument))) {
      return argument.section(u'=', 0, 0);
    }
  }
  return {};
}

}  // namespace

// The list must start with the program's name, since the parser and the helpers skip the first
// entry. The checks after parsing run in a fixed order, and the first that applies decides the
// action.
Command ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  // Qt's options are single-dash words (-platform); -h and -v stay short.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  // In long-option mode "-hv" is one unknown word, not -h with -v.
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
  const QCommandLineOption report(QStringLiteral("report"), QString(), QStringLiteral("name"));
  parser.addOptions({help, version, report});
  // Without these entries the parser would call Qt's options unknown; the value name tells it that
  // the word after -platform belongs to the option.
  for (const QString& name : kQtOptionsWithValue) {
    QCommandLineOption option(name, QString(), QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  for (const QString& name : kQtFlags) {
    QCommandLineOption option(name);
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }

  Command command;
  // parse() only reports failure, while process() would print its own message and exit.
  if (!parser.parse(arguments)) {
    command.action = Command::Action::kUsageError;
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
      // Only the first unknown option is named. One arg() call fills both places, so a "%2" typed
      // by the user is not replaced in turn.
      const QString option = Quoted(AsTyped(arguments, unknown.first()));
      command.error_line =
          QStringLiteral("quellmar: 未知选项 %1 / unknown option %1; %2").arg(option, SeeHelp());
    } else if (const QString flag = FlagWithValue(
                   arguments, QStringList{QStringLiteral("h"), QStringLiteral("help"),
                                          QStringLiteral("v"), QStringLiteral("version")} +
                                  kQtFlags);
               !flag.isNull()) {
      command.error_line = QStringLiteral("quellmar: %1 不带值 / %1 takes no value; %2")
                               .arg(Quoted(flag), SeeHelp());
    } else {
      // The only other failure: an option that takes a value came last.
      command.error_line = QStringLiteral("quellmar: %1 后面缺少值 / %1 needs a value; %2")
                               .arg(Quoted(arguments.last()), SeeHelp());
    }
    return command;
  }
  // Tested first, so "--help extra" is wrong usage and gives no help.
  if (!parser.positionalArguments().isEmpty()) {
    command.action = Command::Action::kUsageError;
    command.error_line = QStringLiteral("quellmar: 多余的参数 %1 / unexpected argument %1; %2")
                             .arg(Quoted(parser.positionalArguments().first()), SeeHelp());
  } else if (parser.isSet(QStringLiteral("style"))) {
    // The window always draws its own look over Fusion; another style would be ignored.
    command.action = Command::Action::kUsageError;
    command.error_line = QStringLiteral(
                             "quellmar: 窗口总是用自己的外观，不接受 -style / the window always "
                             "has its own look and takes no -style; %1")
                             .arg(SeeHelp());
  } else if (parser.isSet(help)) {
    // With several given, help wins over version and version over report.
    command.action = Command::Action::kHelp;
  } else if (parser.isSet(version)) {
    command.action = Command::Action::kVersion;
  } else if (parser.isSet(report)) {
    command.action = Command::Action::kReport;
    // The last value counts when --report is repeated. An empty one passes here, and "--report
    // --help" asks for a report on the name "--help".
    command.name = parser.value(report);
  }
  return command;
}

// Written by hand, not built from the parser, so a change to the options must be repeated here.
QString HelpText() {
  return QStringLiteral(
      "用法 / Usage: quellmar [--report 姓名 | --help | --version]\n"
      "\n"
      "为一个名字算出玩笑式的人品得分。不带选项时打开窗口。\n"
      "Gives a joke character score for a name. Without options it opens its window.\n"
      "\n"
      "  --report 姓名      在终端打印这个名字的报告，不打开窗口\n"
      "  --report NAME      print the report for NAME on the terminal, without a window\n"
      "  -h, --help         显示本帮助 / show this help\n"
      "  -v, --version      显示版本 / show the version\n"
      "\n"
      "Qt 自己的选项（-platform、-display、-geometry 等）照常有效，-style 除外。\n"
      "Qt's own options (-platform, -display, -geometry, ...) work as usual, except -style.\n"
      "\n"
      "退出状态 / Exit status: 0 成功 / success; 1 姓名为空、无法写出或无法显示窗口 / empty\n"
      "name, output that cannot be written, or no window can be shown; 2 用法错误 / wrong "
      "usage.\n");
}

// QUELLMAR_VERSION must be a string literal, since it is joined to the text at compile time.
QString VersionText() { return QStringLiteral("quellmar " QUELLMAR_VERSION); }

}  // namespace quellmar::app

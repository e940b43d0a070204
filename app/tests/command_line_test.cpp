// The command line of the real program, run with no display at all: what each
// call prints on standard output and error, and its exit status.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include "score/tests/gbk_literal.h"
#include "tests/expected_reports.h"

namespace {

// What the program writes for a name of the table, in a UTF-8 locale.
QString ExpectedOutput(const char* name) {
  // The table's text ends without the newline that WriteOutput adds, so it is appended here.
  return QString::fromStdString(quellmar::testing::ExpectedReportFor(name).report) + u'\n';
}

// The same for any name, score and verdict.
QByteArray Report(const char* name, const char* score, const char* verdict) {
  return QByteArray::fromStdString(quellmar::testing::LaidOutReport(name, score, verdict)) + "\n";
}

}  // namespace

// Starts the built program as a child process for each case and checks its exit status and what it
// prints. The first table passes its arguments directly; the second goes through sh, which can set
// raw bytes and redirections; the remaining tests cover starts that need a window and the help.
// Each run begins from WithoutDisplay(), so that a display of the surrounding session is not
// picked up.
class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  // Rows for ordinary arguments. Status 0 means that the answer was printed, 1 that the name got a
  // message instead of a report, and 2 that the arguments were refused.
  void answersWithoutAWindow_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");          // exactly
    QTest::addColumn<QStringList>("err_has");  // standard error holds each, on one line

    const QString see_help = QStringLiteral("see 'quellmar --help'");
    QTest::newRow("version") << QStringList{"--version"} << 0 << "quellmar 1.0.0\n"
                             << QStringList();
    QTest::newRow("version-short") << QStringList{"-v"} << 0 << "quellmar 1.0.0\n" << QStringList();
    QTest::newRow("report-zhang-san")
        << QStringList{"--report", "张三"} << 0 << ExpectedOutput("张三") << QStringList();
    QTest::newRow("report-with-equals")
        << QStringList{"--report=abc"} << 0 << ExpectedOutput("abc") << QStringList();
    QTest::newRow("report-reserved")
        << QStringList{"--report", "Wessom"} << 0 << ExpectedOutput("Wessom") << QStringList();
    QTest::newRow("report-beyond-code-page-936")
        << QStringList{"--report", "刘䶮"} << 0 << ExpectedOutput("刘䶮") << QStringList();
    // The word after --report is the name even when it looks like an option, so this prints a
    // report and not the help.
    QTest::newRow("report-name-like-an-option")
        << QStringList{"--report", "--help"} << 0 << ExpectedOutput("--help") << QStringList();
    // An empty name is accepted as an argument; it is the calculation that answers with a message,
    // hence status 1 and not 2.
    QTest::newRow("report-empty-name")
        << QStringList{"--report", ""} << 1 << QString() << QStringList{"你还没写姓名吧？"};
    QTest::newRow("report-without-name")
        << QStringList{"--report"} << 2 << QString() << QStringList{"--report", see_help};
    QTest::newRow("report-after-qt-option")
        << QStringList{"-platform", "offscreen", "--report", "abc"} << 0 << ExpectedOutput("abc")
        << QStringList();
    QTest::newRow("unknown-option")
        << QStringList{"--frobnicate"} << 2 << QString() << QStringList{"'--frobnicate'", see_help};
    QTest::newRow("unknown-short-option")
        << QStringList{"-x"} << 2 << QString() << QStringList{"'-x'", see_help};
    QTest::newRow("stray-argument") << QStringList{"some-file.txt"} << 2 << QString()
                                    << QStringList{"'some-file.txt'", see_help};
    // Without quotes a shell hands over two words: the first becomes the name and the second is
    // refused as a stray argument.
    QTest::newRow("two-word-name-unquoted")
        << QStringList{"--report", "张", "三"} << 2 << QString() << QStringList{"'三'", see_help};
    QTest::newRow("version-then-argument")
        << QStringList{"--version", "x"} << 2 << QString() << QStringList{"'x'", see_help};
    QTest::newRow("help-then-arguments")
        << QStringList{"--help", "x", "y"} << 2 << QString() << QStringList{"'x'", see_help};
    QTest::newRow("help-with-value")
        << QStringList{"--help=foo"} << 2 << QString() << QStringList{"'--help' takes no value"};
    QTest::newRow("version-with-value") << QStringList{"--version=1"} << 2 << QString()
                                        << QStringList{"'--version' takes no value"};
    // Qt's widget applications normally accept -style; here it is a usage error.
    QTest::newRow("qt-style-refused") << QStringList{"-style", "Fusion"} << 2 << QString()
                                      << QStringList{"takes no -style", see_help};
    // Each of these options takes a value, which has to be skipped with it: otherwise "n" or "9x9"
    // would count as a stray argument.
    QTest::newRow("x11-options-taken")
        << QStringList{"-name", "n", "-title",  "t",    "-geometry", "9x9",
                       "-icon", "i", "-visual", "0x21", "--report",  "abc"}
        << 0 << ExpectedOutput("abc") << QStringList();
  }

  void answersWithoutAWindow() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QStringList, err_has);

    QProcess program;
    program.setProcessEnvironment(WithoutDisplay());
    program.start(QStringLiteral(QUELLMAR_PROGRAM), arguments);
    // The limit of 60 s keeps a hung program from blocking the run. Once the process has ended,
    // both streams are complete and can be compared.
    QVERIFY(program.waitForFinished(60'000));
    const QString got_out = QString::fromUtf8(program.readAllStandardOutput());
    const QString got_err = QString::fromUtf8(program.readAllStandardError());
    // An exit code has meaning only after a normal end, so a crash is ruled out first.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), status);
    QCOMPARE(got_out, out);
    for (const QString& part : err_has) QVERIFY2(got_err.contains(part), qPrintable(got_err));
    // Exactly one newline: a second line, such as a warning from a library, fails the row. A row
    // that expects no part demands an empty standard error.
    if (!err_has.isEmpty()) QCOMPARE(got_err.count(u'\n'), 1);
    if (err_has.isEmpty()) QCOMPARE(got_err, QString());
  }

  // Raw argument bytes, the locale, closed or full standard streams: exactly
  // what arrives on standard output, the status, and the one line on standard error.
  void answersEveryStartSoundly_data() {
    QTest::addColumn<QByteArrayList>("arguments");  // bytes, as the system hands them over
    QTest::addColumn<QString>("locale");            // LC_ALL; generated ones under LOCPATH
    QTest::addColumn<QString>("streams");           // shell redirections
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out");  // exactly
    QTest::addColumn<QByteArray>("err");  // a part of its one line; empty: nothing at all

    const QByteArray abc = ExpectedOutput("abc").toUtf8();
    const QByteArray version = "quellmar 1.0.0\n";
    const QString c = QStringLiteral("C");
    // The parameter types matter: QTest stores a plain literal streamed into a row as a QString,
    // which would not fit the QByteArray columns.
    auto row = [](const QByteArray& name, const QByteArrayList& arguments, const QString& locale,
                  const QString& streams, int status, const QByteArray& out,
                  const QByteArray& err) {
      QTest::newRow(name.constData()) << arguments << locale << streams << status << out << err;
    };

    // Closed and full streams: nothing else takes their numbers, and no failed write passes.
    row("stderr-closed", QByteArrayList{"--report", "abc"}, c, "2>&-", 0, abc, "");
    // The usage message has nowhere to go, yet the status still tells the caller that the
    // arguments were wrong.
    row("stderr-closed-usage", QByteArrayList{"-x"}, c, "2>&-", 2, QByteArray(), "");
    row("stdin-closed", QByteArrayList{"--version"}, c, "0<&-", 0, version, "");
    row("stdout-closed-help", QByteArrayList{"--help"}, c, ">&-", 1, QByteArray(),
        "cannot write standard output: Bad file descriptor");
    row("stdout-closed-report", QByteArrayList{"--report", "abc"}, c, ">&-", 1, QByteArray(),
        "cannot write standard output");
    // With no stream left to report on, status 1 is the one sign that the version was not printed.
    row("all-closed-version", QByteArrayList{"--version"}, c, "0<&- 1>&- 2>&-", 1, QByteArray(),
        "");
    // /dev/full can be opened, but writes to it fail with ENOSPC. Short text waits in the stream's
    // buffer until the flush, so these rows also check that a failure at the flush is noticed.
    for (const char* option : {"--help", "--version"}) {
      row(option, QByteArrayList{option}, c, ">/dev/full", 1, QByteArray(),
          "cannot write standard output: No space left on device");
    }
    row("full-disk-report", QByteArrayList{"--report", "abc"}, c, ">/dev/full", 1, QByteArray(),
        "No space left on device");

    // Arguments in the locale's encoding, output in it too.
    const QByteArray zhang_san_gb18030 = "\xD5\xC5\xC8\xFD";
    // The name arrives as a GB18030 terminal would send it, two bytes a character, and the
    // expected report is converted to the same encoding.
    row("gb18030-locale", QByteArrayList{"--report", zhang_san_gb18030}, "zh_CN.GB18030", "", 0,
        QByteArray::fromStdString(
            quellmar::testing::InEncoding(ExpectedOutput("张三").toStdString(), "GB18030")),
        "");
    // The byte 0x80 is no GB18030 character, so the argument is refused; the message keeps the
    // readable "a" and shows the byte as an escape.
    row("gb18030-invalid", QByteArrayList{"--report", "a\x80"}, "zh_CN.GB18030", "", 2,
        QByteArray(), "'a\\x80' is not GB18030 text");
    row("utf8-locale", QByteArrayList{"--report", "张三"}, "zh_CN.UTF-8", "", 0,
        ExpectedOutput("张三").toUtf8(), "");
    // The C locale counts as UTF-8, which is why the rows below can use it for their UTF-8 cases.
    row("c-locale-is-utf8", QByteArrayList{"--report", "张三"}, c, "", 0,
        ExpectedOutput("张三").toUtf8(), "");
    // The name is plain ASCII; it is the report's Chinese wording that ISO-8859-1 lacks. The text
    // is refused whole, so standard output stays empty.
    row("latin1-locale-report", QByteArrayList{"--report", "abc"}, "en_US.ISO-8859-1", "", 1,
        QByteArray(), "the ISO-8859-1 encoding cannot show");
    // The version text is ASCII, so the same locale can show it.
    row("latin1-locale-version", QByteArrayList{"--version"}, "en_US.ISO-8859-1", "", 0, version,
        "");

    // Bytes that are no UTF-8 are refused, never scored as something else.
    for (const char* bytes :
         {"\x80", "\xC0", "\xFF\xFE", "\xFE\xFF", "\xC0\x80", "\xED\xA0\x80", "ab\xE5\xBC"}) {
      // Spells the bytes as the message should: "ab\xE5\xBC", which ends in a character cut short,
      // keeps its two letters and gets an escape for each of the other two bytes.
      QByteArray shown;
      for (const char byte : QByteArray(bytes)) {
        // Takes char as signed: bytes from 0x80 up are negative and go to the hex branch.
        shown += byte >= 0
                     ? QByteArray(1, byte)
                     : "\\x" + QByteArray::number(static_cast<unsigned char>(byte), 16).toUpper();
      }
      // The message counts the program's arguments from 1, so --report is argument 1 and the name
      // argument 2.
      row(("invalid-utf8-" + shown).constData(), QByteArrayList{"--report", bytes}, c, "", 2,
          QByteArray(), "argument 2 '" + shown + "' is not UTF-8 text");
    }
    // U+FFFD given by the user is valid UTF-8. It has to be scored like other characters and not
    // be mistaken for the mark that a failed decoding leaves.
    row("replacement-character", QByteArrayList{"--report", "\xEF\xBF\xBD"}, c, "", 0,
        Report("�", "27", "你的人品这么差，干坏事了没？老实交代！"), "");

    // The report shows the name's own line breaks and controls instead of obeying them.
    row("line-feed", QByteArrayList{"--report", "a\nb"}, c, "", 0,
        Report("a␊b", "55", "嗯。。。你的人品不是很差，也不是很好。"), "");
    // The pair is not folded into one line break: two symbols appear, and the score differs from
    // that of the line feed alone, 40 against 55.
    row("cr-lf", QByteArrayList{"--report", "a\r\nb"}, c, "", 0,
        Report("a␍␊b", "40", "继续努力，你的人品还差一点。。"), "");
    // The ESC becomes a visible symbol, so a terminal prints the rest of the sequence instead of
    // clearing its screen.
    row("terminal-escape", QByteArrayList{"--report", "\x1B[2J"}, c, "", 0,
        Report("␛[2J", "52", "嗯。。。你的人品不是很差，也不是很好。"), "");
    // ... and messages show them escaped, on one line.
    row("escape-in-option", QByteArrayList{"--x\x1B[1m\ny"}, c, "", 2, QByteArray(),
        "unknown option '--x\\x1B[1m\\ny'");
    row("newline-in-argument", QByteArrayList{"a\nb"}, c, "", 2, QByteArray(),
        "unexpected argument 'a\\nb'");
    // U+009B does the work of ESC and [ in a single character. The literal is split because a \x
    // escape takes in all hex digits that follow, and would swallow the 1.
    row("c1-control-in-argument",
        QByteArrayList{"\xC2\x9B"
                       "1m"},
        c, "", 2, QByteArray(), "unexpected argument '\\u009B1m'");
  }

  // Builds a small sh script that rebuilds the arguments byte by byte, applies the row's
  // redirections and then becomes the program.
  void answersEveryStartSoundly() {
    QFETCH(QByteArrayList, arguments);
    QFETCH(QString, locale);
    QFETCH(QString, streams);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);

    // Each argument travels as octal escapes for printf, so any byte gets through the
    // shell; the 'x' keeps a trailing newline from the command substitution.
    QString script = QStringLiteral("set --\n");
    for (const QByteArray& argument : arguments) {
      QString octal;
      for (const char byte : argument) {
        // Three digits with leading zeros keep a digit that follows in the argument out of the
        // escape: a line feed, 10, becomes \012.
        octal += QStringLiteral("\\%1").arg(static_cast<unsigned char>(byte), 3, 8, QChar(u'0'));
      }
      // Each pass adds one argument at the end of the list. For an empty argument printf prints
      // the x alone, and removing it leaves an empty argument, not a missing one.
      script += QStringLiteral("v=\"$(printf '%1x')\"; set -- \"$@\" \"${v%x}\"\n").arg(octal);
    }
    // exec replaces the shell, so the exit status and the closed or redirected streams are the
    // program's own.
    script += QStringLiteral("exec \"$0\" \"$@\" ") + streams + u'\n';

    QProcessEnvironment environment = WithoutDisplay();
    // glibc looks for locales in LOCPATH, so the rows use the ones made for the tests rather than
    // those installed on the machine.
    environment.insert(QStringLiteral("LOCPATH"), QStringLiteral(QUELLMAR_TEST_LOCALES));
    // LC_ALL outranks LANG and the other LC_ variables inherited from the session.
    environment.insert(QStringLiteral("LC_ALL"), locale);
    QProcess program;
    program.setProcessEnvironment(environment);
    // sh -c takes the first word after the script as $0, so the program's path travels there and
    // "$@" starts out empty.
    program.start(QStringLiteral("sh"),
                  {QStringLiteral("-c"), script, QStringLiteral(QUELLMAR_PROGRAM)});
    QVERIFY(program.waitForFinished(60'000));
    const QByteArray got_err = program.readAllStandardError();
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), status);
    QCOMPARE(program.readAllStandardOutput(), out);
    // A closed standard error gives nothing to read, whatever the row expects. For the other rows
    // an empty err demands silence.
    if (err.isEmpty() || streams.contains(QLatin1String("2>&-"))) {
      QCOMPARE(got_err, QByteArray());
    } else {
      QVERIFY2(got_err.contains(err), got_err.constData());
      QCOMPARE(got_err.count('\n'), 1);
    }
  }

  // Without a window to show, one line that names the real cause, and status 1.
  void explainsWhyNoWindowCanOpen_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");  // NAME=VALUE, added to no display at all
    QTest::addColumn<QStringList>("err_has");
    QTest::newRow("no-display") << QStringList() << QStringList()
                                << QStringList{"cannot open a display;"};
    // Assumes that no X server runs as display 77. The message has to name the display that was
    // tried, not just say that there is none.
    QTest::newRow("unreachable-x-display")
        << QStringList() << QStringList{"DISPLAY=:77"} << QStringList{"(:77)", "cannot open"};
    // The message has to name the plugin that was asked for and also offscreen, a platform that
    // would work.
    QTest::newRow("no-such-platform") << QStringList{"-platform", "nosuch"} << QStringList()
                                      << QStringList{"no platform plugin \"nosuch\"", "offscreen"};
    // The last platform of a list that Qt tried is why no window opens.
    QTest::newRow("no-such-platform-then-x11")
        << QStringList{"-platform", "nosuch;xcb"} << QStringList()
        << QStringList{"cannot open a display;"};
    QTest::newRow("wayland-without-compositor")
        << QStringList() << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=no-such-socket"}
        << QStringList{"Wayland compositor no-such-socket"};
  }

  void explainsWhyNoWindowCanOpen() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(QStringList, err_has);
    QProcessEnvironment with = WithoutDisplay();
    for (const QString& entry : environment) {
      // Splits at the first '=': the value is all that follows it, further '=' signs included.
      with.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    }
    // Qt can warn on standard error when this variable is unset, and the extra line would fail the
    // count below.
    if (!with.contains(QStringLiteral("XDG_RUNTIME_DIR"))) {
      with.insert(QStringLiteral("XDG_RUNTIME_DIR"), QDir::tempPath());
    }
    QProcess program;
    program.setProcessEnvironment(with);
    program.start(QStringLiteral(QUELLMAR_PROGRAM), arguments);
    QVERIFY(program.waitForFinished(60'000));
    const QString err = QString::fromUtf8(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);  // no core dump
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(err.count(u'\n'), 1);
    for (const QString& part : err_has) QVERIFY2(err.contains(part), qPrintable(err));
  }

  // The minimal platform shows nothing, so no font is missing for it.
  void minimalPlatformNeedsNoFont() {
    QProcessEnvironment environment = WithoutDisplay();
    // An empty Fontconfig file leaves no font configured; the program still has to start, and
    // without a complaint.
    environment.insert(QStringLiteral("FONTCONFIG_FILE"), QStringLiteral("/dev/null"));
    const QTemporaryDir runtime;  // private, as a runtime folder must be
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUELLMAR_PROGRAM),
                  {QStringLiteral("-platform"), QStringLiteral("minimal")});
    QVERIFY(program.waitForStarted());
    // Success is a program that still runs after 3 s; an early exit would mean that it gave up
    // opening its window.
    QVERIFY(!program.waitForFinished(3'000));  // the window is up, as far as Qt knows
    // Nobody can close this window, so the program is killed; the second wait lets it end before
    // its standard error is read.
    program.kill();
    program.waitForFinished();
    QCOMPARE(program.readAllStandardError(), QByteArray());
  }

  // Looks for telltale words of both languages and for the options, under the long and the short
  // spelling of the help option.
  void helpIsInChineseAndEnglish() {
    for (const QString& option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
      QProcess program;
      program.setProcessEnvironment(WithoutDisplay());
      program.start(QStringLiteral(QUELLMAR_PROGRAM), {option});
      QVERIFY(program.waitForFinished(60'000));
      QCOMPARE(program.exitCode(), 0);
      const QString help = QString::fromUtf8(program.readAllStandardOutput());
      for (const char* part : {"用法", "Usage", "--report", "--version", "--help", "-platform"}) {
        QVERIFY2(help.contains(QString::fromUtf8(part)), part);
      }
    }
  }

 private:
  // A copy of the test's own environment without the variables that lead Qt to a display or choose
  // its platform. The rest stays, as the program may need it to start, and callers can add to the
  // copy freely.
  static QProcessEnvironment WithoutDisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
      environment.remove(QString::fromLatin1(name));
    }
    return environment;
  }
};

// The guiless main creates a QCoreApplication, so the test itself needs no display either.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"

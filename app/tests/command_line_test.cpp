// The command line of the real program, run with no display at all: what each
// call prints on standard output and error, and its exit status.
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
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
        << QStringList{"--report", "张三"} << 0
        << QStringLiteral(
               "姓名：张三\n\n人品得分：54\n\n评价：嗯。。。你的人品不是很差，也不是很好。\n")
        << QStringList();
    QTest::newRow("report-with-equals")
        << QStringList{"--report=abc"} << 0
        << QStringLiteral(
               "姓名：abc\n\n人品得分：56\n\n评价：嗯。。。你的人品不是很差，也不是很好。\n")
        << QStringList();
    QTest::newRow("report-reserved")
        << QStringList{"--report", "Wessom"} << 0
        << QStringLiteral(
               "姓名：Wessom\n\n人品得分：正无穷\n\n评价：Wessom想要多少人品就多少人品。\n")
        << QStringList();
    QTest::newRow("report-beyond-code-page-936")
        << QStringList{"--report", "刘䶮"} << 0
        << QStringLiteral(
               "姓名：刘䶮\n\n人品得分：24\n\n评价：你的人品这么差，干坏事了没？老实交代！\n")
        << QStringList();
    QTest::newRow("report-name-like-an-option")
        << QStringList{"--report", "--help"} << 0
        << QStringLiteral(
               "姓名：--help\n\n人品得分：5\n\n评价：你的人品前所未有的低，我已经对你无语了。\n")
        << QStringList();
    QTest::newRow("report-empty-name")
        << QStringList{"--report", ""} << 1 << QString() << QStringList{"你还没写姓名吧？"};
    QTest::newRow("report-without-name")
        << QStringList{"--report"} << 2 << QString() << QStringList{"--report", see_help};
    QTest::newRow("report-after-qt-option")
        << QStringList{"-platform", "offscreen", "--report", "abc"} << 0
        << QStringLiteral(
               "姓名：abc\n\n人品得分：56\n\n评价：嗯。。。你的人品不是很差，也不是很好。\n")
        << QStringList();
    QTest::newRow("unknown-option")
        << QStringList{"--frobnicate"} << 2 << QString() << QStringList{"'--frobnicate'", see_help};
    QTest::newRow("unknown-short-option")
        << QStringList{"-x"} << 2 << QString() << QStringList{"'-x'", see_help};
    QTest::newRow("stray-argument") << QStringList{"some-file.txt"} << 2 << QString()
                                    << QStringList{"'some-file.txt'", see_help};
    QTest::newRow("two-word-name-unquoted")
        << QStringList{"--report", "张", "三"} << 2 << QString() << QStringList{"'三'", see_help};
  }

  void answersWithoutAWindow() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QStringList, err_has);

    QProcess program;
    program.setProcessEnvironment(WithoutDisplay());
    program.start(QStringLiteral(QUELLMAR_PROGRAM), arguments);
    QVERIFY(program.waitForFinished(60'000));
    const QString got_out = QString::fromUtf8(program.readAllStandardOutput());
    const QString got_err = QString::fromUtf8(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), status);
    QCOMPARE(got_out, out);
    for (const QString& part : err_has) QVERIFY2(got_err.contains(part), qPrintable(got_err));
    if (!err_has.isEmpty()) QCOMPARE(got_err.count(u'\n'), 1);
    if (err_has.isEmpty()) QCOMPARE(got_err, QString());
  }

  // Without a window to show, one line that names the real cause, and status 1.
  void explainsWhyNoWindowCanOpen_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");  // NAME=VALUE, added to no display at all
    QTest::addColumn<QStringList>("err_has");
    QTest::newRow("no-display") << QStringList() << QStringList()
                                << QStringList{"cannot open a display;"};
    QTest::newRow("unreachable-x-display")
        << QStringList() << QStringList{"DISPLAY=:77"} << QStringList{"(:77)", "cannot open"};
    QTest::newRow("no-such-platform") << QStringList{"-platform", "nosuch"} << QStringList()
                                      << QStringList{"no platform plugin \"nosuch\"", "offscreen"};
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
      with.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    }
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
  static QProcessEnvironment WithoutDisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
      environment.remove(QString::fromLatin1(name));
    }
    return environment;
  }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"

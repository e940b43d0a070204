// Long pasted names, on the offscreen platform: the time from the paste to
// the shown report, the peak memory, the CPU time used in the 5 s after the
// report is shown, and the longest the event loop was kept from running after
// the paste (how long the window could not repaint or take a key), for names
// of 10 KB up to 10 MB of ASCII letters without spaces, of Chinese only and
// of a mix (张三 abc 😀 䶮). Beside each, a baseline in the same run: the same
// name pasted into a plain QLineEdit and the same report set into a plain
// QTextEdit. Each case runs in a process of its own, so that each peak is its
// own, QUELLMAR_BENCH_RUNS times (default 5; the medians are shown);
// QUELLMAR_BENCH_SIZES picks the sizes. Run by hand.
#include <sys/resource.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <limits>

#include "ui/text/text_bridge.h"
#include "ui/window/application.h"
#include "ui/window/main_window.h"

namespace {

constexpr int kIdleSeconds = 5;
constexpr int kSettleMilliseconds = 300;

double PeakRssMib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A name of the mix whose GBK form is about `bytes` long.
QString NameOf(const QString& mix, qsizetype bytes) {
  QString piece;
  qsizetype piece_bytes = 0;
  if (mix == QLatin1String("ascii")) {
    piece = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    piece_bytes = 26;
  } else if (mix == QLatin1String("cjk")) {
    piece = QStringLiteral("张三李四王五赵六");
    piece_bytes = 16;
  } else {
    piece = QStringLiteral("张三 abc 😀 䶮 ");
    piece_bytes = 18;
  }
  QString name;
  name.reserve(bytes / piece_bytes * piece.size() + piece.size());
  for (qsizetype b = 0; b < bytes; b += piece_bytes) name += piece;
  return name;
}

void WaitIdle() {
  QEventLoop loop;
  QTimer::singleShot(kIdleSeconds * 1000, &loop, &QEventLoop::quit);
  loop.exec();
}

// One case: prints "seconds peak_mib idle_cpu_seconds".
int RunCase(const QString& mix, qsizetype bytes, bool baseline) {
  const QString name = NameOf(mix, bytes);
  QApplication::clipboard()->setText(name);
  QElapsedTimer timer;
  double shown = 0;
  double longest_gap = 0;  // the longest the event loop was kept from running
  std::unique_ptr<QWidget> window;
  if (baseline) {
    window = std::make_unique<QWidget>();
    window->resize(410, 233);
    auto* field = new QLineEdit(window.get());
    field->setGeometry(73, 16, 130, 28);
    field->setMaxLength(std::numeric_limits<int>::max());  // else it keeps 32,767 characters
    auto* report = new QTextEdit(window.get());
    report->setGeometry(45, 55, 320, 140);
    report->setReadOnly(true);
    window->show();
    QApplication::processEvents();
    timer.start();
    field->setFocus();
    field->paste();
    field->repaint();
    report->setPlainText(QStringLiteral("姓名：") + field->text() +
                         QStringLiteral("\n\n人品得分：50\n\n评价：嗯。。。"));
    report->repaint();
    QApplication::processEvents();
    shown = double(timer.nsecsElapsed()) / 1e9;
    longest_gap = shown;  // all of it in one go
  } else {
    auto* main = new quellmar::ui::MainWindow;
    window.reset(main);
    main->show();
    QApplication::processEvents();
    auto* field = main->findChild<QLineEdit*>(QStringLiteral("编辑框_姓名"));
    auto* report = main->findChild<QTextEdit*>(QStringLiteral("编辑框_结果"));
    auto* button = main->findChild<QPushButton*>(QStringLiteral("按钮_计算"));
    // The longest the event loop is kept from running, from the paste until
    // the window is idle after the report: a precise timer asks to run every
    // millisecond, so each gap between its runs is work the loop could not
    // get past, the paste's and the report's arrival included.
    QElapsedTimer since_tick;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      longest_gap = std::max(longest_gap, double(since_tick.restart()) / 1e3);
    });
    ticker.start(1);
    since_tick.start();
    timer.start();
    field->setFocus();
    // As a user pastes: the key, not QLineEdit::paste(), which the field
    // cannot take over.
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QApplication::sendEvent(field, &paste);
    field->repaint();
    // A long name is calculated beside the window: the report comes with the
    // event loop, which meanwhile goes on.
    button->click();
    while (report->document()->characterCount() < name.size()) {
      QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    report->repaint();
    QApplication::processEvents();
    shown = double(timer.nsecsElapsed()) / 1e9;
    // What the report's arrival left for the loop to do after it is shown.
    QEventLoop settle;
    QTimer::singleShot(kSettleMilliseconds, &settle, &QEventLoop::quit);
    settle.exec();
    ticker.stop();
    longest_gap = std::max(longest_gap, double(since_tick.elapsed()) / 1e3);
    if (!report->toPlainText().startsWith(QStringLiteral("姓名：") + name)) {
      std::fprintf(stderr, "report without the name\n");
    }
  }
  const double cpu_before = CpuSeconds();
  WaitIdle();
  std::printf("%.3f %.1f %.3f %.3f\n", shown, PeakRssMib(), CpuSeconds() - cpu_before, longest_gap);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  quellmar::ui::SetUpApplication(application);
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() == 4) {
    return RunCase(arguments[1], arguments[2].toLongLong(), arguments[3] == QLatin1String("plain"));
  }

  const int asked_runs = qEnvironmentVariableIntValue("QUELLMAR_BENCH_RUNS");
  const int runs = asked_runs > 0 ? asked_runs : 5;
  QList<qsizetype> sizes = {10'000, 100'000, 1'000'000, 10'000'000};
  if (qEnvironmentVariableIsSet("QUELLMAR_BENCH_SIZES")) {
    sizes.clear();
    for (const QString& size : qEnvironmentVariable("QUELLMAR_BENCH_SIZES").split(u' ')) {
      if (size.toLongLong() > 0) sizes.append(size.toLongLong());
    }
  }
  std::printf("%-6s %10s | %10s %9s %9s %9s | %10s %9s %9s %9s\n", "mix", "GBK bytes", "program s",
              "peak MiB", "idle CPU", "busy s", "plain Qt s", "peak MiB", "idle CPU", "busy s");
  for (const char* mix : {"ascii", "cjk", "mixed"}) {
    for (const qsizetype bytes : sizes) {
      QString line = QStringLiteral("%1 %2 |").arg(QLatin1String(mix), -6).arg(bytes, 10);
      for (const char* variant : {"program", "plain"}) {
        // Qt's own layout of a word without break opportunities grows faster
        // than linearly: beyond 100 KB of it the plain widgets take minutes.
        if (QLatin1String(variant) == QLatin1String("plain") && QLatin1String(mix) == "ascii" &&
            bytes > 100'000) {
          line += QStringLiteral(" %1").arg("(minutes)", 10);
          continue;
        }
        // Each figure's median over the runs (the plain widgets run once: they take long).
        const int times = QLatin1String(variant) == QLatin1String("plain") ? 1 : runs;
        QList<QList<double>> columns(4);
        for (int run = 0; run < times; ++run) {
          QProcess child;
          child.start(QApplication::applicationFilePath(),
                      {QLatin1String(mix), QString::number(bytes), QLatin1String(variant)});
          child.waitForFinished(-1);
          const QStringList run_figures =
              QString::fromLatin1(child.readAllStandardOutput()).simplified().split(' ');
          if (run_figures.size() != 4) break;
          for (int c = 0; c < 4; ++c) columns[c].append(run_figures[c].toDouble());
        }
        QStringList figures;
        QStringList ranges;
        for (QList<double>& column : columns) {
          if (column.size() != times) break;
          std::sort(column.begin(), column.end());
          const double median =
              times % 2 ? column[times / 2] : (column[times / 2 - 1] + column[times / 2]) / 2;
          figures.append(QString::number(median, 'f', 3));
          ranges.append(QString::number(column.front(), 'f', 3) + u'-' +
                        QString::number(column.back(), 'f', 3));
        }
        if (figures.size() != 4) {
          line +=
              QStringLiteral(" %1 %2 %3 %4 |").arg("failed", 10).arg("", 9).arg("", 9).arg("", 9);
          continue;
        }
        // The spread of the seconds shown and of the longest stall beside their medians.
        const auto spread = [&](int c) {
          return times > 1 ? QStringLiteral(" (%1)").arg(ranges[c]) : QString();
        };
        line += QStringLiteral(" %1%2 %3 %4 %5%6 |")
                    .arg(figures[0], 10)
                    .arg(spread(0))
                    .arg(figures[1], 9)
                    .arg(figures[2] + QLatin1String("s"), 9)
                    .arg(figures[3], 9)
                    .arg(spread(3));
      }
      std::printf("%s\n", qPrintable(line));
      std::fflush(stdout);
    }
  }
  std::printf(
      "\nseconds from the paste to the shown report; idle CPU: CPU seconds used in the %d s "
      "after it;\nbusy: the longest the window's event loop was kept from running (repaints, "
      "keys) from the paste until 300 ms after the report is shown;\nmedians of %d runs of the "
      "program (their range in brackets), one of plain Qt\n",
      kIdleSeconds, runs);
  return 0;
}

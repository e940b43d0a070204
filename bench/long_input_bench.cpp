// Long pasted names, on the offscreen platform: the time from the paste to
// the shown report, and the program's peak memory, for names of 10 KB up to
// 10 MB. Run by hand; it prints one line per size.
#include <sys/resource.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <cstdio>

#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/text_bridge.h"

namespace {

long PeakRssKib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Mixed text whose GBK form is `bytes` long, give or take one character.
QString NameOfGbkBytes(qsizetype bytes) {
  const QString piece = QStringLiteral("张三abc李四 ");  // 12 GBK bytes in 8 characters
  QString name;
  name.reserve(bytes * 8 / 12 + 8);
  while (name.size() * 12 / 8 < bytes) name += piece;
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  quellmar::ui::SetUpApplication(application);

  quellmar::ui::MainWindow window;
  window.show();
  QApplication::processEvents();
  auto* name_field = window.findChild<QLineEdit*>(QStringLiteral("编辑框_姓名"));
  auto* result = window.findChild<QTextEdit*>(QStringLiteral("编辑框_结果"));
  auto* button = window.findChild<QPushButton*>(QStringLiteral("按钮_计算"));

  std::printf("%12s %12s %14s %14s %14s\n", "GBK bytes", "characters", "paste ms", "report ms",
              "peak RSS MiB");
  for (const qsizetype bytes : {10'000, 100'000, 1'000'000, 10'000'000}) {
    const QString name = NameOfGbkBytes(bytes);
    QApplication::clipboard()->setText(name);
    name_field->clear();
    result->clear();
    QApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    name_field->setFocus();
    name_field->paste();
    name_field->repaint();
    QApplication::processEvents();
    const double paste_ms = double(timer.nsecsElapsed()) / 1e6;

    timer.restart();
    button->click();
    result->repaint();
    QApplication::processEvents();
    const double report_ms = double(timer.nsecsElapsed()) / 1e6;

    const bool whole = name_field->text() == name && result->toPlainText().contains(name);
    std::printf("%12lld %12lld %14.1f %14.1f %14.1f%s\n",
                static_cast<long long>(quellmar::ui::ToGbk(name).size()),
                static_cast<long long>(name.size()), paste_ms, report_ms,
                double(PeakRssKib()) / 1024.0, whole ? "" : "  (NOT taken whole)");
    std::fflush(stdout);
  }
  return 0;
}

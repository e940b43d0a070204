// Many calculations through the real window on the offscreen platform:
// names of mixed length and script, empty names (the message box closed as
// soon as it shows), reserved names. Prints the resident memory after the
// first 1,000 and after all of them. Run by hand: soak_bench [COUNT].
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "ui/window/application.h"
#include "ui/window/main_window.h"

namespace {

struct Resident {
  double anonymous_mib = 0;  // the program's own memory
  double file_mib = 0;       // mapped files, mostly the CJK font's pages as glyphs get used
};

// Resident memory after handing freed blocks back to the system, so that
// what the allocator merely keeps for reuse does not count as growth.
Resident ResidentNow() {
  malloc_trim(0);
  std::ifstream status("/proc/self/status");
  Resident resident;
  std::string key;
  double kib = 0;
  while (status >> key) {
    if (key == "RssAnon:" && status >> kib) resident.anonymous_mib = kib / 1024.0;
    if (key == "RssFile:" && status >> kib) resident.file_mib = kib / 1024.0;
  }
  return resident;
}

void Print(long calculations, const Resident& r) {
  std::printf("resident after %6ld calculations: %8.2f MiB own (anonymous) + %6.2f MiB files\n",
              calculations, r.anonymous_mib, r.file_mib);
}

}  // namespace

namespace {

QString NextName(std::mt19937& random, long i) {
  static const QStringList pieces = {
      QStringLiteral("abc"),   QStringLiteral("张三"),       QStringLiteral("Алиса"),
      QStringLiteral("مرحبا"), QStringLiteral("\U0001F600"), QStringLiteral("ＦＦ"),
      QStringLiteral(" "),     QStringLiteral("e\u0301"),    QStringLiteral("\U00020000")};
  static const QStringList reserved = {QStringLiteral("Somm哥"), QStringLiteral("Wessom哥"),
                                       QStringLiteral("Wessom"), QStringLiteral("Dalmerik")};
  if (i % 10 == 0) return QString();  // the empty name and its message box
  if (i % 10 == 1) return reserved[int(i / 10 % 4)];
  QString name;
  const int length = int(random() % 40) + (i % 97 == 0 ? 2000 : 1);
  while (name.size() < length) name += pieces[int(random() % std::size_t(pieces.size()))];
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The offscreen platform warns at every message box that it cannot pass size hints on.
  qputenv("QT_LOGGING_RULES", "default.warning=false");
  QApplication application(argc, argv);
  quellmar::ui::SetUpApplication(application);
  const long count = argc > 1 ? std::atol(argv[1]) : 100'000;

  quellmar::ui::MainWindow window;
  window.show();
  auto* name_field = window.findChild<QLineEdit*>(QStringLiteral("编辑框_姓名"));
  auto* button = window.findChild<QPushButton*>(QStringLiteral("按钮_计算"));

  // Closes each message box as soon as its event loop runs.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
  });

  std::mt19937 random(1);
  Resident after_first_thousand;
  for (long i = 0; i < count; ++i) {
    const QString name = NextName(random, i);
    name_field->setText(name);
    if (name.isEmpty()) closer.start(0);
    button->click();
    closer.stop();
    QApplication::processEvents();
    if (i + 1 == std::min(count, 1000L)) {
      after_first_thousand = ResidentNow();
      Print(i + 1, after_first_thousand);
    } else if ((i + 1) % 20'000 == 0 && i + 1 != count) {
      Print(i + 1, ResidentNow());
    }
  }
  const Resident after_all = ResidentNow();
  Print(count, after_all);
  std::printf(
      "growth of the program's own memory: %.2f MiB (goal < 1 MiB); of mapped files: %.2f MiB\n",
      after_all.anonymous_mib - after_first_thousand.anonymous_mib,
      after_all.file_mib - after_first_thousand.file_mib);
  return 0;
}

// The window's own costs, on the offscreen platform: a calculation of a long
// name up to the shown report, against only setting the same texts into two
// like fields; and switching the skin on and off.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "ratio_reporter.h"
#include "ui/long_text/long_text_policy.h"
#include "ui/skin/skin.h"
#include "ui/window/application.h"
#include "ui/window/main_window.h"

namespace {

QString LongName(int length) {
  QString name;
  name.reserve(length);
  const QString pieces = QStringLiteral("张三abcАБВ😀 ");
  while (name.size() < length) name += pieces;
  name.truncate(length);
  return name;
}

void Calculate(benchmark::State& state, int length) {
  quellmar::ui::MainWindow window;
  window.show();
  auto* name = window.findChild<QLineEdit*>(QStringLiteral("编辑框_姓名"));
  auto* result = window.findChild<QTextEdit*>(QStringLiteral("编辑框_结果"));
  auto* button = window.findChild<QPushButton*>(QStringLiteral("按钮_计算"));
  const QString text = LongName(length);
  for (auto _ : state) {
    name->setText(text);
    button->click();
    result->repaint();
    QApplication::processEvents();
  }
}

void SetTextsOnly(benchmark::State& state, int length) {
  quellmar::ui::MainWindow window;  // the same fields, filled without the calculation
  window.show();
  auto* name = window.findChild<QLineEdit*>(QStringLiteral("编辑框_姓名"));
  auto* result = window.findChild<QTextEdit*>(QStringLiteral("编辑框_结果"));
  const QString text = LongName(length);
  const QString report =
      QStringLiteral("姓名：") + text +
      QStringLiteral("\n\n人品得分：50\n\n评价：嗯。。。你的人品不是很差，也不是很好。");
  for (auto _ : state) {
    name->setText(text);
    result->setPlainText(report);
    result->repaint();
    QApplication::processEvents();
  }
}

void SwitchSkinOnAndOff(benchmark::State& state) {
  for (auto _ : state) {
    quellmar::ui::SwitchSkin(1);
    quellmar::ui::SwitchSkin(0);
  }
}

// Creating the window switches the skin on from its created event; with the
// skin already on that step does nothing, so the difference is its cost.
void CreateWindow(benchmark::State& state, bool skin_already_on) {
  for (auto _ : state) {
    state.PauseTiming();
    quellmar::ui::SwitchSkin(skin_already_on ? 1 : 0);
    state.ResumeTiming();
    quellmar::ui::MainWindow window;
    window.show();
    QApplication::processEvents();
  }
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  quellmar::ui::SetUpApplication(application);
  benchmark::Initialize(&argc, argv);
  // The longest name still calculated at once: a longer one is calculated
  // beside the window, and only the thread's start would be timed.
  const int longest_at_once = int(quellmar::ui::long_text::kCalculatedAsideFrom - 1);
  const std::string longest = std::to_string(longest_at_once);
  for (const int length : {1'000, longest_at_once}) {
    const std::string n = std::to_string(length);
    benchmark::RegisterBenchmark(("window/set_texts_only/" + n).c_str(), [length](
                                                                             benchmark::State& s) {
      SetTextsOnly(s, length);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("window/calculate/" + n).c_str(), [length](benchmark::State& s) {
      Calculate(s, length);
    })->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("window/create/skin_already_on", [](benchmark::State& s) {
    CreateWindow(s, true);
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("window/create/switching_skin_on", [](benchmark::State& s) {
    CreateWindow(s, false);
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("skin/switch_on_and_off", SwitchSkinOnAndOff)
      ->Unit(benchmark::kMillisecond);

  quellmar::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  reporter.PrintRatio("window/calculate/" + longest, "window/set_texts_only/" + longest, 0);
  reporter.PrintRatio("window/calculate/1000", "window/set_texts_only/1000", 0);
  reporter.PrintDifference("window/create/switching_skin_on", "window/create/skin_already_on");
  benchmark::Shutdown();
  return 0;
}

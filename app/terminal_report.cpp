/*
 * Calculates the report for a name and replays its steps on the terminal. Result texts gather in
 * one string, while messages go to the error stream as they come. The string is written after the
 * last step, and not at all once a message was shown.
 */
#include "app/terminal_report.h"

#include "app/terminal_output.h"
#include "score/report.h"
#include "score/score.h"
#include "ui/text/text_bridge.h"

namespace quellmar::app {

// The calculate action's steps, shown as they would be in the window's field
// and message box.
int PrintReport(const QString& name, std::FILE* out, std::FILE* err) {
  const Text bytes = ui::ToGbk(name);
  const Report report = MakeReport(bytes);
  QString result;
  bool told = false;
  for (const Report::Step& step : report.steps) {
    const QString text = ui::ToFieldText(report, step.begin, step.size, name, bytes);
    switch (step.call) {
      case Report::Step::Call::kSetResultText:
        // Setting discards what earlier steps gathered; appending keeps it.
        result = text;
        break;
      case Report::Step::Call::kAppendResultText:
        result += text;
        break;
      case Report::Step::Call::kShowInformation:
        WriteMessage(text, err);
        told = true;
        break;
    }
  }
  if (told) return 1;
  return WriteOutput(result, out, err) ? 0 : 1;
}

}  // namespace quellmar::app

#include "app/terminal_report.h"

#include <QStringList>

#include "app/terminal_output.h"
#include "score/score.h"
#include "ui/text/text_bridge.h"

namespace quellmar::app {
namespace {

// Turns each piece into shown text as it arrives, as the window's field does.
class TerminalResultView : public ResultView {
 public:
  explicit TerminalResultView(const QString& name) : name_(ui::ToGbk(name)) {}

  Text ReadName() override { return name_; }
  void SetResultText(const Text& text) override { result_ = ui::ToFieldText(text); }
  void AppendResultText(const Text& text) override { result_ += ui::ToFieldText(text); }
  void ShowInformation(const Text& text) override { messages_.append(ui::ToFieldText(text)); }

  const QString& result() const { return result_; }
  const QStringList& messages() const { return messages_; }

 private:
  Text name_;
  QString result_;
  QStringList messages_;
};

}  // namespace

int PrintReport(const QString& name, std::FILE* out, std::FILE* err) {
  TerminalResultView view(name);
  RunCalculateAction(view);
  if (!view.messages().isEmpty()) {
    for (const QString& message : view.messages()) WriteMessage(message, err);
    return 1;
  }
  return WriteOutput(view.result(), out, err) ? 0 : 1;
}

}  // namespace quellmar::app

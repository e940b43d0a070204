#include "app/terminal_report.h"

#include <QByteArray>
#include <QStringList>

#include "score/score.h"
#include "ui/text_bridge.h"

namespace quellmar::app {
namespace {

class TerminalResultView : public ResultView {
 public:
  explicit TerminalResultView(const QString& name) : name_(ui::ToGbk(name)) {}

  Text ReadName() override { return name_; }
  void SetResultText(const Text& text) override { result_ = text; }
  void AppendResultText(const Text& text) override { result_ += text; }
  void ShowInformation(const Text& text) override { messages_.append(ui::FromGbk(text)); }

  const Text& result() const { return result_; }
  const QStringList& messages() const { return messages_; }

 private:
  Text name_;
  Text result_;
  QStringList messages_;
};

bool WriteLine(const QString& text, std::FILE* file) {
  const QByteArray bytes = (text + u'\n').toUtf8();
  return std::fwrite(bytes.data(), 1, static_cast<std::size_t>(bytes.size()), file) ==
             static_cast<std::size_t>(bytes.size()) &&
         std::fflush(file) == 0;
}

}  // namespace

int PrintReport(const QString& name, std::FILE* out, std::FILE* err) {
  TerminalResultView view(name);
  RunCalculateAction(view);
  if (!view.messages().isEmpty()) {
    for (const QString& message : view.messages()) WriteLine(message, err);
    return 1;
  }
  if (!WriteLine(ui::ToFieldText(view.result()), out)) {
    WriteLine(QStringLiteral("quellmar: 无法写出报告 / cannot write the report"), err);
    return 1;
  }
  return 0;
}

}  // namespace quellmar::app

// Any arguments (the input's NUL-separated pieces, after the program's name):
// the program answers with a status of 0, 1 or 2, says what went wrong in
// single lines without control characters, and a report on the terminal is
// exactly the text the window shows for the same name.
#include <QApplication>
#include <QByteArrayList>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/arguments.h"
#include "app/command_line.h"
#include "app/terminal_answer.h"
#include "ui/window/application.h"
#include "ui/window/main_window.h"

namespace {

constexpr int kMostArguments = 16;

// What was written to a stream in memory.
class Capture {
 public:
  Capture() : file_(open_memstream(&data_, &size_)) {}
  ~Capture() {
    std::fclose(file_);
    std::free(data_);
  }
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  std::FILE* file() const { return file_; }
  QByteArray bytes() {
    std::fflush(file_);
    return QByteArray(data_, static_cast<qsizetype>(size_));
  }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
};

// Lines that end in a newline and hold no other control character.
bool AreCleanLines(const QByteArray& bytes) {
  if (bytes.isEmpty()) return true;
  if (!bytes.endsWith('\n')) return false;
  for (const char byte : bytes.chopped(1)) {
    if ((byte >= 0 && byte < 0x20 && byte != '\n') || byte == 0x7F) return false;
  }
  return !bytes.contains("\xC2\x9B");  // nor the C1 control sequence introducer
}

// The window's report for `name`, as its field holds it.
QString WindowReport(const QString& name) {
  static int argc = 1;
  static char program[] = "quellmar";
  static char* argv[] = {program, nullptr};
  static QApplication* application = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* created = new QApplication(argc, argv);
    quellmar::ui::SetUpApplication(*created);
    return created;
  }();
  static auto* window = new quellmar::ui::MainWindow;
  static auto* name_field = window->findChild<QLineEdit*>(QStringLiteral("编辑框_姓名"));
  static auto* button = window->findChild<QPushButton*>(QStringLiteral("按钮_计算"));
  static auto* result = window->findChild<QTextEdit*>(QStringLiteral("编辑框_结果"));
  (void)application;
  name_field->setText(name);
  button->click();
  // What the field holds, not toPlainText(), which turns U+00A0 into a space;
  // the name's own U+2029 is shown as <U+2029>, so each one here ends a line.
  return result->document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A UTF-8 locale; the C locale counts as one.
  std::setlocale(LC_ALL, "C.UTF-8");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QByteArrayList pieces =
      QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).split('\0');
  if (pieces.size() > kMostArguments) return -1;
  pieces.prepend("quellmar");
  std::vector<char*> argv;
  for (QByteArray& piece : pieces) argv.push_back(piece.data());
  argv.push_back(nullptr);

  const auto decoded = quellmar::app::DecodeArguments(static_cast<int>(pieces.size()), argv.data());
  if (!decoded.error_line.isEmpty()) {
    if (decoded.error_line.contains(u'\n') || decoded.error_line.contains(QChar(0x1B)))
      std::abort();
    return 0;
  }
  const quellmar::app::Command command = quellmar::app::ParseCommandLine(decoded.arguments);
  Capture out;
  Capture err;
  const std::optional<int> status =
      quellmar::app::AnswerOnTerminal(command, out.file(), err.file());
  if (!status) return 0;  // the window would open
  if (*status < 0 || *status > 2) std::abort();
  if (!AreCleanLines(err.bytes())) std::abort();
  if (command.action != quellmar::app::Command::Action::kReport) return 0;
  if (command.name.isEmpty()) {
    if (*status != 1 || !out.bytes().isEmpty()) std::abort();
    return 0;  // the window would show a message box
  }
  if (*status != 0 || !err.bytes().isEmpty()) std::abort();
  if (QString::fromUtf8(out.bytes()) != WindowReport(command.name) + u'\n') std::abort();
  return 0;
}

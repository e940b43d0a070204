/*
 * Maps a parsed command to its output and exit status: help and version give 0 or 1 by whether the
 * write succeeded, a report passes on its own status, and a usage error gives 2 even if its
 * message is lost.
 */
#include "app/terminal_answer.h"

#include "app/terminal_output.h"
#include "app/terminal_report.h"

namespace quellmar::app {

std::optional<int> AnswerOnTerminal(const Command& command, std::FILE* out, std::FILE* err) {
  using Action = Command::Action;
  switch (command.action) {
    case Action::kHelp:
      // The help ends with its own newline.
      return WriteOutput(HelpText().chopped(1), out, err) ? 0 : 1;
    case Action::kVersion:
      return WriteOutput(VersionText(), out, err) ? 0 : 1;
    case Action::kReport:
      return PrintReport(command.name, out, err);
    case Action::kUsageError:
      WriteMessage(command.error_line, err);
      return 2;
    case Action::kOpenWindow:
      break;
  }
  return std::nullopt;
}

}  // namespace quellmar::app

// What the program answers on the terminal, without a window.
#pragma once

#include <cstdio>
#include <optional>

#include "app/command_line.h"

namespace quellmar::app {

// The exit status after answering `command` on `out` and `err`; nothing when
// the command is to open the window.
std::optional<int> AnswerOnTerminal(const Command& command, std::FILE* out, std::FILE* err);

}  // namespace quellmar::app

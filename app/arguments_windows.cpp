#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "app/arguments.h"

namespace quellmar::app {

QStringList ProgramArguments(int, char**) {
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
  QStringList arguments;
  if (words == nullptr) return arguments;
  for (int i = 0; i < count; ++i) arguments.append(QString::fromWCharArray(words[i]));
  LocalFree(words);
  return arguments;
}

}  // namespace quellmar::app

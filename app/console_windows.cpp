#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "app/console.h"

namespace quellmar::app {
namespace {

UINT console_code_page = 0;

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

bool IsUsable(HANDLE handle) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

void RestoreCodePage() { SetConsoleOutputCP(console_code_page); }

}  // namespace

void MakeStandardStreamsValid() {}

void UseParentConsole() {
  // A pipe or a file given by the caller is inherited and already works.
  const bool out_given = IsUsable(GetStdHandle(STD_OUTPUT_HANDLE));
  const bool err_given = IsUsable(GetStdHandle(STD_ERROR_HANDLE));
  if ((!out_given || !err_given) && AttachConsole(ATTACH_PARENT_PROCESS)) {
    if (!out_given) (void)std::freopen("CONOUT$", "w", stdout);
    if (!err_given) (void)std::freopen("CONOUT$", "w", stderr);
  }
  // A console shows the UTF-8 text as such while the program runs; the user's
  // code page comes back when it ends.
  if (IsConsole(GetStdHandle(STD_OUTPUT_HANDLE)) || IsConsole(GetStdHandle(STD_ERROR_HANDLE))) {
    console_code_page = GetConsoleOutputCP();
    if (console_code_page != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) std::atexit(RestoreCodePage);
  }
}

}  // namespace quellmar::app

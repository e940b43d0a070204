#include "app/console.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace quellmar::app {

void MakeStandardStreamsValid() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // open() returns the lowest free number, which is `fd` itself here, so
    // nothing opened later (a font, the display's socket) can take a standard
    // stream's number and receive the report. The placeholder is opened the
    // wrong way round on purpose: reading it or writing to it still fails with
    // EBADF, as the closed stream would have, so `--report >&-` still says it
    // cannot write its output and ends with status 1 instead of writing into
    // nowhere and reporting success.
    const int opened = open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    if (opened != fd && opened != -1) close(opened);
  }
}

void UseParentConsole() {}

}  // namespace quellmar::app

/*
 * Decodes argv in order through Qt's local 8-bit conversion, program name first.
 */
#include "app/arguments.h"

namespace quellmar::app {

QStringList ProgramArguments(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  return arguments;
}

}  // namespace quellmar::app

#include "app/console.h"

namespace quellmar::app {

void UseParentConsole() {}

}  // namespace quellmar::app

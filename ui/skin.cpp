#include "ui/skin.h"

namespace quellmar::ui {

void SwitchSkin(int /*style*/) {}

}  // namespace quellmar::ui

// The control skin: a look for every window of the program, chosen by number.
#pragma once

namespace quellmar::ui {

// Styles 1, 2 and 3 switch the skin on; any other number gives back the
// platform's default look. Affects every window, existing and future.
void SwitchSkin(int style);

}  // namespace quellmar::ui

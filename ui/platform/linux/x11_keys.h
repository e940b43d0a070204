// Keys taken from the X server before an input method sees them. Input
// methods take every key while they compose (ibus's pinyin swallows Ctrl+A),
// so a key that must act on the composition itself is caught here first.
// On any other platform (Wayland, offscreen) nothing is caught.
#pragma once

#include <functional>

class QObject;

namespace quellmar::ui::x11 {

// Calls `take` for every Ctrl+A (Ctrl alone with the key that types "a")
// pressed in one of the program's windows, for as long as `owner` lives; when
// it returns true, the key goes no further.
void CatchCtrlA(QObject& owner, std::function<bool()> take);

}  // namespace quellmar::ui::x11

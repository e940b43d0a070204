// Keys seen straight from the Wayland compositor. Qt hands every key to the
// input method inside its Wayland plugin, before the program sees anything,
// and input methods take every key while they compose (ibus's pinyin
// swallows Ctrl+A), so a key that must act on the composition itself is
// watched here, beside Qt. On any other platform (X11, offscreen) nothing is
// watched.
#pragma once

#include <functional>

class QObject;

namespace quellmar::ui::wayland {

// Calls `seen` for every Ctrl+A (Ctrl alone with the key that types "a")
// pressed in one of the program's windows, for as long as `owner` lives. The
// key also goes its usual way, through the input method to the window.
void WatchCtrlA(QObject& owner, std::function<void()> seen);

}  // namespace quellmar::ui::wayland

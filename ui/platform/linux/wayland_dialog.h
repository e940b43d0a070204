// What a modal dialog needs on Wayland, where a client can neither place its
// windows nor learn that a compositor minimised one. On any other platform
// this does nothing.
#pragma once

#include <functional>

class QWidget;

namespace quellmar::ui::wayland {

// Calls `map_again` whenever the `blocked` window is activated, or `dialog`
// is minimised, while `dialog` is shown. A compositor or the title bar that
// Qt draws may minimise the dialog alone, the client is not told when the
// compositor does it, and the blocked window then takes no input at all; nor
// does asking for activation bring a minimised window back (mutter). A new
// mapping does: the compositor shows it again, in front of its parent.
// (Told that the dialog is modal, as Qt 6.8 tells it, KWin 6 minimises the
// blocked window with it and brings both back together: nothing to mend.)
void OnDialogLeftBehind(QWidget& dialog, QWidget& blocked, std::function<void()> map_again);

}  // namespace quellmar::ui::wayland

// The program's connection to the X server, as Qt's xcb platform holds it.
#pragma once

#include <xcb/xcb.h>

namespace quellmar::ui::x11 {

// Null on any other platform (Wayland, offscreen).
xcb_connection_t* Connection();

}  // namespace quellmar::ui::x11

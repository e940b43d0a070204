// What the Qt releases the program builds with (6.4 on Debian 12, 6.8 on
// Debian 13) do differently, each named once and used by its name.
#pragma once

#include <QtGlobal>

// QNativeInterface::QWaylandApplication, the public way to the Wayland
// display. Without it, the display is reached through Qt's private platform
// interface (and ui/platform/CMakeLists.txt links Qt's private Gui module).
#define QUELLMAR_HAS_WAYLAND_APPLICATION_INTERFACE (QT_VERSION >= QT_VERSION_CHECK(6, 5, 0))

// QAccessibleAnnouncementEvent, which has a screen reader say a text without
// moving the focus.
#define QUELLMAR_HAS_ACCESSIBLE_ANNOUNCEMENT (QT_VERSION >= QT_VERSION_CHECK(6, 8, 0))

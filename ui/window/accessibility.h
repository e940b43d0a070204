// What assistive technology (AT-SPI on Linux) is told about the window beyond
// what Qt's own accessibility gives: that the window is a frame, the
// notification that carries a calculation's result before Qt 6.8, and the
// whole of a long name the name field holds only part of (name_field_accessible.h).
#pragma once

#include <functional>

namespace quellmar::ui {

// Installs the program's accessibility factory; once per process.
void InstallAccessibility();

// Runs `change` without telling assistive technology of the events it causes:
// for a change that a screen reader reads anyway with the event that follows.
void Untold(const std::function<void()>& change);

}  // namespace quellmar::ui

// What assistive technology (AT-SPI on Linux) is told about the window beyond
// what Qt's own accessibility gives: the window's role, and the read-only
// contact field as read-only text, not editable.
#pragma once

namespace quellmar::ui {

// Installs the program's accessibility factory; once per process.
void InstallAccessibility();

}  // namespace quellmar::ui

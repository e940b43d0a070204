// What the program sets up once, before its window is created.
#pragma once

class QApplication;

namespace quellmar::ui {

// The reverse-DNS id that names the desktop entry, the AppStream data and the icon.
const char* ApplicationId();

// Names, the default GUI font, the desktop id and the window icon.
void SetUpApplication(QApplication& application);

}  // namespace quellmar::ui

// What the program sets up once, before its window is created.
#pragma once

class QApplication;

namespace quellmar::ui {

void SetUpApplication(QApplication& application);

}  // namespace quellmar::ui

#include "ui/application.h"

#include <QApplication>

#include "ui/fonts.h"

namespace quellmar::ui {

void SetUpApplication(QApplication& application) {
  application.setApplicationName(QStringLiteral("quellmar"));
  application.setApplicationDisplayName(QStringLiteral("Quellmar"));
  QApplication::setFont(DefaultGuiFont());
}

}  // namespace quellmar::ui

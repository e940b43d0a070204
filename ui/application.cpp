#include "ui/application.h"

#include <QApplication>
#include <QIcon>

#include "ui/fonts.h"

namespace quellmar::ui {

const char* ApplicationId() { return QUELLMAR_APP_ID; }

void SetUpApplication(QApplication& application) {
  application.setApplicationName(QStringLiteral("quellmar"));
  QGuiApplication::setDesktopFileName(QString::fromLatin1(ApplicationId()));
  QApplication::setFont(DefaultGuiFont());

  // The theme's icon where the program is installed, else the one it carries.
  QIcon own;
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    own.addFile(QStringLiteral(":/icons/%1-%2.png").arg(QLatin1String(ApplicationId())).arg(size));
  }
  QApplication::setWindowIcon(QIcon::fromTheme(QString::fromLatin1(ApplicationId()), own));
}

}  // namespace quellmar::ui

#include "ui/window/application.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmapCache>
#include <QTranslator>

#include "ui/window/accessibility.h"

namespace quellmar::ui {
namespace {

// Qt's own texts (the message box's button, the fields' context menus) from
// its Chinese catalogue, whatever the locale: the whole window is Chinese.
void LoadQtChineseTexts(QApplication& application) {
  auto* translator = new QTranslator(&application);
  if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

}  // namespace

const char* ApplicationId() { return QUELLMAR_APP_ID; }

void SetUpApplication(QApplication& application) {
  application.setApplicationName(QStringLiteral("quellmar"));
  InstallAccessibility();
  LoadQtChineseTexts(application);
  QGuiApplication::setDesktopFileName(QString::fromLatin1(ApplicationId()));
  // Fusion caches its drawings keyed by palette, and every message box brings a
  // palette of its own, so the cache would fill to Qt's default of 10 MiB with
  // copies; a window of five controls needs far less.
  QPixmapCache::setCacheLimit(1024);

  // The same drawing the desktop's icon theme gets, carried inside the program so
  // that it shows without installing; a window icon needs only the small sizes.
  QIcon icon;
  for (const int size : {16, 32, 48, 64}) {
    icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(QLatin1String(ApplicationId())).arg(size),
                 QSize(size, size));
  }
  QApplication::setWindowIcon(icon);
}

}  // namespace quellmar::ui

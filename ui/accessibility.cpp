#include "ui/accessibility.h"

#include <QAccessibleWidget>
#include <QLineEdit>

#include "ui/main_window.h"

namespace quellmar::ui {
namespace {

// The main window is a frame (Qt calls a plain top-level widget a "client",
// which AT-SPI reads as "filler").
class MainWindowAccessible : public QAccessibleWidget {
 public:
  explicit MainWindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}
};

QAccessibleInterface* Factory(const QString& class_name, QObject* object) {
  if (class_name == QLatin1String("quellmar::ui::MainWindow") && object->isWidgetType()) {
    return new MainWindowAccessible(static_cast<QWidget*>(object));
  }
  return nullptr;
}

}  // namespace

void InstallAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

}  // namespace quellmar::ui

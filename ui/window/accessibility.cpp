#include "ui/window/accessibility.h"

#include <QAccessibleWidget>
#include <QLineEdit>

#include "ui/long_text/name_field.h"
#include "ui/long_text/name_field_accessible.h"
#include "ui/window/main_window.h"

namespace quellmar::ui {
namespace {

// The main window is a frame (Qt calls a plain top-level widget a "client",
// which AT-SPI reads as "filler").
class MainWindowAccessible : public QAccessibleWidget {
 public:
  explicit MainWindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}
};

// What the window tells after a calculation where Qt has no announcement
// event (see announcement.h): a notification, which screen readers speak as
// it appears, with the text as its name.
class AnnouncerAccessible : public QAccessibleWidget {
 public:
  explicit AnnouncerAccessible(QWidget* widget)
      : QAccessibleWidget(widget, QAccessible::Notification) {}
};

QAccessibleInterface* Factory(const QString& /*class_name*/, QObject* object) {
  if (!object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (auto* window = qobject_cast<MainWindow*>(widget)) return new MainWindowAccessible(window);
  if (auto* field = dynamic_cast<NameField*>(widget)) return NewNameFieldAccessible(field);
  if (widget->objectName() == QLatin1String("announcer") &&
      qobject_cast<MainWindow*>(widget->parentWidget()) != nullptr) {
    return new AnnouncerAccessible(widget);
  }
  return nullptr;
}

}  // namespace

void Untold(const std::function<void()>& change) {
  const QAccessible::UpdateHandler previous =
      QAccessible::installUpdateHandler([](QAccessibleEvent* /*event*/) {});
  change();
  QAccessible::installUpdateHandler(previous);
}

void InstallAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    TellNameFieldEventsInWholeName();
    return true;
  }();
  (void)installed;
}

}  // namespace quellmar::ui

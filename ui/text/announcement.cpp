#include "ui/text/announcement.h"

#include <QAccessible>
#include <QStringList>
#include <QWidget>

#include "ui/platform/qt_features.h"

namespace quellmar::ui {

QString AnnouncementFor(const QString& report) {
  const QString name_label = QStringLiteral("姓名：");
  if (!report.startsWith(name_label)) return {};  // the empty-name warning
  // Name, score and verdict are separated by empty lines; a line break inside
  // the name itself (U+2028) stays with the name.
  const QStringList parts = report.split(QStringLiteral("\n\n"));
  if (parts.size() < 3) return report;
  const QString score = parts[parts.size() - 2];
  const QString verdict = parts.last();
  if (score.endsWith(QStringLiteral("正无穷"))) return QStringList(parts).join(u' ');
  return score + u' ' + verdict;
}

#if QUELLMAR_HAS_ACCESSIBLE_ANNOUNCEMENT

void Announce(QWidget& window, const QString& text) {
  QAccessibleAnnouncementEvent event(&window, text);
  QAccessible::updateAccessibility(&event);
}

#else

void Announce(QWidget& window, const QString& text) {
  auto* notification = window.findChild<QWidget*>(QStringLiteral("announcer"));
  if (notification == nullptr) {
    // Not a control: it draws nothing and takes neither focus nor clicks.
    notification = new QWidget(&window);
    notification->setObjectName(QStringLiteral("announcer"));
    notification->setGeometry(0, 0, 1, 1);
    notification->setFocusPolicy(Qt::NoFocus);
    notification->setAttribute(Qt::WA_TransparentForMouseEvents);
    notification->lower();
  }
  notification->hide();
  notification->setAccessibleName(text);
  notification->show();
}

#endif

}  // namespace quellmar::ui

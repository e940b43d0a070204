#include "ui/text/announcement.h"

#include <QAccessible>
#include <QStringList>
#include <QWidget>

#include "ui/platform/qt_features.h"
#include "ui/text/text_bridge.h"

namespace quellmar::ui {

QString AnnouncementFor(const Report& report, const QString& name, const Text& name_bytes) {
  if (report.kind == Report::Kind::kEmptyName) return {};
  // The parts stand between the report's empty lines; a scored name's first
  // part, the name, is left out (and never decoded).
  bool said = report.kind != Report::Kind::kScoredName;
  QStringList parts;
  std::size_t begin = 0;
  for (const Report::Span& span : report.spans) {
    if (span.part != Report::Part::kBreak) continue;
    if (said) parts.append(ToFieldText(report, begin, span.begin - begin, name, name_bytes));
    said = true;
    begin = span.begin + span.size;
  }
  parts.append(ToFieldText(report, begin, report.bytes.size() - begin, name, name_bytes));
  return parts.join(u' ');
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

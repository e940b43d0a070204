#include "ui/announcement.h"

#include <QStringList>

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

}  // namespace quellmar::ui

// Shows the window in a chosen scheme with a report in it, for screenshots of
// the skin: skin_preview STYLE [NAME]. An empty NAME also opens the message box.
// With QUELLMAR_PREVIEW_GRAB=FILE.png set it writes the window's own drawing
// there after the calculation and ends (for offscreen runs).
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "ui/skin/skin.h"
#include "ui/window/application.h"
#include "ui/window/main_window.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const QStringList arguments = QApplication::arguments();
  const int style = arguments.value(1, QStringLiteral("1")).toInt();
  const QString name = arguments.value(2);

  quellmar::ui::SetUpApplication(application);
  quellmar::ui::MainWindow window;
  quellmar::ui::SwitchSkin(style);
  window.show();
  window.findChild<QLineEdit*>(QStringLiteral("编辑框_姓名"))->setText(name);
  QTimer::singleShot(200, &window, [&window] {
    window.findChild<QPushButton*>(QStringLiteral("按钮_计算"))->click();
  });
  const QString grab = qEnvironmentVariable("QUELLMAR_PREVIEW_GRAB");
  if (!grab.isEmpty() && !name.isEmpty()) {
    QTimer::singleShot(400, &window, [&window, grab] {
      window.grab().save(grab);
      QApplication::quit();
    });
  }
  return QApplication::exec();
}

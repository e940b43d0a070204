// The yardstick for start-up: a bare Qt Widgets window with the same five
// controls, texts and fonts as the program, and none of its logic.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextEdit>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // In order of preference: a family that is not installed is passed over for the next.
  const QStringList song = {"SimSun", "宋体", "NSimSun", "AR PL UMing CN", "Noto Serif CJK SC"};
  QFont gui_font;
  gui_font.setFamilies(song);
  // Pixel sizes, unlike point sizes, do not follow the screen's DPI, so the text keeps its
  // proportion to the fixed geometry below.
  gui_font.setPixelSize(12);
  // Set before the widgets exist; contact, button and label take this font, while result and name
  // get their own.
  QApplication::setFont(gui_font);
  QFont song_16 = gui_font;
  song_16.setPixelSize(16);
  QFont song_16_bold = song_16;
  song_16_bold.setBold(true);

  QWidget window;
  window.setWindowTitle(QStringLiteral("Quellmar 作者：Wessom"));
  window.setFixedSize(410, 233);
  auto* contact = new QLineEdit(&window);
  contact->setReadOnly(true);
  contact->setGeometry(277, 211, 130, 18);
  auto* result = new QTextEdit(&window);
  result->setReadOnly(true);
  result->setFont(song_16);
  result->setGeometry(45, 55, 320, 140);
  auto* button = new QPushButton(QStringLiteral("计  算"), &window);
  button->setGeometry(249, 13, 80, 32);
  auto* name = new QLineEdit(&window);
  name->setFont(song_16_bold);
  name->setGeometry(73, 16, 130, 28);
  // Made after the contact field, which lies inside its area, so the label is stacked above it.
  auto* label =
      new QLabel(QStringLiteral(" 程序作者:Wessom  欢迎来找我定制软件,请联系邮箱:"), &window);
  label->setGeometry(0, 209, 410, 24);
  // Closing the only window also ends exec().
  new QShortcut(Qt::Key_Escape, &window, [&window] { window.close(); });
  window.show();
  return QApplication::exec();
}

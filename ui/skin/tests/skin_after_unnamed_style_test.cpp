// Switching the skin off again when the look before it was a style object
// that no style factory knows by name (as a program embedding the window may have).
#include <QApplication>
#include <QCommonStyle>
#include <QTest>

#include "ui/skin/skin.h"
#include "ui/skin/xp_style.h"

class SkinAfterUnnamedStyleTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QApplication::setStyle(new QCommonStyle);  // no factory name
    QVERIFY(QApplication::style()->name().isEmpty());
  }

  void switchingOffGivesAWorkingStyle() {
    quellmar::ui::SwitchSkin(1);
    QVERIFY(qobject_cast<quellmar::ui::XpStyle*>(QApplication::style()) != nullptr);
    quellmar::ui::SwitchSkin(0);
    QStyle* style = QApplication::style();
    QVERIFY(style != nullptr);
    QVERIFY(qobject_cast<quellmar::ui::XpStyle*>(style) == nullptr);
    QCOMPARE(style->name().toLower(), QStringLiteral("fusion"));
    quellmar::ui::SwitchSkin(0);  // already off
    QCOMPARE(QApplication::style(), style);
  }
};

QTEST_MAIN(SkinAfterUnnamedStyleTest)
#include "skin_after_unnamed_style_test.moc"

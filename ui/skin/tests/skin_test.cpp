#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTextEdit>

#include "ui/skin/skin.h"
#include "ui/skin/xp_scheme.h"
#include "ui/skin/xp_style.h"
#include "ui/window/main_window.h"

using quellmar::ui::SwitchSkin;
using quellmar::ui::XpScheme;
using quellmar::ui::XpSchemeForStyle;
using quellmar::ui::XpStyle;

namespace {

bool Near(const QColor& a, const QColor& b, int tolerance = 3) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

QString Describe(const QColor& c) { return c.name(); }

// A plain button drawn on its own, away from hover and focus.
QImage RenderButton(QWidget* parent = nullptr) {
  QPushButton button(QStringLiteral("OK"), parent);
  button.resize(80, 32);
  return button.grab().toImage();
}

}  // namespace

class SkinTest : public QObject {
  Q_OBJECT

 private:
  QString default_style_;
  QPalette default_palette_;

 private slots:
  void initTestCase() {
    default_style_ = QApplication::style()->name();
    // Colours of the application's own, before the skin first comes on: no
    // style's standard palette has them.
    QPalette own = QApplication::palette();
    own.setColor(QPalette::Window, QColor(12, 34, 56));
    own.setColor(QPalette::Highlight, QColor(201, 102, 3));
    QApplication::setPalette(own);
    default_palette_ = own;
  }
  void cleanup() { SwitchSkin(0); }

  void stylesOneToThreeSwitchTheSkinOn_data() {
    QTest::addColumn<int>("style");
    QTest::newRow("blue") << 1;
    QTest::newRow("olive-green") << 2;
    QTest::newRow("silver") << 3;
  }

  void stylesOneToThreeSwitchTheSkinOn() {
    QFETCH(int, style);
    const XpScheme& scheme = *XpSchemeForStyle(style);
    SwitchSkin(style);
    auto* skin = qobject_cast<XpStyle*>(QApplication::style());
    QVERIFY(skin != nullptr);
    QCOMPARE(skin->scheme().name, scheme.name);
    QCOMPARE(QApplication::palette().color(QPalette::Window), scheme.face);
    QCOMPARE(QApplication::palette().color(QPalette::Highlight), scheme.selection);

    const QImage button = RenderButton();
    const QColor edge = button.pixelColor(0, 16);
    QVERIFY2(Near(edge, scheme.button_border), qPrintable(Describe(edge)));
    // 86 % of the way down the face has its middle colour.
    const QColor face = button.pixelColor(40, 27);
    QVERIFY2(Near(face, scheme.button_face[1], 6), qPrintable(Describe(face)));
  }

  void otherNumbersGiveBackTheDefaultLook_data() {
    QTest::addColumn<int>("style");
    QTest::newRow("zero") << 0;
    QTest::newRow("four") << 4;
    QTest::newRow("minus-one") << -1;
  }

  void otherNumbersGiveBackTheDefaultLook() {
    QFETCH(int, style);
    SwitchSkin(1);
    SwitchSkin(style);
    QVERIFY(qobject_cast<XpStyle*>(QApplication::style()) == nullptr);
    QCOMPARE(QApplication::style()->name(), default_style_);
    QCOMPARE(QApplication::palette().color(QPalette::Window),
             default_palette_.color(QPalette::Window));
    QCOMPARE(QApplication::palette().color(QPalette::Highlight),
             default_palette_.color(QPalette::Highlight));
  }

  void schemesDiffer() {
    QVERIFY(XpSchemeForStyle(1)->button_border != XpSchemeForStyle(2)->button_border);
    QVERIFY(XpSchemeForStyle(1)->face != XpSchemeForStyle(3)->face);
    QVERIFY(XpSchemeForStyle(0) == nullptr && XpSchemeForStyle(4) == nullptr);
  }

  void windowsCreatedLaterAreDrawnByTheSkin() {
    SwitchSkin(2);
    QMessageBox box(QMessageBox::Information, QStringLiteral("信息："), QStringLiteral("x"),
                    QMessageBox::Ok);
    QVERIFY(qobject_cast<XpStyle*>(box.style()) != nullptr);
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    // The box's layout gives the button the height its font asks for.
    const QImage drawn = ok->grab().toImage();
    const QColor edge = drawn.pixelColor(0, drawn.height() / 2);
    QVERIFY2(Near(edge, XpSchemeForStyle(2)->button_border), qPrintable(Describe(edge)));
    QCOMPARE(box.palette().color(QPalette::Window), XpSchemeForStyle(2)->face);
  }

  void editFieldsKeepTheirColoursUnderEveryScheme() {
    quellmar::ui::MainWindow window;  // switches the skin on with style 1 itself
    QVERIFY(qobject_cast<XpStyle*>(QApplication::style()) != nullptr);
    auto* name = window.findChild<QLineEdit*>(QStringLiteral("编辑框_姓名"));
    auto* result = window.findChild<QTextEdit*>(QStringLiteral("编辑框_结果"));
    auto* contact = window.findChild<QLineEdit*>(QStringLiteral("编辑框1"));
    contact->clear();  // a long address would reach the point where the background is read
    for (const int style : {1, 2, 3}) {
      SwitchSkin(style);
      QCOMPARE(name->palette().color(QPalette::Text), QColor(0, 96, 192));
      QCOMPARE(result->palette().color(QPalette::Text), QColor(255, 0, 0));
      QCOMPARE(contact->palette().color(QPalette::Text), QColor(255, 0, 0));
      for (QWidget* field : {static_cast<QWidget*>(name), static_cast<QWidget*>(contact)}) {
        QCOMPARE(field->palette().color(QPalette::Base), QColor(Qt::white));
        const QImage image = field->grab().toImage();
        QCOMPARE(image.pixelColor(image.width() - 4, image.height() / 2), QColor(Qt::white));
        QVERIFY(
            Near(image.pixelColor(0, image.height() / 2), XpSchemeForStyle(style)->edit_border));
      }
      QCOMPARE(result->viewport()->palette().color(QPalette::Base), QColor(Qt::white));
    }
  }
};

QTEST_MAIN(SkinTest)
#include "skin_test.moc"

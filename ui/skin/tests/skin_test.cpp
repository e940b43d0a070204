/*
 * Switches the skin with SwitchSkin and checks the result in the application's style and palette
 * and in pixels of grabbed widgets. The order matters: SwitchSkin remembers the look it finds on
 * its first call, so initTestCase sets a palette of the application's own before that, and the
 * tests for switching off compare with it. After each test the skin is turned off again. Accents
 * are checked by hue and saturation range, and blue also against fixed colours.
 */
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTextEdit>
#include <utility>

#include "ui/skin/skin.h"
#include "ui/skin/xp_scheme.h"
#include "ui/skin/xp_style.h"
#include "ui/window/main_window.h"

using quellmar::ui::SwitchSkin;
using quellmar::ui::XpSchemeForStyle;
using quellmar::ui::XpStyle;

namespace {

// Reference colours of XP's "Luna" schemes as they are commonly measured and
// reproduced. Blue has exact values; olive green keeps blue's warm face with
// green-olive accents; silver has a cooler grey-lilac face, about
// RGB(224, 223, 227), and grey-blue accents.
const QColor kBlueFace(0xEC, 0xE9, 0xD8);
const QColor kBlueButtonBorder(0x00, 0x3C, 0x74);
const QColor kBlueButtonFaceAt86Percent(0xEC, 0xEB, 0xE5);
const QColor kBlueEditBorder(0x7F, 0x9D, 0xB9);
const QColor kBlueSelection(0x31, 0x6A, 0xC5);

// Where a scheme's accents (borders, selection) lie on the colour wheel.
struct Accents {
  // Degrees of HSV hue, both ends included.
  int hue_from;
  int hue_to;
  int most_saturation;  // 0-255
};

// The blues above fit: the button and edit borders have hue 209, the selection 217. A limit of 255
// leaves the saturation open.
const Accents kBlueAccents{200, 225, 255};
const Accents kOliveGreenAccents{60, 120, 255};
// These hues overlap blue's, so the saturation limit has to tell silver apart: blue's button
// border, at 255, fails it.
const Accents kSilverAccents{200, 250, 80};

// Each channel may differ by `tolerance` on its own; 0 asks for equal red, green and blue. Alpha
// is not compared.
bool Near(const QColor& a, const QColor& b, int tolerance = 3) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// A pure grey has hue -1 in Qt, below every range here, so it never counts as an accent.
bool IsAccent(const QColor& c, const Accents& accents) {
  return c.hsvHue() >= accents.hue_from && c.hsvHue() <= accents.hue_to &&
         c.hsvSaturation() <= accents.most_saturation;
}

QString Describe(const QColor& c) {
  return QStringLiteral("%1 (hue %2, saturation %3)")
      .arg(c.name())
      .arg(c.hsvHue())
      .arg(c.hsvSaturation());
}

// A plain button drawn on its own, away from hover and focus.
QImage RenderButton(QWidget* parent = nullptr) {
  // Without a parent the button takes the application's style and palette, which is what the tests
  // want to see.
  QPushButton button(QStringLiteral("OK"), parent);
  // The tests read fixed pixels of this 80 by 32 image, so a change of size means changing their
  // coordinates.
  button.resize(80, 32);
  return button.grab().toImage();
}

}  // namespace

// Lets Accents be stored in a test data column and fetched again as a QVariant.
Q_DECLARE_METATYPE(Accents)

class SkinTest : public QObject {
  Q_OBJECT

 private:
  QString default_style_;
  QPalette default_palette_;

 private slots:
  void initTestCase() {
    // Must be read before any SwitchSkin call, or it would name the skin instead of the platform's
    // style.
    default_style_ = QApplication::style()->name();
    // Colours of the application's own, before the skin first comes on: no
    // style's standard palette has them.
    QPalette own = QApplication::palette();
    own.setColor(QPalette::Window, QColor(12, 34, 56));
    own.setColor(QPalette::Highlight, QColor(201, 102, 3));
    QApplication::setPalette(own);
    default_palette_ = own;
  }
  // Qt Test runs this after each data row too, and also when a check has failed and left the test
  // early.
  void cleanup() { SwitchSkin(0); }

  void stylesOneToThreeSwitchTheSkinOn_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("face");
    QTest::addColumn<int>("faceTolerance");
    QTest::addColumn<Accents>("accents");
    // Blue and olive green share one face colour and must match it exactly; silver's is only known
    // approximately, hence the tolerance of 4.
    QTest::newRow("blue") << 1 << "blue" << kBlueFace << 0 << kBlueAccents;
    QTest::newRow("olive-green") << 2 << "olive green" << kBlueFace << 0 << kOliveGreenAccents;
    QTest::newRow("silver") << 3 << "silver" << QColor(224, 223, 227) << 4 << kSilverAccents;
  }

  void stylesOneToThreeSwitchTheSkinOn() {
    QFETCH(int, style);
    QFETCH(QString, name);
    QFETCH(QColor, face);
    QFETCH(int, faceTolerance);
    QFETCH(Accents, accents);
    SwitchSkin(style);
    auto* skin = qobject_cast<XpStyle*>(QApplication::style());
    QVERIFY(skin != nullptr);
    QCOMPARE(QString::fromUtf8(skin->scheme().name), name);
    const QColor window = QApplication::palette().color(QPalette::Window);
    QVERIFY2(Near(window, face, faceTolerance), qPrintable(Describe(window)));
    const QColor highlight = QApplication::palette().color(QPalette::Highlight);
    QVERIFY2(IsAccent(highlight, accents), qPrintable(Describe(highlight)));

    const QImage button = RenderButton();
    // The left edge at half the height, clear of the corners.
    const QColor edge = button.pixelColor(0, 16);
    QVERIFY2(IsAccent(edge, accents), qPrintable(Describe(edge)));
    // Lighter than the face a third of the way down, darker at the bottom.
    QVERIFY(button.pixelColor(8, 10).lightness() > button.pixelColor(8, 29).lightness());
  }

  // Blue, the scheme measured to the pixel.
  void blueHasTheMeasuredColours() {
    SwitchSkin(1);
    QCOMPARE(QApplication::palette().color(QPalette::Window), kBlueFace);
    QCOMPARE(QApplication::palette().color(QPalette::Highlight), kBlueSelection);
    const QImage button = RenderButton();
    const QColor edge = button.pixelColor(0, 16);
    QVERIFY2(Near(edge, kBlueButtonBorder), qPrintable(Describe(edge)));
    // 86 % of the way down the face has its middle colour.
    const QColor face = button.pixelColor(40, 27);
    // Row 27 of 32 has its centre at 27.5 / 32 = 0.86 of the height. The face changes from row to
    // row, so the tolerance is wider than for the border.
    QVERIFY2(Near(face, kBlueButtonFaceAt86Percent, 6), qPrintable(Describe(face)));
    QLineEdit field;
    field.resize(120, 24);
    const QImage drawn = field.grab().toImage();
    const QColor border = drawn.pixelColor(0, drawn.height() / 2);
    QVERIFY2(Near(border, kBlueEditBorder), qPrintable(Describe(border)));
  }

  void otherNumbersGiveBackTheDefaultLook_data() {
    QTest::addColumn<int>("style");
    // The numbers next to the valid range 1 to 3 on both sides, and a negative one.
    QTest::newRow("zero") << 0;
    QTest::newRow("four") << 4;
    QTest::newRow("minus-one") << -1;
  }

  void otherNumbersGiveBackTheDefaultLook() {
    QFETCH(int, style);
    // The skin must be on first; from the default look the second call would return without doing
    // anything.
    SwitchSkin(1);
    SwitchSkin(style);
    QVERIFY(qobject_cast<XpStyle*>(QApplication::style()) == nullptr);
    QCOMPARE(QApplication::style()->name(), default_style_);
    // Window and Highlight are the two colours initTestCase made its own, so a style's standard
    // palette put back instead would show here.
    QCOMPARE(QApplication::palette().color(QPalette::Window),
             default_palette_.color(QPalette::Window));
    QCOMPARE(QApplication::palette().color(QPalette::Highlight),
             default_palette_.color(QPalette::Highlight));
  }

  void schemesDiffer() {
    // Styles 1 to 3 must have a scheme, since the pointers are followed unchecked; 0 and 4 must
    // give null.
    QVERIFY(XpSchemeForStyle(1)->button_border != XpSchemeForStyle(2)->button_border);
    QVERIFY(XpSchemeForStyle(1)->face != XpSchemeForStyle(3)->face);
    QVERIFY(XpSchemeForStyle(0) == nullptr && XpSchemeForStyle(4) == nullptr);
  }

  void windowsCreatedLaterAreDrawnByTheSkin() {
    SwitchSkin(2);
    QMessageBox box(QMessageBox::Information, QStringLiteral("信息："), QStringLiteral("x"),
                    QMessageBox::Ok);
    // The box was given no style, so it has to pick up the application's.
    QVERIFY(qobject_cast<XpStyle*>(box.style()) != nullptr);
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    // The box's layout gives the button the height its font asks for.
    const QImage drawn = ok->grab().toImage();
    // The height is taken from the image because the layout chose it, unlike the fixed row in the
    // other tests.
    const QColor edge = drawn.pixelColor(0, drawn.height() / 2);
    QVERIFY2(IsAccent(edge, kOliveGreenAccents), qPrintable(Describe(edge)));
    QCOMPARE(box.palette().color(QPalette::Window), kBlueFace);
  }

  void editFieldsKeepTheirColoursUnderEveryScheme() {
    quellmar::ui::MainWindow window;  // switches the skin on with style 1 itself
    QVERIFY(qobject_cast<XpStyle*>(QApplication::style()) != nullptr);
    auto* name = window.findChild<QLineEdit*>(QStringLiteral("编辑框_姓名"));
    auto* result = window.findChild<QTextEdit*>(QStringLiteral("编辑框_结果"));
    auto* contact = window.findChild<QLineEdit*>(QStringLiteral("编辑框1"));
    contact->clear();  // a long address would reach the point where the background is read
    // One window lives through all three switches, so this also covers fields that already exist
    // when the application's palette changes.
    for (const auto& [style, accents] :
         {std::pair{1, kBlueAccents}, std::pair{2, kOliveGreenAccents},
          std::pair{3, kSilverAccents}}) {
      SwitchSkin(style);
      // These colours belong to the fields themselves and must win over the palette that
      // SwitchSkin sets on the application.
      QCOMPARE(name->palette().color(QPalette::Text), QColor(0, 96, 192));
      QCOMPARE(result->palette().color(QPalette::Text), QColor(255, 0, 0));
      QCOMPARE(contact->palette().color(QPalette::Text), QColor(255, 0, 0));
      for (QWidget* field : {static_cast<QWidget*>(name), static_cast<QWidget*>(contact)}) {
        QCOMPARE(field->palette().color(QPalette::Base), QColor(Qt::white));
        const QImage image = field->grab().toImage();
        // Four pixels in from the right lies past the border, so this reads the background as
        // drawn, not just the palette's word for it.
        QCOMPARE(image.pixelColor(image.width() - 4, image.height() / 2), QColor(Qt::white));
        // The border, in contrast, must follow the scheme.
        const QColor border = image.pixelColor(0, image.height() / 2);
        QVERIFY2(IsAccent(border, accents), qPrintable(Describe(border)));
      }
      // A QTextEdit paints its background in the viewport, so the viewport's palette is the one
      // that counts.
      QCOMPARE(result->viewport()->palette().color(QPalette::Base), QColor(Qt::white));
    }
  }
};

// Supplies a main() with a QApplication, which widgets and styles need. The moc file is included
// below because the Q_OBJECT class is defined in this source, not in a header.
QTEST_MAIN(SkinTest)
#include "skin_test.moc"

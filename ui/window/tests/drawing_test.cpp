// What the window really draws, read back from its pixels: the whole report in
// view at one line every 16 pixels, text in exactly its colours, bold that
// looks bold, and every control's four border lines at any scale factor.
// CTest runs it once for each font setup (a private fontconfig with UMing
// only, Noto CJK only, WenQuanYi only, and all of them).
#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <memory>

#include "ui/skin/xp_scheme.h"
#include "ui/window/application.h"
#include "ui/window/fonts.h"
#include "ui/window/main_window.h"

using quellmar::ui::MainWindow;

namespace {

const QColor kRed(255, 0, 0);
const QColor kNameBlue(0, 96, 192);

// Row indices (top to bottom) of the bands of rows that hold pixels of `ink`.
QList<std::pair<int, int>> InkBands(const QImage& image, const QColor& ink) {
  QList<std::pair<int, int>> bands;
  int start = -1;
  for (int y = 0; y <= image.height(); ++y) {
    bool has_ink = false;
    for (int x = 0; y < image.height() && x < image.width() && !has_ink; ++x) {
      has_ink = image.pixelColor(x, y) == ink;
    }
    if (has_ink && start < 0) start = y;
    if (!has_ink && start >= 0) {
      bands.append({start, y - 1});
      start = -1;
    }
  }
  return bands;
}

struct InkCount {
  int exact = 0;  // pixels of exactly the text colour
  int all = 0;    // pixels that are text at all
};

// Counts text pixels inside `area`: those that `is_text` accepts.
InkCount CountInk(const QImage& image, const QRect& area, const QColor& colour,
                  const std::function<bool(const QColor&)>& is_text) {
  InkCount count;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      if (!is_text(pixel)) continue;
      ++count.all;
      if (pixel == colour) ++count.exact;
    }
  }
  return count;
}

bool IsNot(const QColor& pixel, const QColor& background) { return pixel != background; }

// How many pixels of `colour` there are in a row walking from `from` by `step`,
// after skipping whatever else lies before them (at most `search` pixels).
int RunLength(const QImage& image, QPoint from, QPoint step, const QColor& colour, int search) {
  QPoint p(std::clamp(from.x(), 0, image.width() - 1), std::clamp(from.y(), 0, image.height() - 1));
  for (int i = 0; i < search && image.rect().contains(p) && image.pixelColor(p) != colour; ++i) {
    p += step;
  }
  int length = 0;
  while (image.rect().contains(p) && image.pixelColor(p) == colour) {
    ++length;
    p += step;
  }
  return length;
}

class Window {
 public:
  Window() : window_(std::make_unique<MainWindow>()) {
    window_->show();
    window_->findChild<QLineEdit*>(QStringLiteral("编辑框1"))
        ->setText(QStringLiteral("wessom@example.com"));
  }
  MainWindow& get() { return *window_; }
  template <typename T>
  T* Control(const char* name) {
    return window_->findChild<T*>(QString::fromUtf8(name));
  }
  void Calculate(const QString& name) {
    Control<QLineEdit>("编辑框_姓名")->setText(name);
    Control<QPushButton>("按钮_计算")->click();
  }
  // The window drawn at `scale` device pixels per pixel, unfocused (no caret).
  QImage Render(qreal scale) {
    window_->clearFocus();
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    QImage image((QSizeF(window_->size()) * scale).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::magenta);
    window_->render(&image);
    image.setDevicePixelRatio(1);
    return image;
  }

 private:
  std::unique_ptr<MainWindow> window_;
};

// Where `widget` lies in a rendering of its window at `scale`.
QRect DeviceRect(const QWidget* widget, qreal scale) {
  const QRect r(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
  return QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale).toRect();
}

}  // namespace

class DrawingTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    quellmar::ui::SetUpApplication(*qApp);
    qInfo("report face: %s",
          qPrintable(QFontInfo(quellmar::ui::SongFont(16, QFont::Normal)).family()));
  }

  void warnsWithoutAChineseFont() {
    const QString warning = quellmar::ui::MissingChineseFontWarning();
    QCOMPARE(!warning.isEmpty(), qEnvironmentVariableIsSet("QUELLMAR_EXPECT_NO_CHINESE_FONT"));
    if (!warning.isEmpty()) {
      QVERIFY(warning.contains(QStringLiteral("fonts-noto-cjk")));
      QVERIFY(warning.contains(QStringLiteral("字体")) && warning.contains(QStringLiteral("font")));
    }
  }

  // Six lines (the verdict wraps) all in view, one every 16 pixels.
  void wholeReportInViewAtSixteenPixelLines() {
    Window window;
    window.Calculate(QStringLiteral("张飞"));  // 65: the longest verdict, two lines
    auto* result = window.Control<QTextEdit>("编辑框_结果");
    QCOMPARE(result->verticalScrollBar()->value(), 0);
    const QImage drawn = result->viewport()->grab().toImage();
    const auto bands = InkBands(drawn, kRed);
    QString seen;
    for (const auto& [top, bottom] : bands) seen += QStringLiteral(" %1-%2").arg(top).arg(bottom);
    qInfo("ink bands of the report (rows):%s", qPrintable(seen));
    // The name, the score and the verdict's two lines have ink, the empty lines none;
    // with a face whose ideographs fill the whole 16 pixels the verdict's lines touch.
    QVERIFY(bands.size() >= 3);
    const int top = bands.first().first;
    QVERIFY2(top < 16, "the first line is not at the top");
    QVERIFY2(std::abs(bands[1].first - top - 32) <= 1, "the score is not two lines below the name");
    QVERIFY2(bands.last().second < drawn.height() - 2, "the last line is cut off");
    const int six_lines = bands.last().second - top;  // five pitches and one line's ink
    QVERIFY2(six_lines >= 5 * 16 + 8 && six_lines <= 6 * 16 + 4, qPrintable(seen));
  }

  void singleLineFieldsKeepTheirHeights() {
    Window window;
    QCOMPARE(window.Control<QLineEdit>("编辑框_姓名")->height(), 28);
    QCOMPARE(window.Control<QLineEdit>("编辑框1")->height(), 18);
  }

  // Nine in ten text pixels (there are few others: the unhinted edges of a
  // face without hinting) are exactly the text colour, in every control.
  void textIsDrawnInItsColours() {
    Window window;
    window.Calculate(QStringLiteral("张飞"));
    const QImage image = window.Render(1);
    const auto* scheme = quellmar::ui::XpSchemeForStyle(1);
    const auto inside = [&](const char* name, int inset) {
      QWidget* widget = window.get().findChild<QWidget*>(QString::fromUtf8(name));
      return DeviceRect(widget, 1).adjusted(inset, inset, -inset, -inset);
    };
    const QRect result = inside("编辑框_结果", 2).adjusted(0, 0, -20, 0);  // not the scroll bar
    const QRect contact = inside("编辑框1", 2);
    struct Row {
      const char* what;
      QRect area;
      QColor colour;
      std::function<bool(const QColor&)> is_text;
    };
    const QColor white(Qt::white);
    const QColor face = scheme->face;
    const Row rows[] = {
        {"report", result, kRed, [&](const QColor& c) { return IsNot(c, white); }},
        {"name", inside("编辑框_姓名", 2), kNameBlue,
         [&](const QColor& c) { return IsNot(c, white); }},
        {"contact", contact, kRed, [&](const QColor& c) { return IsNot(c, white); }},
        // The label's right end lies under the contact field.
        {"label", inside("标签1", 2).adjusted(0, 0, -(contact.width() + 6), 0), scheme->text,
         [&](const QColor& c) { return IsNot(c, face); }},
        // The button's face is a gradient of light colours; its caption is dark.
        {"button", inside("按钮_计算", 4), scheme->text,
         [](const QColor& c) { return c.lightness() < 128; }},
    };
    for (const Row& row : rows) {
      const InkCount ink = CountInk(image, row.area, row.colour, row.is_text);
      const double share = ink.all ? double(ink.exact) / ink.all : 0;
      qInfo("%-8s %5d text pixels, %5.1f %% exactly the text colour", row.what, ink.all,
            100 * share);
      QVERIFY2(ink.all > 20, row.what);
      QVERIFY2(share >= 0.9, row.what);
    }
  }

  // Each control's four border lines are there, equally thick, at every scale.
  void everyBorderLineAtEveryScale_data() {
    QTest::addColumn<qreal>("scale");
    for (int quarter = 4; quarter <= 12; ++quarter) {
      const qreal scale = quarter / 4.0;
      QTest::addRow("scale-%.2f", scale) << scale;
    }
  }

  void everyBorderLineAtEveryScale() {
    QFETCH(qreal, scale);
    Window window;
    window.Calculate(QStringLiteral("abc"));
    const QImage image = window.Render(scale);
    const auto* scheme = quellmar::ui::XpSchemeForStyle(1);
    const struct {
      const char* name;
      QColor border;
    } controls[] = {
        {"编辑框_姓名", scheme->edit_border},
        {"编辑框_结果", scheme->edit_border},
        {"编辑框1", scheme->edit_border},
        {"标签1", scheme->static_border},
    };
    const int expected = std::max(1, int(scale));
    for (const auto& control : controls) {
      QWidget* widget = window.get().findChild<QWidget*>(QString::fromUtf8(control.name));
      const QRect r = DeviceRect(widget, scale);
      const QPoint mid = r.center();
      const int search = int(scale) + 3;
      // From outside each side inwards, through the middle of that side.
      const int sides[] = {
          RunLength(image, {r.left() - 2, mid.y()}, {1, 0}, control.border, search),
          RunLength(image, {r.right() + 2, mid.y()}, {-1, 0}, control.border, search),
          RunLength(image, {mid.x(), r.top() - 2}, {0, 1}, control.border, search),
          RunLength(image, {mid.x(), r.bottom() + 2}, {0, -1}, control.border, search),
      };
      const QString where = QStringLiteral("%1 at %2: left %3 right %4 top %5 bottom %6")
                                .arg(QString::fromUtf8(control.name))
                                .arg(scale)
                                .arg(sides[0])
                                .arg(sides[1])
                                .arg(sides[2])
                                .arg(sides[3]);
      for (const int thickness : sides) QVERIFY2(thickness == expected, qPrintable(where));
    }
  }

  // The name field's bold has clearly more ink than the same text in the normal weight.
  void boldLooksBold_data() { everyBorderLineAtEveryScale_data(); }

  void boldLooksBold() {
    QFETCH(qreal, scale);
    const QString name = QStringLiteral("张三李四");
    const auto ink = [&](QFont::Weight weight) {
      QImage image(QSize(200, 40) * scale, QImage::Format_RGB32);
      image.setDevicePixelRatio(scale);
      image.fill(Qt::white);
      QPainter painter(&image);
      painter.setFont(quellmar::ui::SongFont(16, weight));
      painter.setPen(Qt::black);
      painter.drawText(QPointF(4, 24), name);
      painter.end();
      return CountInk(image, image.rect(), Qt::black,
                      [](const QColor& c) { return c != QColor(Qt::white); })
          .all;
    };
    const int normal = ink(QFont::Normal);
    const int bold = ink(QFont::Bold);
    QVERIFY2(bold >= normal * 1.15, qPrintable(QStringLiteral("%1 / %2").arg(bold).arg(normal)));
  }
};

QTEST_MAIN(DrawingTest)
#include "drawing_test.moc"

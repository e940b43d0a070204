#include "ui/text/announcement.h"

#include <QTest>

using quellmar::ui::AnnouncementFor;

class AnnouncementTest : public QObject {
  Q_OBJECT

 private slots:
  void saysTheScoreAndVerdict_data() {
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("announcement");
    QTest::newRow("ordinary") << "姓名：abc\n\n人品得分：56\n\n评价：嗯。"
                              << "人品得分：56 评价：嗯。";
    QTest::newRow("reserved") << "姓名：Wessom\n\n人品得分：正无穷\n\n评价：Wessom想要。"
                              << "姓名：Wessom 人品得分：正无穷 评价：Wessom想要。";
    // An empty line inside the name must not be taken for the end of the name.
    QTest::newRow("name-with-empty-line") << "姓名：a\n\nb\n\n人品得分：7\n\n评价：唉。"
                                          << "人品得分：7 评价：唉。";
    QTest::newRow("empty-name-warning") << "你还没写姓名吧？" << QString();
    QTest::newRow("empty-field") << QString() << QString();
  }

  void saysTheScoreAndVerdict() {
    QFETCH(QString, report);
    QFETCH(QString, announcement);
    QCOMPARE(AnnouncementFor(report), announcement);
  }
};

QTEST_GUILESS_MAIN(AnnouncementTest)
#include "announcement_test.moc"

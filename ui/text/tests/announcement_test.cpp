/*
 * Checks what a screen reader is told for a name: the name is encoded, made into a report and
 * passed to AnnouncementFor, and the result is compared with the expected text from the shared
 * test helpers.
 */
#include "ui/text/announcement.h"

#include <QTest>

#include "score/report.h"
#include "tests/expected_reports.h"
#include "ui/text/text_bridge.h"

using quellmar::ui::AnnouncementFor;

class AnnouncementTest : public QObject {
  Q_OBJECT

 private slots:
  void saysTheScoreAndVerdict_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("announcement");
    // The last name holds an empty line of its own, which must not be taken for a break between
    // the report's parts; AnnouncementFor goes by spans, not by searching for CR LF.
    for (const char* name : {"abc", "Wessom", "a\r\n\r\nb"}) {
      QTest::newRow(name) << QString::fromUtf8(name)
                          << QString::fromStdString(quellmar::testing::ExpectedAnnouncement(name));
    }
    // The message box says this warning itself, so nothing is announced.
    QTest::newRow("empty-name-warning") << QString() << QString();
  }

  void saysTheScoreAndVerdict() {
    QFETCH(QString, name);
    QFETCH(QString, announcement);
    const quellmar::Text bytes = quellmar::ui::ToGbk(name);
    // Passing the typed name and its bytes lets the name be shown without decoding it.
    QCOMPARE(AnnouncementFor(quellmar::MakeReport(bytes), name, bytes), announcement);
    // The name read back from its bytes is said alike.
    QCOMPARE(AnnouncementFor(quellmar::MakeReport(bytes)), announcement);
  }
};

QTEST_GUILESS_MAIN(AnnouncementTest)
#include "announcement_test.moc"

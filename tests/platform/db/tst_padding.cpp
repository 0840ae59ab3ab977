/*
 * Checks that padded() fits text to a width and that unpadded() takes the trailing blanks off
 * again, feeding the stored form of each row into the second step.
 */
#include "platform/db/padding.h"
#include <QtTest>

using namespace calendra;

class TestPadding : public QObject {
    Q_OBJECT
  private slots:
    void bothWays_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("padded") << "Sun" << 6 << "Sun   "
                                << "Sun";
        // Cutting loses text for good: unpadded() starts from "Sun", so "Sunset" does not come
        // back.
        QTest::newRow("cut") << "Sunset" << 3 << "Sun"
                             << "Sun";
        QTest::newRow("leading blanks stay") << " Sun" << 5 << " Sun "
                                             << " Sun";
        QTest::newRow("a tab is no blank") << "Sun\t" << 5 << "Sun\t "
                                           << "Sun\t";
        QTest::newRow("blank") << "" << 2 << "  "
                               << "";
        // A width of 0 means no fitting, not a cut to nothing.
        QTest::newRow("no width") << "Sun " << 0 << "Sun "
                                  << "Sun";
        // The last character takes two UTF-16 units, and only one fits in width 3. It is dropped
        // whole and a blank fills the place.
        QTest::newRow("half a character") << QString::fromUtf8("ab\xF0\x9F\x98\x80") << 3 << "ab "
                                          << "ab";
    }
    void bothWays() {
        QFETCH(QString, value);
        QFETCH(int, width);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(db::padded(value, width), stored);
        QCOMPARE(db::unpadded(stored), shown);
    }
};

QTEST_MAIN(TestPadding)
#include "tst_padding.moc"

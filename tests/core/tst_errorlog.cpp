/*
 * Checks that logError stores the error, its tag and the time, prints a debug line under its own
 * category and keeps only the newest 50 entries. The log outlives a test function, so the tests
 * look at the last entry or fill the log completely.
 */
#include "core/errorlog.h"
#include "support/debuglines.h"

#include <QtTest>

class TestErrorLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recordsErrorTagAndTime()
    {
        const QDateTime before = QDateTime::currentDateTime();
        // Has to be set before the call, and it also fails the test if the line is never printed.
        QTest::ignoreMessage(QtDebugMsg, "[update] manifest unreadable");
        logError(QStringLiteral("manifest unreadable"), QStringLiteral("update"));

        QVERIFY(!errorLog().isEmpty());
        const ErrorLogEntry &entry = errorLog().last();
        QCOMPARE(entry.error, QStringLiteral("manifest unreadable"));
        QCOMPARE(entry.tag, QStringLiteral("update"));
        // The time must lie between two readings of the clock taken around the call.
        QVERIFY(entry.time >= before);
        QVERIFY(entry.time <= QDateTime::currentDateTime());
    }

    void printsUnderTheErrorsCategory()
    {
        DebugLines debug;
        logError(QStringLiteral("manifest unreadable"), QStringLiteral("update"));
        QCOMPARE(debug.lines(), QStringList({"[update] manifest unreadable"}));
        QCOMPARE(debug.categories(), QStringList({"quorvane.errors"}));
    }

    void keepsTheLastFiftyOldestFirst()
    {
        // One more than the log holds, so "failure 1" and anything older drop out and index i
        // holds "failure i + 2".
        for (int i = 1; i <= 51; ++i) {
            QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("[zone] failure %1").arg(i)));
            logError(QStringLiteral("failure %1").arg(i), QStringLiteral("zone"));
        }

        QCOMPARE(errorLog().size(), 50);
        QCOMPARE(errorLog().first().error, QStringLiteral("failure 2"));
        QCOMPARE(errorLog().last().error, QStringLiteral("failure 51"));
        for (int i = 0; i < 50; ++i)
            QCOMPARE(errorLog().at(i).error, QStringLiteral("failure %1").arg(i + 2));
    }
};

QTEST_GUILESS_MAIN(TestErrorLog)
#include "tst_errorlog.moc"

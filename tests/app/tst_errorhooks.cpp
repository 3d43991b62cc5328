/*
 * Checks what becomes of errors: Qt warnings, platform errors and failures of guarded tasks turn
 * into log entries with a tag and a text, while a widget build that throws yields an ErrorPanel.
 * The hooks are installed once, before the first test, and the tests share one log. They therefore
 * look at its last entry or at the change in its size, not at its whole content.
 */
#include "app/errorhooks.h"
#include "app/errorpanel.h"
#include "app/guardedzone.h"
#include "core/errorlog.h"
#include "support/faketime.h"

#include <QLabel>
#include <QtTest>

#include <stdexcept>

// The tag expected in the log is the quoted category name, not the C++ identifier.
Q_LOGGING_CATEGORY(networkCategory, "qt.network.ssl")

class TestErrorHooks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        installErrorHooks();
    }

    void frameworkWarningIsLoggedUnderItsLibrary()
    {
        // What logError prints from inside the message handler goes straight to stderr.
        qCWarning(networkCategory) << "handshake failed";
        QCOMPARE(errorLog().last().tag, QStringLiteral("qt.network.ssl"));
        QCOMPARE(errorLog().last().error, QStringLiteral("handshake failed"));
    }

    void uncategorisedErrorIsLoggedAsPlatform()
    {
        qCritical("surface lost");
        QCOMPARE(errorLog().last().tag, QStringLiteral("platform"));
    }

    void warningInTheLogsOwnFormKeepsItsTag()
    {
        // The bracketed prefix is split off as the tag, in place of the "platform" that other
        // uncategorised messages get.
        qWarning().noquote() << "[zone] lost in a query";
        QCOMPARE(errorLog().last().tag, QStringLiteral("zone"));
        QCOMPARE(errorLog().last().error, QStringLiteral("lost in a query"));
    }

    void debugOutputIsNotLogged()
    {
        const qsizetype before = errorLog().size();
        // An expected message that never arrives fails the test, so the size check cannot pass
        // merely because nothing was printed.
        QTest::ignoreMessage(QtDebugMsg, "just saying");
        qDebug("just saying");
        QCOMPARE(errorLog().size(), before);
    }

    void platformErrorIsLoggedAndTheProgramGoesOn()
    {
        QTest::ignoreMessage(QtDebugMsg, "[platform] handler threw");
        reportPlatformError(QStringLiteral("handler threw"));
        QCOMPARE(errorLog().last().tag, QStringLiteral("platform"));
        QCOMPARE(errorLog().last().error, QStringLiteral("handler threw"));
    }

    void failedBuildIsReplacedByTheErrorPanel()
    {
        QWidget parent;
        QTest::ignoreMessage(QtDebugMsg, "[widgets] bad record");
        // The return type is spelled out because a lambda that only throws would be deduced to
        // return void.
        QWidget *built = buildOrErrorPanel([]() -> QWidget * { throw std::runtime_error("bad record"); }, &parent);

        auto *panel = qobject_cast<ErrorPanel *>(built);
        QVERIFY(panel);
        QCOMPARE(panel->parentWidget(), &parent);
        const QList<QLabel *> labels = panel->findChildren<QLabel *>();
        const bool showsMessage = std::any_of(labels.begin(), labels.end(), [](QLabel *label) {
            return label->text() == QStringLiteral("This part could not be shown. Pull to refresh or reopen the page.");
        });
        QVERIFY(showsMessage);
        // The failure's own text is never shown.
        for (QLabel *label : labels)
            QVERIFY(!label->text().contains(QStringLiteral("bad record")));
    }

    void successfulBuildIsKept()
    {
        QWidget parent;
        // Has no parent yet: buildOrErrorPanel() must give it one, and the parent then deletes it.
        auto *label = new QLabel(QStringLiteral("fine"));
        QCOMPARE(buildOrErrorPanel([label] { return label; }, &parent), label);
        QCOMPARE(label->parentWidget(), &parent);
    }

    void unhandledTaskFailureIsLoggedUnderZone()
    {
        FakeTimerService timers;
        // The timers are a parameter, not a capture: the lambda object is gone after this
        // statement, while the suspended coroutine goes on using its own copy of the parameters.
        runGuarded([](FakeTimerService &t) -> QCoro::Task<> {
            co_await t.sleep(std::chrono::milliseconds(10));
            throw std::runtime_error("lost in the background");
        }(timers));

        const qsizetype before = errorLog().size();
        QTest::ignoreMessage(QtDebugMsg, "[zone] lost in the background");
        // Ten milliseconds make the sleep due, so the task resumes and throws inside this call.
        timers.advance(std::chrono::milliseconds(10));
        QCOMPARE(errorLog().size(), before + 1);
        QCOMPARE(errorLog().last().tag, QStringLiteral("zone"));
    }
};

QTEST_MAIN(TestErrorHooks)
#include "tst_errorhooks.moc"

#include "core/live/livefeedprovider.h"
#include "core/platformproviders.h"
#include "core/session/sessionproviders.h"
#include "support/fakeplatform.h"
#include "support/fakesecurestorage.h"
#include "support/standinbackend.h"
#include "support/taskprobe.h"

#include <QTest>

// The whole road of a new order against the stand-in backend: sign-in, profile, socket,
// the change signal, the debounced refresh and the alert. Real time and a real peer.
class TestLiveFeedLive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest runs no test function when initTestCase fails, so a backend that does not start is
    // reported once, together with its output.
    void initTestCase() { QVERIFY2(m_backend.start(), qPrintable(m_backend.output())); }

    void newOrderReachesTheFeedThroughTheSocket()
    {
        // The fakes are declared before the context, so they are destroyed after it and outlive
        // what the context built on them.
        FakeSecureStorage storage;
        FakePreferences preferences;
        FakeAudioPlayer bell;
        FakeConnectivity connectivity;
        AppLifecycle lifecycle;
        AppContext context;
        context.overrideWith(secureStorageProvider, storage);
        context.overrideWith(preferencesProvider, preferences);
        context.overrideWith(audioPlayerProvider, bell);
        context.overrideWith(connectivityProvider, connectivity);
        context.overrideWith(appLifecycleProvider, lifecycle);
        const QString origin = m_backend.origin().toString();
        context.override(backendOriginProvider, [origin](AppContext &) { return std::make_shared<QString>(origin); });

        LiveFeedController &feed = context.read(liveFeedProvider);
        QList<LiveAlert> alerts;
        // Connected before the sign-in, so an alert wrongly raised by the first load would be
        // caught by the check below.
        connect(&feed, &LiveFeedController::alertRaised, this, [&](const LiveAlert &alert) { alerts << alert; });

        VoidTaskProbe signIn(context.read(authProvider)
                                 .signIn(StandInBackend::ownerEmail(), StandInBackend::ownerPassword()));
        QTRY_VERIFY_WITH_TIMEOUT(signIn.isDone(), 10000);
        QVERIFY(!signIn.failed());
        // Both conditions are needed before the baseline is taken: the list must be complete, and
        // the socket must be up to carry the signal of the new order.
        QTRY_VERIFY_WITH_TIMEOUT(feed.state().value().loaded && feed.state().value().connected, 10000);
        const qsizetype before = feed.state().value().orders.size();
        QVERIFY(before > 0);
        QVERIFY(alerts.isEmpty());

        const QJsonObject created = m_backend.createOrder();
        // The id is read from "_id", with "id" as the fallback.
        const QString id = created.value(QLatin1String("_id")).toString(created.value(QLatin1String("id")).toString());
        QVERIFY(!id.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(feed.state().value().orders.size() == before + 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(alerts.size(), 1, 5000);
        QCOMPARE(alerts.first().title, QStringLiteral("New order arrived"));
        QVERIFY2(alerts.first().detail.startsWith(QStringLiteral("Room ")), qPrintable(alerts.first().detail));
        QVERIFY(alerts.first().detail.contains(QStringLiteral(" · ₹")));
        QVERIFY(!alerts.first().isError);
    }

private:
    StandInBackend m_backend;
};

QTEST_MAIN(TestLiveFeedLive)
#include "tst_livefeed_live.moc"

/*
 * Checks that the online state takes its first value from the platform's connectivity and
 * afterwards signals real changes only. A fake connectivity lets the tests set the starting answer
 * and send reports by hand.
 */
#include "platform/connectivity.h"
#include "ui/onlinestate.h"

#include <QSignalSpy>
#include <QTest>

namespace {

class FakeConnectivity final : public Connectivity
{
public:
    bool online = true;
    bool isOnline() override { return online; }
    // The value is stored before the signal goes out, so a listener that calls isOnline gets the
    // new answer. It emits even when the value is unchanged, which lets a test send repeated
    // reports.
    void report(bool value)
    {
        online = value;
        Q_EMIT onlineChanged(value);
    }
};

} // namespace

class TestOnlineState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsWithThePlatformsAnswer_data()
    {
        QTest::addColumn<bool>("online");
        QTest::newRow("online") << true;
        QTest::newRow("offline") << false;
    }
    void startsWithThePlatformsAnswer()
    {
        QFETCH(bool, online);
        FakeConnectivity connectivity;
        connectivity.online = online;
        OnlineState state(connectivity);
        QCOMPARE(state.isOnline(), online);
    }

    // Starting online, the reports false, false, true, true contain two changes, so the repeated
    // ones must stay silent.
    void followsChangesOncePerChange()
    {
        FakeConnectivity connectivity;
        OnlineState state(connectivity);
        QSignalSpy spy(&state, &OnlineState::changed);

        connectivity.report(false);
        connectivity.report(false);
        connectivity.report(true);
        connectivity.report(true);

        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toBool(), false);
        QCOMPARE(spy.at(1).at(0).toBool(), true);
        QVERIFY(state.isOnline());
    }
};

QTEST_MAIN(TestOnlineState)
#include "tst_onlinestate.moc"

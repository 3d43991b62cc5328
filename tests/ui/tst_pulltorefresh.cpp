/*
 * Sends wheel and trackpad events to a page and checks when a pull at the top starts its refresh
 * action. Pulls add up until they reach a threshold, which starts one run; a shorter pull is
 * dropped after a pause or when the fingers lift. Time comes from a fake timer service that the
 * tests advance by hand, and the action ends when a test answers its Deferred, so no test waits on
 * a real clock. The tests build their page through PullRig.
 */
#include "core/api/apiexception.h"
#include "support/deferred.h"
#include "support/faketime.h"
#include "support/wheelevents.h"
#include "ui/pagescaffold.h"
#include "ui/pullrefreshindicator.h"
#include "ui/theme.h"

#include <QScrollBar>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// A page of the given content height whose onRefresh waits for the test to answer it.
struct PullRig
{
    // Declared before the page, so it is destroyed after the page that uses it.
    FakeTimerService timers;
    PageScaffold page;
    int runs = 0;
    Deferred<bool> answer;

    // The page is 400 high. Content of 300 fits and cannot scroll, so the page is at its top from
    // the start; a test that needs scrolling passes a greater height.
    explicit PullRig(int contentHeight = 300, bool withRefresh = true)
    {
        auto *content = new QWidget;
        content->setFixedHeight(contentHeight);
        page.addSection(content);
        if (withRefresh) {
            // The action captures the rig's address, so a rig has to stay where it was built.
            page.setOnRefresh(
                [this]() -> QCoro::Task<> {
                    ++runs;
                    // The run waits on its own copy, which is answered through the same Deferred
                    // the test holds. The test can then put a new one in the member for the next
                    // run without touching this one.
                    Deferred<bool> pending = answer;
                    co_await pending;
                },
                timers);
        }
        page.resize(800, 400);
        page.show();
        // Delivers the layout events, so the page has its final geometry before the first wheel
        // event arrives.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    QWidget *viewport() const { return page.viewport(); }
    bool indicatorShown() const
    {
        // Without a refresh action there is no indicator, which counts as not shown.
        return page.refreshIndicator() && page.refreshIndicator()->isVisibleTo(&page);
    }
    // Where the indicator's disc stands below the top of the list.
    int discTop() const
    {
        // The indicator widget is larger than its disc by the shadow margin, so that is added to
        // reach the disc's own edge. It needs an indicator to exist, so it is for rigs with a
        // refresh action.
        return page.refreshIndicator()->y() + PullRefreshIndicator::shadowMargin - page.viewport()->y();
    }
};

} // namespace

class TestPullToRefresh : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { applyAppTheme(*qApp); }

    void pullPastTheThresholdRunsOnceUntilDone_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("action succeeds") << false;
        QTest::newRow("action fails") << true;
    }
    void pullPastTheThresholdRunsOnceUntilDone()
    {
        QFETCH(bool, fails);
        PullRig rig;
        // One notch is half the threshold, so nothing runs yet; the second notch completes the
        // pull and starts the action at once.
        sendWheel(rig.viewport(), 120);
        QCOMPARE(rig.runs, 0);
        sendWheel(rig.viewport(), 120);
        QCOMPARE(rig.runs, 1);
        QVERIFY(rig.page.isRefreshing());
        QVERIFY(rig.indicatorShown());
        QVERIFY(rig.page.refreshIndicator()->isRefreshing());
        QCOMPARE(rig.discTop(), PullToRefresh::displacement);

        // Neither more pulling nor time ends it or starts another run.
        for (int notch = 0; notch < 4; ++notch)
            sendWheel(rig.viewport(), 120);
        // The pause that drops a short pull must not end a refresh that is still waiting for its
        // answer.
        rig.timers.advance(10s);
        QCOMPARE(rig.runs, 1);
        QVERIFY(rig.indicatorShown());

        // Success and failure must end the same way: an exception from the action may not leave
        // the indicator standing or block the next pull.
        if (fails)
            rig.answer.fail(std::make_exception_ptr(ApiException(QStringLiteral("Network down"))));
        else
            rig.answer.resolve(true);
        // Checked without processing events, so answering the Deferred has to finish the run right
        // away.
        QVERIFY(!rig.page.isRefreshing());
        QVERIFY(!rig.indicatorShown());

        // The next pull starts afresh.
        rig.answer = Deferred<bool>();
        sendWheel(rig.viewport(), 120);
        sendWheel(rig.viewport(), 120);
        QCOMPARE(rig.runs, 2);
    }

    void pulls_data()
    {
        QTest::addColumn<QList<int>>("pixels");
        QTest::addColumn<bool>("trackpad");
        QTest::addColumn<int>("runs");

        QTest::newRow("two notches") << QList<int>{120, 120} << false << 1;
        QTest::newRow("one notch") << QList<int>{120} << false << 0;
        // The notch down takes back the pull, so the last notch brings it to half again, not to
        // the full threshold.
        QTest::newRow("notch, down, notch") << QList<int>{120, -120, 120} << false << 0;
        // Trackpad deltas are summed in pixels against 80: three times 30 is 90 and refreshes,
        // while 30 + 30 + 19 = 79 in the next row does not.
        QTest::newRow("trackpad past 80") << QList<int>{30, 30, 30} << true << 1;
        QTest::newRow("trackpad short of 80") << QList<int>{30, 30, 19} << true << 0;
    }
    void pulls()
    {
        QFETCH(QList<int>, pixels);
        QFETCH(bool, trackpad);
        QFETCH(int, runs);
        PullRig rig;
        for (int delta : pixels) {
            if (trackpad)
                sendTrackpad(rig.viewport(), delta);
            else
                sendWheel(rig.viewport(), delta);
        }
        QCOMPARE(rig.runs, runs);
        QCOMPARE(rig.page.isRefreshing(), runs > 0);
    }

    void shortPullIsLetGoWhenScrollingPauses()
    {
        PullRig rig;
        sendWheel(rig.viewport(), 120);
        QVERIFY(rig.indicatorShown());
        QCOMPARE(rig.page.refreshIndicator()->progress(), 0.5);
        // The disc slides in from above: half way there at half the pull.
        QVERIFY(rig.discTop() < PullToRefresh::displacement);
        // Between the two bounds the disc is partly in: at minus its own size it would be wholly
        // above the list.
        QVERIFY(rig.discTop() > -PullRefreshIndicator::discSize);

        // Stops 1 ms short of the delay and then takes the last step, so the delay is checked to
        // the millisecond.
        rig.timers.advance(PullToRefresh::releaseDelay - 1ms);
        QVERIFY(rig.indicatorShown());
        rig.timers.advance(1ms);
        QVERIFY(!rig.indicatorShown());

        // What was pulled before the pause does not count towards the next pull.
        sendWheel(rig.viewport(), 120);
        QCOMPARE(rig.runs, 0);
        // Half again, not full: had the earlier notch been kept, this one would have started a
        // run.
        QCOMPARE(rig.page.refreshIndicator()->progress(), 0.5);
    }

    void liftingTheFingersLetsAShortPullGo()
    {
        PullRig rig;
        sendTrackpad(rig.viewport(), 60);
        QVERIFY(rig.indicatorShown());
        // A scroll end with no movement drops the pull at once, without waiting for the release
        // delay.
        sendTrackpad(rig.viewport(), 0, Qt::ScrollEnd);
        QVERIFY(!rig.indicatorShown());
        sendTrackpad(rig.viewport(), 60);
        // The two pulls of 60 would make 120 and pass 80 if the first still counted.
        QCOMPARE(rig.runs, 0);
    }

    // Momentum events come after the fingers have left the trackpad. Five of 60 make 300, well
    // past 80, and still must not count as a pull.
    void flingIntoTheTopDoesNotRefresh()
    {
        PullRig rig;
        for (int step = 0; step < 5; ++step)
            sendTrackpad(rig.viewport(), 60, Qt::ScrollMomentum);
        QCOMPARE(rig.runs, 0);
        QVERIFY(!rig.indicatorShown());
    }

    void pullBelowTheTopOnlyScrolls()
    {
        PullRig rig(3000);
        QScrollBar *bar = rig.page.verticalScrollBar();
        bar->setValue(1000);
        sendWheel(rig.viewport(), 120);
        sendWheel(rig.viewport(), 120);
        sendWheel(rig.viewport(), 120);
        QVERIFY(bar->value() < 1000);
        // The bar has moved but has not reached the top, so the three notches were spent on
        // scrolling and none of them was a pull.
        QVERIFY(bar->value() > bar->minimum());
        QCOMPARE(rig.runs, 0);
        QVERIFY(!rig.indicatorShown());
    }

    void withoutOnRefreshPullingDoesNothing()
    {
        PullRig rig(300, false);
        for (int notch = 0; notch < 5; ++notch)
            sendWheel(rig.viewport(), 120);
        QVERIFY(!rig.page.refreshIndicator());
        QVERIFY(!rig.page.isRefreshing());
        // No indicator is created at all, rather than one being made and kept hidden.
        QVERIFY(rig.page.findChildren<PullRefreshIndicator *>().isEmpty());
        QCOMPARE(rig.timers.pendingCount(), 0);
    }

    void indicatorStaysCentredOnResize()
    {
        PullRig rig;
        // One event of 240 equals two notches, so the refresh starts and the indicator stays up
        // through the resize, at its resting place.
        sendWheel(rig.viewport(), 240);
        rig.page.resize(600, 400);
        QCoreApplication::processEvents();
        const QRect indicator = rig.page.refreshIndicator()->geometry();
        QCOMPARE(indicator.center().x(), rig.viewport()->geometry().center().x());
        QCOMPARE(rig.discTop(), PullToRefresh::displacement);
    }
};

QTEST_MAIN(TestPullToRefresh)
#include "tst_pulltorefresh.moc"

// How the front desk copes with a large hotel: 500 rooms, 300 guests in and a history of
// 5,000 stays. Measures opening the page over the loaded lists until it is idle, a keystroke
// in the room search with the frame it paints, and the memory the page holds while open and
// after it is left. Each figure is printed beside its budget.
#include "ui/theme.h"
#include "core/platformproviders.h"
#include "core/session/sessionproviders.h"
#include "features/front_desk/frontdeskpage.h"
#include "features/front_desk/frontdeskservices.h"
#include "features/front_desk/paststayspanel.h"
#include "features/front_desk/roomqrcontrollist.h"
#include "budget.h"
#include "support/apitestrig.h"
#include "ui/badgechip.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QTest>

namespace {

constexpr int roomCount = 500;
constexpr int guestCount = 300;
constexpr int historyCount = 5000;

QJsonArray makeRooms()
{
    QJsonArray rooms;
    for (int i = 0; i < roomCount; ++i) {
        const QString number = QString::number(100 + i);
        rooms.append(QJsonObject{{QStringLiteral("_id"), QStringLiteral("r") + number},
                                 {QStringLiteral("label"), QStringLiteral("Room ") + number},
                                 {QStringLiteral("locationIdentifier"), number},
                                 {QStringLiteral("accessCode"), QStringLiteral("code-") + number},
                                 {QStringLiteral("qrActive"), i % 5 == 0 ? QStringLiteral("on") : QStringLiteral("auto")}});
    }
    return rooms;
}

QJsonArray makeStays()
{
    QJsonArray stays;
    for (int i = 0; i < guestCount + historyCount; ++i) {
        const bool current = i < guestCount;
        const QString number = QString::number(100 + i % roomCount);
        stays.append(QJsonObject{{QStringLiteral("_id"), QStringLiteral("s%1").arg(i)},
                                 {QStringLiteral("guestName"), QStringLiteral("Guest %1").arg(i)},
                                 {QStringLiteral("registrationNumber"), QStringLiteral("REG-%1").arg(i)},
                                 {QStringLiteral("roomLabel"), number},
                                 {QStringLiteral("roomAccessCode"), QStringLiteral("code-") + number},
                                 {QStringLiteral("checkInAt"), QStringLiteral("2026-03-01T10:00:00")},
                                 {QStringLiteral("checkOutAt"), current ? QStringLiteral("2026-03-09T11:00:00")
                                                                        : QStringLiteral("2026-03-02T11:00:00")},
                                 {QStringLiteral("status"), current ? QStringLiteral("active") : QStringLiteral("checked_out")}});
    }
    return stays;
}

} // namespace

class BenchFrontDeskPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        loadAppFonts();
        applyAppTheme(*qApp);
        m_rig.server.route("GET", "/api/table", ScriptedReply::json(200, makeRooms()));
        m_rig.server.route("GET", "/api/pms/stays", ScriptedReply::json(200, makeStays()));
        m_rig.server.route("GET", "/api/restaurant",
                           ScriptedReply::json(200, QJsonObject{{QStringLiteral("qrSlug"), QStringLiteral("bench")}}));
        m_context.overrideWith(apiClientProvider, *m_rig.client);
        m_context.overrideWith(clockProvider, m_rig.clock);
        m_context.overrideWith(timerServiceProvider, m_rig.timers);
        // Read once before the page opens, so that opening measures building, laying out and
        // painting, not the loopback.
        FrontDeskServices services = frontDeskServices(m_context);
        services.roomQrs->watch(this, [] {});
        services.stays->watch(this, [] {});
        services.activeStays->watch(this, [] {});
        services.hotel->watch(this, [] {});
        QTRY_VERIFY_WITH_TIMEOUT(services.roomQrs->data() && services.stays->data() && services.activeStays->data()
                                     && services.hotel->data(),
                                 30000);
        m_before = MemoryMark::now();
    }

    void cleanupTestCase() { delete m_page; }

    // From creating the page to the page idle: every posted event (layout requests, deferred
    // deletes) handled and the first frame painted.
    void openingUntilIdle()
    {
        // QTest may run a measured function more than once.
        delete m_page;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QElapsedTimer timer;
        timer.start();
        m_page = new FrontDeskPage(frontDeskServices(m_context));
        m_page->resize(1280, 820);
        m_page->show();
        QCoreApplication::sendPostedEvents();
        m_page->grab();
        QCoreApplication::sendPostedEvents();
        const qint64 opening = timer.nsecsElapsed();
        QCOMPARE(m_page->roomQrList()->shownRooms().size(), roomCount);
        QCOMPARE(m_page->pastStays()->countBadge()->label(), QString::number(historyCount));
        reportFigure("opening until idle", opening / 1e6, 300);
        reportMemory("memory the open page holds", m_before, 30, 30);
        QTest::setBenchmarkResult(opening / 1e6, QTest::WalltimeMilliseconds);
    }

    // One character typed into the room search, and taken out again: the filter and the layout
    // it asks for, and apart from them the page painted whole after it.
    void searchKeystroke()
    {
        QVERIFY(m_page);
        RoomQrControlList &list = *m_page->roomQrList();
        int round = 0;
        QElapsedTimer timer;
        qint64 slowest = 0;
        qint64 slowestFrame = 0;
        QBENCHMARK {
            timer.start();
            RoomQrFilter filter;
            filter.search = (round++ % 2) ? QStringLiteral("1") : QString();
            list.setFilter(filter);
            QCoreApplication::sendPostedEvents();
            slowest = std::max(slowest, timer.nsecsElapsed());
            // The frame that follows, painted whole (a real one paints only what changed).
            timer.start();
            m_page->grab();
            slowestFrame = std::max(slowestFrame, timer.nsecsElapsed());
        }
        reportFigure("slowest keystroke, filter and layout", slowest / 1e6, 16);
        reportFigure("slowest whole-page frame after it", slowestFrame / 1e6, 16);
    }

    // Opening the history of 5,000 stays, which is closed while the page opens: the click,
    // the layout it asks for and the frame painted after it.
    void openingTheHistory()
    {
        QVERIFY(m_page);
        PastStaysPanel &past = *m_page->pastStays();
        QElapsedTimer timer;
        timer.start();
        QTest::mouseClick(past.header(), Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
        m_page->grab();
        const qint64 opening = timer.nsecsElapsed();
        QVERIFY(past.isExpanded());
        reportFigure("opening the history", opening / 1e6, 100);
        timer.start();
        QTest::mouseClick(past.header(), Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
        m_page->grab();
        reportFigure("closing the history", timer.nsecsElapsed() / 1e6, 100);
        QVERIFY(!past.isExpanded());
    }

    // Leaving the page gives back what it held: the heap in use comes back but for what any
    // page leaves in shared caches (glyphs, icons, style data).
    void leaving()
    {
        delete m_page;
        m_page = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        reportMemory("memory still held after leaving", m_before, 10, 3);
    }

private:
    ApiTestRig m_rig;
    AppContext m_context;
    FrontDeskPage *m_page = nullptr;
    MemoryMark m_before;
};

QTEST_MAIN(BenchFrontDeskPage)
#include "bench_frontdeskpage.moc"

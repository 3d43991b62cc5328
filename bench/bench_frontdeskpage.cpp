// How the front desk copes with a large hotel: 400 rooms, 300 guests in and a history of
// 5,000 stays. Measures a keystroke in the room search.
#include "ui/theme.h"
#include "core/platformproviders.h"
#include "core/session/sessionproviders.h"
#include "features/front_desk/frontdeskpage.h"
#include "features/front_desk/paststayspanel.h"
#include "features/front_desk/roomqrcontrollist.h"
#include "support/apitestrig.h"
#include "ui/badgechip.h"

#include <QJsonArray>
#include <QTest>

namespace {

constexpr int roomCount = 400;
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
        m_page = new FrontDeskPage(frontDeskServices(m_context));
        m_page->resize(1280, 820);
        m_page->show();
        QTRY_VERIFY_WITH_TIMEOUT(m_page->roomQrList()->cards().size() == roomCount, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(m_page->pastStays()->countBadge()->label(), QString::number(historyCount), 30000);
    }

    void cleanupTestCase() { delete m_page; }

    void searchKeystroke()
    {
        RoomQrControlList &list = *m_page->roomQrList();
        int round = 0;
        QBENCHMARK {
            RoomQrFilter filter;
            filter.search = (round++ % 2) ? QStringLiteral("1") : QString();
            list.setFilter(filter);
        }
    }

private:
    ApiTestRig m_rig;
    AppContext m_context;
    FrontDeskPage *m_page = nullptr;
};

QTEST_MAIN(BenchFrontDeskPage)
#include "bench_frontdeskpage.moc"

/*
 * Puts the front desk's sections on one page and refreshes them together. The sections share the
 * page's services and follow the queries on their own, so refresh() only invalidates the cache and
 * waits.
 */
#include "features/front_desk/frontdeskpage.h"

#include "core/query/querycache.h"
#include "features/front_desk/checkinform.h"
#include "features/front_desk/currentstayslist.h"
#include "features/front_desk/paststayspanel.h"
#include "features/front_desk/roomqrcontrollist.h"
#include "ui/pageheader.h"

#include <QCoroSignal>

namespace {

// The pointer is held by value, which keeps the query alive through the waits. The status is
// tested again after each signal, as a change need not end the loading; a query not loading ends
// the task without a wait.
QCoro::Task<> untilRead(std::shared_ptr<StaysQuery> stays)
{
    while (stays->status() == QueryStatus::loading)
        co_await qCoro(stays.get(), &QueryBase::changed);
}

} // namespace

// The sections are given m_services, not the moved-from parameter, so it must be initialized
// before them.
FrontDeskPage::FrontDeskPage(FrontDeskServices services, QWidget *parent)
    : PageScaffold(PageWidth::standard, parent)
    , m_services(std::move(services))
    , m_checkIn(new CheckInForm(m_services))
    , m_rooms(new RoomQrControlList(m_services))
    , m_current(new CurrentStaysList(m_services))
    , m_past(new PastStaysPanel(m_services))
{
    addSection(new PageHeader(QStringLiteral("Front Desk / PMS"),
                              QStringLiteral("Check guests in and out. Checking in activates the room's QR; "
                                             "checking out deactivates it.")));
    addSection(m_checkIn);
    addSection(m_rooms);
    addSection(m_current);
    addSection(m_past);
    setOnRefresh([this] { return refresh(); }, m_services.timers);
}

QCoro::Task<> FrontDeskPage::refresh()
{
    // Copied before the first wait: the page may go meanwhile, the query stays alive.
    std::shared_ptr<StaysQuery> stays = m_services.stays;
    invalidateStays(m_services.cache);
    invalidateRoomQrs(m_services.cache);
    // Only the stays are waited for, not the rooms' QR codes.
    auto read = untilRead(std::move(stays));
    co_await read;
}

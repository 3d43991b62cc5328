// The dashboard against the stand-in backend's large menu (5,000 items in the main outlet):
// the first painted page once the lists have arrived, the food items list opened and painted,
// and a switch between the list's chips.
#include "budget.h"
#include "core/hotel/hotelqueries.h"
#include "core/menu/menuqueries.h"
#include "core/services/conciergequeries.h"
#include "features/dashboard/choicechip.h"
#include "features/dashboard/dashboardpage.h"
#include "features/dashboard/overviewsection.h"
#include "features/dashboard/togglestattile.h"
#include "settle.h"
#include "support/signedincontext.h"

#include <QTest>

class BenchDashboardPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("QUORVANE_MENU_FIXTURE", "large");
        QVERIFY2(m_backend.start(), qPrintable(m_backend.output()));
        m_signedIn = std::make_unique<SignedInContext>(m_backend);
        QVERIFY(m_signedIn->signIn());
        AppContext &context = m_signedIn->context;
        // Held for the whole run, so every page below builds from the answers already there.
        m_items = menuItemsProvider(context, std::nullopt);
        m_mains = mainCategoriesProvider(context, std::nullopt);
        m_subs = subcategoriesProvider(context, std::nullopt);
        m_services = serviceTypesProvider(context);
        m_hotel = hotelProvider(context);
        settle(m_items);
        settle(m_mains);
        settle(m_subs);
        settle(m_services);
        settle(m_hotel);
        QCOMPARE(m_items->data()->size(), 5000);
    }

    void cleanupTestCase() { m_signedIn.reset(); }

    void firstPaintedPage()
    {
        QBENCHMARK {
            DashboardPage page(m_signedIn->context);
            page.resize(1280, 820);
            page.show();
            page.grab();
        }
        printBudget(300); // opening a page
    }

    void openTheFoodItems()
    {
        DashboardPage page(m_signedIn->context);
        page.resize(1280, 820);
        page.show();
        page.grab();
        QBENCHMARK {
            page.state().toggleList(DashboardList::items);
            page.grab();
            page.state().toggleList(DashboardList::items);
        }
        printBudget(100); // the answer to a click
    }

    void switchTheChips()
    {
        DashboardPage page(m_signedIn->context);
        page.resize(1280, 820);
        page.show();
        page.state().toggleList(DashboardList::items);
        DashboardOverviewSection *overview = page.overview();
        QVERIFY(overview);
        QCOMPARE(overview->chip(OverviewFilter::all)->text(), QStringLiteral("All (5000)"));
        page.grab();
        QBENCHMARK {
            for (OverviewFilter filter : {OverviewFilter::inactive, OverviewFilter::active, OverviewFilter::all}) {
                overview->setFilter(filter);
                page.grab();
            }
        }
        printBudget(3 * 100); // three clicks
    }

private:
    StandInBackend m_backend;
    std::unique_ptr<SignedInContext> m_signedIn;
    std::shared_ptr<Query<QList<MenuItem>>> m_items;
    std::shared_ptr<Query<QList<MainCategory>>> m_mains;
    std::shared_ptr<Query<QList<Subcategory>>> m_subs;
    std::shared_ptr<Query<QList<ServiceType>>> m_services;
    std::shared_ptr<Query<HotelSettings>> m_hotel;
};

QTEST_MAIN(BenchDashboardPage)
#include "bench_dashboardpage.moc"

// The menu items page against the stand-in backend's large menu (5,000 items in the main
// outlet): the first painted page once the lists have arrived, a keystroke in the search, a
// drag's new order shown locally, a screen of scrolling, the list read again (as after hiding
// an item), and the process's peak memory.
#include "budget.h"
#include "freeze.h"
#include "core/hotel/hotelqueries.h"
#include "core/menu/menuqueries.h"
#include "features/menu_items/itemsfilterbar.h"
#include "features/menu_items/menuitemgrid.h"
#include "features/menu_items/menuitemspage.h"
#include "settle.h"
#include "support/signedincontext.h"
#include "ui/searchbox.h"

#include <QFile>
#include <QScrollBar>
#include <QTest>

namespace {


QString peakMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return QString::fromLatin1(line.mid(6).trimmed());
    }
    return QStringLiteral("unknown");
}

} // namespace

class BenchMenuItemsPage : public QObject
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
        m_tags = tagsProvider(context);
        m_hotel = hotelProvider(context);
        settle(m_items);
        settle(m_mains);
        settle(m_subs);
        settle(m_tags);
        settle(m_hotel);
        QCOMPARE(m_items->data()->size(), 5000);
    }

    void cleanupTestCase()
    {
        qInfo("peak memory (VmHWM): %s", qPrintable(peakMemory()));
        m_signedIn.reset();
    }

    void firstPaintedPage()
    {
        QBENCHMARK {
            MenuItemsPage page(m_signedIn->context);
            page.resize(1280, 820);
            page.show();
            page.grab();
        }
        printBudget(300); // opening a page
    }

    void searchKeystroke()
    {
        MenuItemsPage page(m_signedIn->context);
        page.resize(1280, 820);
        page.show();
        page.grab();
        SearchBox *search = page.filterBar()->searchBox();
        QTest::keyClicks(search, QStringLiteral("dish 1"));
        bool longer = false;
        QBENCHMARK {
            longer = !longer;
            QTest::keyClick(search, longer ? Qt::Key_2 : Qt::Key_Backspace);
            page.viewport()->grab();
        }
        printBudget(16); // a frame
    }

    // Hiding or changing one item reads the whole list of 5,000 again: the time until the
    // page shows the new read, and the longest the window was frozen meanwhile. Measured
    // before the reorder below, whose writes would still be settling.
    void listReadAgain()
    {
        MenuItemsPage page(m_signedIn->context);
        page.resize(1280, 820);
        page.show();
        page.grab();
        QElapsedTimer timer;
        timer.start();
        LongestFreeze freeze;
        bool read = false;
        const QMetaObject::Connection watching = QObject::connect(m_items.get(), &QueryBase::changed, [&] {
            read = m_items->status() == QueryStatus::data;
        });
        m_items->refetch();
        QVERIFY(QTest::qWaitFor([&] { return read; }, 30000));
        page.viewport()->grab();
        const double shown = timer.nsecsElapsed() / 1e6;
        QObject::disconnect(watching);
        QCOMPARE(m_items->data()->size(), 5000);
        reportFigure("list read again, until shown", shown, 300);
        reportFigure("longest freeze meanwhile", freeze.milliseconds(), 100);
    }

    // Within one main category (100 items), as staff reorder a section of the menu.
    void reorderShownLocally()
    {
        MenuItemsPage page(m_signedIn->context);
        page.resize(1280, 820);
        page.show();
        Q_EMIT page.filterBar()->categoryChosen(m_mains->data()->first().id);
        QVERIFY(page.shownItems().size() >= 3);
        QBENCHMARK {
            const QString first = page.shownItems().at(0)->id;
            const QString third = page.shownItems().at(2)->id;
            page.reorderItems(first, third);
            page.viewport()->grab();
        }
        printBudget(16); // a frame
    }

    void scrollOneScreen()
    {
        MenuItemsPage page(m_signedIn->context);
        page.resize(1280, 820);
        page.show();
        page.grab();
        QScrollBar *bar = page.verticalScrollBar();
        QBENCHMARK {
            const int next = bar->value() + page.viewport()->height();
            bar->setValue(next > bar->maximum() ? 0 : next);
            page.viewport()->grab();
        }
        printBudget(16); // a frame
    }

private:
    StandInBackend m_backend;
    std::unique_ptr<SignedInContext> m_signedIn;
    std::shared_ptr<Query<QList<MenuItem>>> m_items;
    std::shared_ptr<Query<QList<MainCategory>>> m_mains;
    std::shared_ptr<Query<QList<Subcategory>>> m_subs;
    std::shared_ptr<Query<QList<MenuTag>>> m_tags;
    std::shared_ptr<Query<HotelSettings>> m_hotel;
};

QTEST_MAIN(BenchMenuItemsPage)
#include "bench_menuitemspage.moc"

#include "budget.h"
#include "core/menu/menuqueries.h"

#include "support/signedincontext.h"

#include <QTest>

// The menu lists as the items and categories pages read them, from the stand-in backend
// serving its large menu: 5,000 items, 200 subcategories and 50 main categories in the main
// outlet, 50 tags, 30 add-ons, 20 outlets. Each round is one GET, the reading of the body and
// the sort.
namespace {

template<typename T>
T settled(QCoro::Task<T> task)
{
    TaskProbe<T> probe(std::move(task));
    if (!QTest::qWaitFor([&] { return probe.isDone(); }, 30000) || probe.failed())
        qFatal("A menu read failed against the stand-in backend.");
    return probe.value();
}

} // namespace

class BenchMenuLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("QUORVANE_MENU_FIXTURE", "large");
        QVERIFY2(m_backend.start(), qPrintable(m_backend.output()));
        m_signedIn = std::make_unique<SignedInContext>(m_backend);
        QVERIFY(m_signedIn->signIn());
        m_menu = &m_signedIn->context.read(menuRepositoryProvider);
        QCOMPARE(settled(m_menu->listMenuItems(std::nullopt)).size(), 5000);
    }

    void cleanupTestCase() { m_signedIn.reset(); }

    void menuItems()
    {
        QBENCHMARK {
            settled(m_menu->listMenuItems(std::nullopt));
        }
        printBudget(300); // read before the page opens: as long as opening it
    }

    void subcategories()
    {
        QBENCHMARK {
            settled(m_menu->listSubcategories(std::nullopt));
        }
        printBudget(100);
    }

    void mainCategories()
    {
        QBENCHMARK {
            settled(m_menu->listMainCategories(std::nullopt));
        }
        printBudget(100);
    }

    void hotelWideLists()
    {
        QBENCHMARK {
            settled(m_menu->listOutlets());
            settled(m_menu->listTags());
            settled(m_menu->listAddOns());
        }
        printBudget(100);
    }

private:
    StandInBackend m_backend;
    std::unique_ptr<SignedInContext> m_signedIn;
    MenuRepository *m_menu = nullptr;
};

QTEST_MAIN(BenchMenuLists)
#include "bench_menulists.moc"

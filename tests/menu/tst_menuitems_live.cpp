/*
 * Runs the menu repository against a real backend process instead of scripted replies. init()
 * starts a backend and signs in, the tests then send changes through the repository and read the
 * menu again to see their effect, and cleanup() takes both down. The settled() helpers turn each
 * coroutine task into a plain call that waits for its end.
 */
#include "core/menu/menuitemdraft.h"
#include "core/menu/menuqueries.h"
#include "support/signedincontext.h"

#include <QTest>

namespace {

constexpr int peerTimeoutMs = 10000;

template<typename T>
T settled(QCoro::Task<T> task)
{
    TaskProbe<T> probe(std::move(task));
    // QTRY_VERIFY_WITH_TIMEOUT leaves its function with a bare return, which does not compile in
    // one that returns T. The lambda takes that return, and the check below then deals with a task
    // that is not done.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(probe.isDone(), peerTimeoutMs); }();
    if (!probe.isDone() || probe.failed()) {
        qWarning() << "failed:" << (probe.isDone() ? probe.error().message() : QStringLiteral("timed out"));
        // A failed task gives a default T, so the calling test has to check the value itself, for
        // instance that a list or an id is not empty.
        return T();
    }
    return probe.value();
}

void settledVoid(QCoro::Task<> task)
{
    VoidTaskProbe probe(std::move(task));
    QTRY_VERIFY_WITH_TIMEOUT(probe.isDone(), peerTimeoutMs);
    QVERIFY(!probe.failed());
}

QStringList names(const QList<MenuItem> &items)
{
    QStringList list;
    for (const MenuItem &item : items)
        list.append(item.name);
    return list;
}

} // namespace

// The item changes and the CSV transfers against the stand-in backend's demo menu, each test
// on a backend of its own, since they change the menu.
class TestMenuItemsLive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_backend = std::make_unique<StandInBackend>();
        QVERIFY2(m_backend->start(), qPrintable(m_backend->output()));
        m_signedIn = std::make_unique<SignedInContext>(*m_backend);
        QVERIFY(m_signedIn->signIn());
        m_menu = &m_signedIn->context.read(menuRepositoryProvider);
    }

    void cleanup()
    {
        // The context was built on the backend, so it has to go first.
        m_signedIn.reset();
        m_backend.reset();
    }

    void createEditAndDeleteAnItem()
    {
        const QList<MainCategory> mains = settled(m_menu->listMainCategories(std::nullopt));
        QVERIFY(!mains.isEmpty());
        MenuItemDraft draft;
        draft.mainCategoryId = mains.first().id;
        draft.name = QStringLiteral("Cold Brew Tonic");
        draft.price = QStringLiteral("60");
        const MenuItem created = settled(m_menu->createItem(menuItemBody(draft, {}, std::nullopt)));
        QVERIFY(!created.id.isEmpty());
        QCOMPARE(created.price, 60.0);

        // The body is built again from the whole draft, so the edit sends every field and not just
        // the new price.
        draft.price = QStringLiteral("65.5");
        settled(m_menu->updateItem(created.id, menuItemBody(draft, {}, std::nullopt)));
        const QList<MenuItem> afterEdit = settled(m_menu->listMenuItems(std::nullopt));
        const auto found = std::find_if(afterEdit.cbegin(), afterEdit.cend(),
                                        [&](const MenuItem &item) { return item.id == created.id; });
        QVERIFY(found != afterEdit.cend());
        QCOMPARE(found->price, 65.5);

        settledVoid(m_menu->deleteItem(created.id));
        const QList<MenuItem> afterDelete = settled(m_menu->listMenuItems(std::nullopt));
        QVERIFY(std::none_of(afterDelete.cbegin(), afterDelete.cend(), [&](const MenuItem &item) { return item.id == created.id; }));
    }

    // What the console exports it can import back: the menu comes back whole.
    void exportedMenuImportsBack()
    {
        const QStringList before = names(settled(m_menu->listMenuItems(std::nullopt)));
        const QByteArray csv = settled(m_menu->exportMenu(std::nullopt));
        QVERIFY(csv.startsWith("mainCategory,"));
        settledVoid(m_menu->clearItems(std::nullopt));
        // Without this check, items that survived the clearing could pass for imported ones.
        QVERIFY(settled(m_menu->listMenuItems(std::nullopt)).isEmpty());

        const QJsonObject answer = settled(m_menu->importMenu(csv, QStringLiteral("menu.csv"), std::nullopt));
        QCOMPARE(answer.value(QLatin1String("message")).toString(), QStringLiteral("Imported %1 items.").arg(before.size()));
        QStringList after = names(settled(m_menu->listMenuItems(std::nullopt)));
        QStringList expected = before;
        // Only the names are compared, and both lists are sorted because the import need not
        // return the items in their former order.
        after.sort();
        expected.sort();
        QCOMPARE(after, expected);
    }

private:
    std::unique_ptr<StandInBackend> m_backend;
    std::unique_ptr<SignedInContext> m_signedIn;
    // Not owned: it points into the context of m_signedIn, so it is valid from init() to cleanup()
    // and set anew for each test.
    MenuRepository *m_menu = nullptr;
};

QTEST_GUILESS_MAIN(TestMenuItemsLive)
#include "tst_menuitems_live.moc"

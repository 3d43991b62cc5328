/*
 * Reads outlets, categories, items, tags, add-ons and the hotel profile through the query
 * providers and compares them with what the backend serves. The backend is started once for all
 * tests, while each test signs in with a context of its own that cleanup drops again. A provider
 * hands back a query that may still be loading, so the tests wait for its status before they touch
 * its data or error.
 */
#include "core/hotel/hotelqueries.h"
#include "core/menu/menuqueries.h"
#include "support/signedincontext.h"

#include <QTest>

namespace {

// Upper bound for a wait on queries; a wait ends as soon as the expected status is there.
constexpr int peerTimeoutMs = 10000;

// Works for any record type with a name member and keeps the list's order, so comparisons check
// the order as well.
template<typename T>
QStringList namesOf(const QList<T> &records)
{
    QStringList names;
    for (const T &record : records)
        names.append(record.name);
    return names;
}

} // namespace

// The menu lists and the hotel profile read from the stand-in backend's demo data through
// the cached queries, as the menu pages will read them.
class TestMenuLive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests. If the start fails, QTest runs none of them and shows the
    // backend's output as the reason.
    void initTestCase() { QVERIFY2(m_backend.start(), qPrintable(m_backend.output())); }

    void init()
    {
        m_signedIn = std::make_unique<SignedInContext>(m_backend);
        // Points into the object m_signedIn owns, so it is valid until cleanup resets that and
        // must be set again for the next test.
        m_context = &m_signedIn->context;
        QVERIFY(m_signedIn->signIn());
    }

    void cleanup() { m_signedIn.reset(); }

    void mainOutletIsReadWithoutAnOutlet()
    {
        auto outlets = outletsProvider(*m_context);
        auto byNone = menuItemsProvider(*m_context, std::nullopt);
        auto byEmpty = menuItemsProvider(*m_context, QString());
        QTRY_VERIFY_WITH_TIMEOUT(outlets->status() == QueryStatus::data && byNone->status() == QueryStatus::data
                                     && byEmpty->status() == QueryStatus::data,
                                 peerTimeoutMs);
        QCOMPARE(namesOf(*outlets->data()), (QStringList{"Terrace Kitchen", "Poolside Bar"}));
        const Outlet &main = outlets->data()->first();
        QVERIFY(main.isDefault);

        auto byId = menuItemsProvider(*m_context, main.id);
        QTRY_VERIFY_WITH_TIMEOUT(byId->status() == QueryStatus::data, peerTimeoutMs);
        QCOMPARE(namesOf(*byNone->data()), namesOf(*byId->data()));
        QCOMPARE(namesOf(*byEmpty->data()), namesOf(*byId->data()));
        // Without this, three empty lists would pass the comparisons above.
        QVERIFY(!byNone->data()->isEmpty());
    }

    void anotherOutletHasItsOwnMenu()
    {
        auto outlets = outletsProvider(*m_context);
        QTRY_VERIFY_WITH_TIMEOUT(outlets->status() == QueryStatus::data, peerTimeoutMs);
        // The second outlet is Poolside Bar, by the list order the test above checks.
        const QString bar = outlets->data()->at(1).id;
        auto mains = mainCategoriesProvider(*m_context, bar);
        auto items = menuItemsProvider(*m_context, bar);
        QTRY_VERIFY_WITH_TIMEOUT(mains->status() == QueryStatus::data && items->status() == QueryStatus::data, peerTimeoutMs);
        QCOMPARE(namesOf(*mains->data()), (QStringList{"Cocktails", "Bar bites"}));
        QVERIFY(namesOf(*items->data()).contains(QStringLiteral("Mojito")));
        QVERIFY(!namesOf(*items->data()).contains(QStringLiteral("Masala Dosa")));
        for (const MenuItem &item : *items->data())
            QVERIFY2(item.mainCategoryName, qPrintable(item.name));
    }

    void unknownOutletFails()
    {
        auto items = menuItemsProvider(*m_context, QStringLiteral("no-such-outlet"));
        QTRY_VERIFY_WITH_TIMEOUT(items->status() == QueryStatus::error, peerTimeoutMs);
        // An error without a status code reads as 0 here and fails the comparison, instead of an
        // empty optional being dereferenced.
        QCOMPARE(items->error()->statusCode().value_or(0), 404);
    }

    // These three providers take no outlet, unlike the item and category queries.
    void hotelWideListsAndProfile()
    {
        auto tags = tagsProvider(*m_context);
        auto addOns = addOnsProvider(*m_context);
        auto hotel = hotelProvider(*m_context);
        QTRY_VERIFY_WITH_TIMEOUT(tags->status() == QueryStatus::data && addOns->status() == QueryStatus::data
                                     && hotel->status() == QueryStatus::data,
                                 peerTimeoutMs);
        QCOMPARE(tags->data()->first().name, QStringLiteral("Bestseller"));
        QCOMPARE(addOns->data()->first().price, 20.5);
        QCOMPARE(hotel->data()->name, QStringLiteral("Seaview Residency"));
        QVERIFY(!hotel->data()->foodTypes.isEmpty());
    }

private:
    // Declared before the signed-in context, so it is destroyed after it: members go in reverse
    // order, and the context was built on this backend.
    StandInBackend m_backend;
    std::unique_ptr<SignedInContext> m_signedIn;
    AppContext *m_context = nullptr;
};

QTEST_MAIN(TestMenuLive)
#include "tst_menu_live.moc"

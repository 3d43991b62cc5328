/*
 * Checks how services are ordered by key, grouped and rearranged by a drag, how a name becomes a
 * key, and which picture a key's card gets. A key ranks by the smallest categoryOrder among its
 * services, while sortOrder ranks the services within one key. For the picture,
 * serviceCardImageUrl takes an image set on a service first and falls back on the rules keyed by
 * the service key. Small builders make ServiceType values with just the fields a test needs, and
 * the functions are called directly on them.
 */
#include "core/services/servicecardimage.h"
#include "core/services/servicecatalog.h"

#include <QTest>
#include <QUrl>

#include <optional>

using OptionalKeys = std::optional<QStringList>;
using OptionalOrder = std::optional<qint64>;
Q_DECLARE_METATYPE(OptionalKeys)
Q_DECLARE_METATYPE(OptionalOrder)

namespace {

// Without a name the service is called after its key, so tests about keys need not give one.
// categoryOrder stays optional because a missing order is a case of its own.
ServiceType service(const QString &key, std::optional<qint64> categoryOrder = std::nullopt, qint64 sortOrder = 0,
                    const QString &name = {})
{
    ServiceType service;
    service.category = key;
    service.categoryOrder = categoryOrder;
    service.sortOrder = sortOrder;
    service.name = name.isEmpty() ? key : name;
    return service;
}

// The optional lets a test tell a service without an image from one whose image is an empty
// string.
ServiceType withImage(std::optional<QString> image)
{
    ServiceType service;
    service.image = std::move(image);
    return service;
}

// Expected pictures are built with stockPhotoUrl itself, so the rows of defaultImage check which
// photo is chosen; the form of the address is checked in stockPhotoIsCroppedForTheCard.
QString photo(const char *id)
{
    return stockPhotoUrl(QLatin1String(id));
}

} // namespace

class TestServiceCatalog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The expected order comes in steps: the services' keys by rank, then the local keys not yet
    // listed. A pending order replaces that result only if it covers all of those keys.
    void keysInOrder_data()
    {
        QTest::addColumn<QList<ServiceType>>("services");
        QTest::addColumn<QStringList>("local");
        QTest::addColumn<OptionalKeys>("pending");
        QTest::addColumn<QStringList>("order");

        const QList<ServiceType> three{service("spa", 2), service("laundry", 1), service("housekeeping")};
        QTest::newRow("by rank, a missing order counts as 0")
            << three << QStringList() << OptionalKeys() << QStringList{"housekeeping", "laundry", "spa"};
        // Ties are broken by character code, not alphabetically: capital S (83) comes before small
        // g (103), so "Spa" precedes "gym".
        QTest::newRow("equal ranks by key text")
            << QList<ServiceType>{service("taxi", 1), service("Spa", 1), service("gym", 1)} << QStringList()
            << OptionalKeys() << QStringList{"Spa", "gym", "taxi"};
        // "spa" has orders 5 and 1 and ranks by 1, ahead of "gym" with 3, although its first
        // service in the list has the larger number.
        QTest::newRow("a key ranks by its smallest order")
            << QList<ServiceType>{service("spa", 5), service("gym", 3), service("spa", 1)} << QStringList()
            << OptionalKeys() << QStringList{"spa", "gym"};
        QTest::newRow("negative orders rank first")
            << QList<ServiceType>{service("spa", 0), service("gym", -2)} << QStringList() << OptionalKeys()
            << QStringList{"gym", "spa"};
        // "laundry" is both local and in the services; it appears once, at its rank. "yoga" stays
        // before "bar" because local keys are not sorted.
        QTest::newRow("local keys follow, in order of creation")
            << three << QStringList{"yoga", "laundry", "bar"} << OptionalKeys()
            << QStringList{"housekeeping", "laundry", "spa", "yoga", "bar"};
        QTest::newRow("a pending order holding every key decides")
            << three << QStringList{"yoga"} << OptionalKeys(QStringList{"yoga", "spa", "housekeeping", "laundry"})
            << QStringList{"yoga", "spa", "housekeeping", "laundry"};
        // "gym" is dropped, and what is left still covers the three keys, so it decides, here
        // giving the reverse of the order by rank.
        QTest::newRow("a pending order drops keys that are gone")
            << three << QStringList() << OptionalKeys(QStringList{"gym", "spa", "laundry", "housekeeping"})
            << QStringList{"spa", "laundry", "housekeeping"};
        // With "yoga" missing, the pending order is set aside as a whole; the missing key is not
        // patched into it.
        QTest::newRow("a pending order missing a key is ignored")
            << three << QStringList{"yoga"} << OptionalKeys(QStringList{"spa", "housekeeping", "laundry"})
            << QStringList{"housekeeping", "laundry", "spa", "yoga"};
        QTest::newRow("no services, no keys") << QList<ServiceType>() << QStringList() << OptionalKeys()
                                              << QStringList();
    }
    void keysInOrder()
    {
        QFETCH(QList<ServiceType>, services);
        QFETCH(QStringList, local);
        QFETCH(OptionalKeys, pending);
        QFETCH(QStringList, order);
        QCOMPARE(mainServiceKeysInOrder(services, local, pending), order);
    }

    // The sort must be stable: "Sauna" and "Facial" both have sortOrder 3 and keep their list
    // order, after "Massage" with 1. The requested keys decide the groups, so "pool" is left out
    // although it has a service.
    void groupsSortByOrderAndKeepTheListOrderOnTies()
    {
        const QList<ServiceType> services{service("spa", 1, 3, "Sauna"), service("gym", 1, 0, "Trainer"),
                                          service("spa", 1, 1, "Massage"), service("spa", 1, 3, "Facial"),
                                          service("pool", 1, 0, "Towels")};
        const auto groups = servicesByKey(services, {"spa", "gym", "yoga"});
        QStringList spa;
        for (const ServiceType &s : groups.value("spa"))
            spa.append(s.name);
        QCOMPARE(spa, (QStringList{"Massage", "Sauna", "Facial"}));
        QCOMPARE(groups.value("gym").size(), 1);
        // value() gives an empty list for a missing key as well, so contains() is needed to prove
        // that a key without services gets its own empty group.
        QVERIFY(groups.contains("yoga"));
        QVERIFY(groups.value("yoga").isEmpty());
        QVERIFY(!groups.contains("pool"));
    }

    // The dragged key ends at the index the target had before the move. Dragging "a" onto "c"
    // (index 2) takes "a" out, leaving b, c, d, and inserts it at 2: b, c, a, d. So a move forward
    // lands behind the target and a move back lands in front of it.
    void dragMovesIntoTheTargetsPlace_data()
    {
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<QString>("target");
        QTest::addColumn<OptionalKeys>("order");

        QTest::newRow("first onto third") << "a" << "c" << OptionalKeys(QStringList{"b", "c", "a", "d"});
        QTest::newRow("fourth onto second") << "d" << "b" << OptionalKeys(QStringList{"a", "d", "b", "c"});
        QTest::newRow("onto the neighbour after") << "b" << "c" << OptionalKeys(QStringList{"a", "c", "b", "d"});
        QTest::newRow("last onto first") << "d" << "a" << OptionalKeys(QStringList{"d", "a", "b", "c"});
        QTest::newRow("onto itself keeps the order") << "b" << "b" << OptionalKeys(QStringList{"a", "b", "c", "d"});
        // An unknown key gives nullopt, which callers can tell from the unchanged order returned
        // for a drop onto itself.
        QTest::newRow("an unknown dragged key") << "x" << "b" << OptionalKeys();
        QTest::newRow("an unknown target") << "a" << "x" << OptionalKeys();
    }
    void dragMovesIntoTheTargetsPlace()
    {
        QFETCH(QString, dragged);
        QFETCH(QString, target);
        QFETCH(OptionalKeys, order);
        QCOMPARE(reorderedKeys({"a", "b", "c", "d"}, dragged, target), order);
    }

    // The order comes from the first list and not from the services. "spa" has two services but is
    // sent once.
    void orderSentLeavesOutKeysWithoutServices()
    {
        const QList<ServiceType> services{service("spa"), service("gym"), service("spa")};
        QCOMPARE(keysWithServices({"yoga", "gym", "bar", "spa"}, services), (QStringList{"gym", "spa"}));
    }

    // Letters are lowered, each run of characters outside a-z and 0-9 becomes one dash, dashes at
    // the ends go, and the result is cut to 40 characters. A name without usable characters gives
    // an empty key.
    void slugify_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");

        QTest::newRow("words") << "Room Service" << "room-service";
        QTest::newRow("symbols and blanks around") << "  Spa & Wellness!! " << "spa-wellness";
        QTest::newRow("only symbols") << "!!!" << "";
        QTest::newRow("blank") << "   " << "";
        QTest::newRow("digits stay") << "Floor 2 Gym" << "floor-2-gym";
        QTest::newRow("underscores become dashes") << "dry__clean" << "dry-clean";
        // The é and the blank after it form one run and give one dash; the è gives another: caf,
        // cr, me.
        QTest::newRow("letters outside a-z are separators") << "Café Crème" << "caf-cr-me";
        QTest::newRow("60 characters give 40") << QString(60, u'a') << QString(40, u'a');
        // Dashes are trimmed before the cut: 39 letters, a dash and "bcd" make 43 characters, and
        // the first 40 end in the dash.
        QTest::newRow("the cut may leave a dash") << QString(39, u'a') + " bcd" << QString(39, u'a') + "-";
    }
    void slugify()
    {
        QFETCH(QString, name);
        QFETCH(QString, key);
        QCOMPARE(slugifyServiceKey(name), key);
    }

    // The four standard keys must match as a whole, which is why "front-desk" and
    // "housekeeping-extra" get nothing. The other rules look for a word inside the key, in lower
    // case only, and are tried in a fixed order.
    void defaultImage_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("image");

        QTest::newRow("housekeeping") << "housekeeping" << photo("1584132967334-10e028bd69f7");
        QTest::newRow("maintenance") << "maintenance" << photo("1621905251189-08b45d6a269e");
        QTest::newRow("frontdesk") << "frontdesk" << photo("1566073771259-6a8506099945");
        QTest::newRow("concierge") << "concierge" << photo("1590073242678-70ee3fc28e8e");
        QTest::newRow("front-desk matches no rule") << "front-desk" << "";
        QTest::newRow("spa anywhere in the key") << "spa-and-wellness" << photo("1540555700478-4be289fbecef");
        QTest::newRow("capital letters match nothing") << "SPA" << "";
        QTest::newRow("dry-cleaning") << "dry-cleaning" << photo("1545173168-9f1947eebb7f");
        QTest::newRow("fitness") << "fitness-centre" << photo("1534438327276-14e5300c3a48");
        QTest::newRow("swim") << "swimming" << photo("1571896349842-33c89424de2d");
        QTest::newRow("room-service") << "room-service" << photo("1414235077428-338989a2e8c0");
        QTest::newRow("airport") << "airport-transfer" << photo("1449965408869-eaa3f722e40d");
        QTest::newRow("the first matching rule wins") << "spa-pool" << photo("1540555700478-4be289fbecef");
        QTest::newRow("a standard key inside another matches no rule") << "housekeeping-extra" << "";
    }
    void defaultImage()
    {
        QFETCH(QString, key);
        QFETCH(QString, image);
        QCOMPARE(defaultServiceCardImage(key), image);
    }

    void stockPhotoIsCroppedForTheCard()
    {
        const QUrl url(stockPhotoUrl("123-abc"));
        QCOMPARE(url.scheme(), QStringLiteral("https"));
        QCOMPARE(url.path(), QStringLiteral("/photo-123-abc"));
        QCOMPARE(url.query(), QStringLiteral("w=640&h=860&fit=crop&q=70"));
    }

    // A null string and a missing image are both skipped, so the third service supplies the
    // picture and the fourth is not considered. That picture also beats the one the rules hold for
    // "spa". With no image set the key's rule decides, and with no matching rule the address is
    // empty.
    void explicitImageIsTheFirstNonEmpty()
    {
        const QList<ServiceType> services{withImage(QString()), withImage(std::nullopt),
                                          withImage(QStringLiteral("https://img.test/spa.jpg")),
                                          withImage(QStringLiteral("https://img.test/other.jpg"))};
        QCOMPARE(explicitCardImage(services), std::optional<QString>("https://img.test/spa.jpg"));
        QCOMPARE(serviceCardImageUrl("spa", services), QStringLiteral("https://img.test/spa.jpg"));
        QCOMPARE(serviceCardImageUrl("spa-and-wellness", {withImage(std::nullopt)}),
                 photo("1540555700478-4be289fbecef"));
        QCOMPARE(serviceCardImageUrl("SPA", {}), QString());
    }

    void imageAddressCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");

        QTest::newRow("https") << "https://img.test/a.jpg" << true;
        QTest::newRow("http") << "http://img.test/a.jpg?w=1" << true;
        QTest::newRow("ftp") << "ftp://img.test/a.jpg" << false;
        QTest::newRow("a blank inside") << "https://img.test/a b.jpg" << false;
        QTest::newRow("a no-break space inside") << QStringLiteral("https://img.test/a\u00A0b.jpg") << false;
        QTest::newRow("an ideographic space inside") << QStringLiteral("https://img.test/a\u3000b.jpg") << false;
        QTest::newRow("a line separator inside") << QStringLiteral("https://img.test/a\u2028b.jpg") << false;
        QTest::newRow("letters beyond ASCII") << QStringLiteral("https://img.test/caf\u00E9.jpg") << true;
        // In common regex dialects a closing $ also matches just before a final line break, so a
        // check by pattern has to be anchored at the very end to refuse this row.
        QTest::newRow("a trailing line break") << "https://img.test/a.jpg\n" << false;
        QTest::newRow("scheme in capitals") << "HTTPS://img.test/a.jpg" << false;
        QTest::newRow("scheme only") << "https://" << false;
        QTest::newRow("data uri") << "data:image/png;base64,AAAA" << false;
        QTest::newRow("no scheme") << "img.test/a.jpg" << false;
    }
    void imageAddressCheck()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(isCardImageAddress(text), accepted);
    }
};

QTEST_GUILESS_MAIN(TestServiceCatalog)
#include "tst_servicecatalog.moc"

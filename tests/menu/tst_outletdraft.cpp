/*
 * Checks the JSON body built from an outlet draft, and two helpers for editing one: the food type
 * toggle and the caption under the closed message. A draft starts from the new-outlet defaults,
 * from nothing, or from a stored outlet, and toJson() turns it into the body. Expectations are
 * written as JSON, so they pin the key names and the defaults as sent.
 */
#include "core/menu/outletdraft.h"

#include <QJsonArray>
#include <QTest>

namespace {

// Compared character for character, including the dash and the curly quotes, so a change of
// wording has to be made here too.
const QString closedMessageHelp = QStringLiteral(
    "Shown whenever the outlet is closed — by the switch or by the hours above. Leave blank to show a plain "
    "“Currently closed”.");

// The theme name and its seven colours. It is compared as a whole object, so a missing or an extra
// key fails as much as a wrong colour.
QJsonObject classicAppearance()
{
    return {{"theme", "classic"},           {"primaryColor", "#855300"}, {"backgroundColor", "#fff8f4"},
            {"surfaceColor", "#fffdfb"},    {"softColor", "#fff1e5"},    {"borderColor", "#e6cdb7"},
            {"textColor", "#221a11"},       {"mutedColor", "#5d4a38"}};
}

} // namespace

class TestOutletDraft : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newOutletSendsEveryKeyWithItsDefault()
    {
        OutletDraft draft = OutletDraft::forNewOutlet();
        draft.name = QStringLiteral("  Rooftop Cafe ");
        // Comparing the whole object means no key may be left out: empty texts are sent as "" and
        // not dropped. The order of keys does not matter, but their spelling does, as in
        // "Instaurl". The name loses its outer blanks.
        const QJsonObject expected{
            {"name", "Rooftop Cafe"},
            {"type", "restaurant"},
            {"description", ""},
            {"logo", ""},
            {"coverImage", ""},
            {"coverVideo", ""},
            {"address", ""},
            {"locationLink", ""},
            {"phone", ""},
            {"Instaurl", ""},
            {"active", true},
            {"closedMessage", ""},
            {"availability", QJsonObject{{"type", "always"}}},
            {"menuAppearance", classicAppearance()},
            {"foodTypes", QJsonArray{"veg"}},
            {"menuOpenPopup", QJsonObject{{"isEnabled", false}, {"title", "NOTE"}, {"message", ""}, {"buttonText", "Continue"}}},
        };
        QCOMPARE(draft.toJson(), expected);
    }

    // Description, phone and closed message lose their outer blanks and line breaks, while inner
    // blanks stay, as in the phone number. The popup's three texts keep theirs.
    void textsAreTrimmedButThePopupIsSentAsTyped()
    {
        OutletDraft draft;
        draft.name = QStringLiteral("Bar");
        draft.description = QStringLiteral("  Cocktails by the pool \n");
        draft.phone = QStringLiteral(" +91 98765 43210 ");
        draft.closedMessage = QStringLiteral("  Opens at 4 pm  ");
        // Designated initialisers must follow the order in which the fields are declared, so
        // reordering the popup's fields breaks this line.
        draft.popup = {.isEnabled = true, .title = QStringLiteral("  Hello "), .message = QStringLiteral(" Last call 11 "),
                       .buttonText = QStringLiteral(" OK ")};
        const QJsonObject body = draft.toJson();
        QCOMPARE(body.value("description").toString(), QStringLiteral("Cocktails by the pool"));
        QCOMPARE(body.value("phone").toString(), QStringLiteral("+91 98765 43210"));
        QCOMPARE(body.value("closedMessage").toString(), QStringLiteral("Opens at 4 pm"));
        const QJsonObject popup = body.value("menuOpenPopup").toObject();
        QCOMPARE(popup.value("title").toString(), QStringLiteral("  Hello "));
        QCOMPARE(popup.value("message").toString(), QStringLiteral(" Last call 11 "));
        QCOMPARE(popup.value("buttonText").toString(), QStringLiteral(" OK "));
        QCOMPARE(popup.value("isEnabled").toBool(), true);
    }

    // Stored values win over the form defaults, even unusual ones: the type stays "spa", the food
    // types keep their order, and the popup title stays empty instead of becoming "NOTE".
    void anEditedOutletStartsFromWhatIsStored()
    {
        const Outlet stored = Outlet::fromJson(QJsonObject{
            {"_id", "o2"},
            {"name", "Poolside Bar"},
            {"type", "spa"},
            {"active", false},
            {"Instaurl", "@pool"},
            {"foodTypes", QJsonArray{"non-veg", "veg"}},
            {"availability",
             QJsonObject{{"type", "weekly"}, {"daysOfWeek", QJsonArray{5, 6}}, {"startTime", "16:00"}, {"endTime", "24:00"}}},
            {"menuAppearance", QJsonObject{{"theme", "midnight"}, {"primaryColor", "#ABCDEF"}}},
            {"menuOpenPopup",
             QJsonObject{{"isEnabled", true}, {"title", ""}, {"message", "Happy hour"}, {"buttonText", "Cheers"}}},
        });
        const QJsonObject body = OutletDraft::of(stored).toJson();
        QCOMPARE(body.value("active"), QJsonValue(false));
        QCOMPARE(body.value("type").toString(), QStringLiteral("spa"));
        QCOMPARE(body.value("Instaurl").toString(), QStringLiteral("@pool"));
        QCOMPARE(body.value("description").toString(), QString());
        QCOMPARE(body.value("foodTypes").toArray(), (QJsonArray{"non-veg", "veg"}));
        // Compared with the stored outlet's own output, so this shows that the draft carries the
        // hours over unchanged, whatever form toJson() gives them.
        QCOMPARE(body.value("availability").toObject(), stored.availability.toJson());
        const QJsonObject appearance = body.value("menuAppearance").toObject();
        QCOMPARE(appearance.value("theme").toString(), QStringLiteral("midnight"));
        QCOMPARE(appearance.value("primaryColor").toString(), QStringLiteral("#ABCDEF"));
        // The stored appearance has only a theme and a primary colour. The missing softColor is
        // filled with #292117 and not with the classic #fff1e5, while the given primary colour
        // keeps its capitals.
        QCOMPARE(appearance.value("softColor").toString(), QStringLiteral("#292117"));
        QCOMPARE(body.value("menuOpenPopup").toObject(),
                 (QJsonObject{{"isEnabled", true}, {"title", ""}, {"message", "Happy hour"}, {"buttonText", "Cheers"}}));
    }

    // An empty foodTypes array counts as lacking and becomes "veg". A popup that is absent
    // altogether gets the title "NOTE", unlike one stored with an empty title, and a missing
    // active flag reads as true.
    void whatAStoredOutletLacksTakesTheFormDefaults()
    {
        const Outlet bare = Outlet::fromJson(QJsonObject{{"_id", "o3"}, {"name", "Kiosk"}, {"foodTypes", QJsonArray{}}});
        const QJsonObject body = OutletDraft::of(bare).toJson();
        QCOMPARE(body.value("foodTypes").toArray(), QJsonArray{"veg"});
        QCOMPARE(body.value("menuAppearance").toObject(), classicAppearance());
        QCOMPARE(body.value("menuOpenPopup").toObject(),
                 (QJsonObject{{"isEnabled", false}, {"title", "NOTE"}, {"message", ""}, {"buttonText", "Continue"}}));
        QCOMPARE(body.value("active"), QJsonValue(true));
    }

    // A key that is absent is appended and one that is present is removed, with the others keeping
    // their order. Removing the last one leaves the list empty; "veg" is put back when a draft is
    // made from a stored outlet, not by the toggle.
    void foodTypeToggles_data()
    {
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("toggled");
        QTest::newRow("added at the end") << QStringList{"veg"} << "jain" << QStringList{"veg", "jain"};
        QTest::newRow("taken out") << QStringList{"veg", "jain", "vegan"} << "jain" << QStringList{"veg", "vegan"};
        QTest::newRow("may become empty") << QStringList{"veg"} << "veg" << QStringList{};
        QTest::newRow("from empty") << QStringList{} << "non-veg" << QStringList{"non-veg"};
    }
    void foodTypeToggles()
    {
        QFETCH(QStringList, types);
        QFETCH(QString, key);
        QFETCH(QStringList, toggled);
        QCOMPARE(toggledFoodType(types, key), toggled);
    }

    // Text made only of blanks shows the help, anything else its length out of 200. The length is
    // taken untrimmed, so " Shut! " is 5 + 2 = 7, though the outer blanks are not sent. It counts
    // UTF-16 units, so "Back 🙂" is 5 + 2 = 7 as well.
    void closedMessageCaption_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("caption");
        QTest::newRow("empty") << "" << closedMessageHelp;
        QTest::newRow("blank") << "   \n " << closedMessageHelp;
        QTest::newRow("a word") << "Shut!" << "5/200";
        QTest::newRow("blanks count") << " Shut! " << "7/200";
        QTest::newRow("an emoji counts two") << "Back 🙂" << "7/200";
    }
    void closedMessageCaption()
    {
        QFETCH(QString, message);
        QFETCH(QString, caption);
        // The leading :: is needed because the slot has the same name and hides the free function;
        // without it the call would find the slot, which takes no argument, and not compile.
        QCOMPARE(::closedMessageCaption(message), caption);
    }
};

QTEST_GUILESS_MAIN(TestOutletDraft)
#include "tst_outletdraft.moc"

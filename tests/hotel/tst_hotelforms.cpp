/*
 * Checks how stored hotel settings and the draft of a new hotel become JSON request bodies, with
 * no network and no window. A settings case parses a HotelSettings from JSON, makes a draft of it,
 * edits the draft where the case needs it and compares the result of hotelSettingsBody. The setup
 * cases pass HotelSetupDraft values straight to hotelSetupBody. The lookup tables are pinned as
 * well, since their first entries stand in for codes that are missing or unknown.
 */
#include "core/hotel/hotelforms.h"

#include <QJsonArray>
#include <QTest>

// QTest stores the columns of a data table in QVariant, so setupBodies can carry whole drafts only
// when the type is registered here.
Q_DECLARE_METATYPE(HotelSetupDraft)

namespace {

// Goes through fromJson rather than setting members, so each case also covers the parsing of the
// stored keys.
HotelSettings hotelWith(const QJsonObject &fields)
{
    QJsonObject object{{"_id", "h1"}, {"name", "Seaview Residency"}, {"qrSlug", "seaview"}};
    // insert replaces a key that exists, so a case can override the base values as well as add to
    // them.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        object.insert(it.key(), it.value());
    return HotelSettings::fromJson(object);
}

QStringList codes(const QList<LookupOption> &options)
{
    QStringList list;
    for (const LookupOption &option : options)
        list.append(option.code);
    return list;
}

} // namespace

class TestHotelForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The base object has no locale keys at all, so the four values can only come from the
    // defaults, and the body must carry them rather than empty texts.
    void aHotelWithoutLocalisationGetsTheFirstOfEachTable()
    {
        const HotelSettingsDraft draft = HotelSettingsDraft::fromHotel(hotelWith({}));
        const QJsonObject body = hotelSettingsBody(draft);
        QCOMPARE(body.value("timezone").toString(), QStringLiteral("Asia/Kolkata"));
        QCOMPARE(body.value("country").toString(), QStringLiteral("IN"));
        QCOMPARE(body.value("staffLanguage").toString(), QStringLiteral("en"));
        QCOMPARE(body.value("defaultGuestLanguage").toString(), QStringLiteral("en"));
    }

    void theBodyHoldsExactlyTheFourteenKeysWithTrimmedTexts()
    {
        HotelSettingsDraft draft = HotelSettingsDraft::fromHotel(
            hotelWith({{"phone", "+91 471 248 0000"}, {"foodTypes", QJsonArray{"veg"}}, {"timezone", "Asia/Dubai"}}));
        draft.name = QStringLiteral("  Seaview  ");
        draft.phone.clear();
        draft.description = QStringLiteral(" A quiet beach hotel. ");
        const QJsonObject body = hotelSettingsBody(draft);
        QStringList keys = body.keys();
        // Both lists are sorted, so the comparison is about the set of keys alone; a missing key
        // and an extra one both fail it.
        keys.sort();
        QStringList expected{"name", "description", "phone", "address", "locationLink", "Instaurl", "logo", "banner",
                             "bannerVideo", "menuAppearance", "timezone", "country", "staffLanguage",
                             "defaultGuestLanguage"};
        expected.sort();
        QCOMPARE(keys, expected);
        QCOMPARE(body.value("name").toString(), QStringLiteral("Seaview"));
        QCOMPARE(body.value("description").toString(), QStringLiteral("A quiet beach hotel."));
        // toString gives an empty text for a missing key and for null too, so the type is checked
        // first: a cleared phone has to travel as an empty string.
        QVERIFY(body.value("phone").isString());
        QCOMPARE(body.value("phone").toString(), QString());
        QCOMPARE(body.value("timezone").toString(), QStringLiteral("Asia/Dubai"));
        // The hotel has no stored appearance, so the body holds the full settings of the preset
        // that is chosen for no id.
        QCOMPARE(body.value("menuAppearance").toObject(), MenuAppearance::fromPreset(menuThemePresetById(std::nullopt)).toJson());
    }

    // A code missing from the table must survive a save. "KE" is shown as "IN", the first country,
    // yet the body still says "KE", so saving another field does not move the hotel to another
    // country.
    void unknownStoredCodesShowTheFirstEntryButTravelUnchanged_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a time zone") << "timezone" << "Africa/Nairobi" << "Asia/Kolkata";
        QTest::newRow("a country") << "country" << "KE" << "IN";
        QTest::newRow("a staff language") << "staffLanguage" << "sw" << "en";
        // The counterpart of the rows above: "ja" is in the table, so it is shown as itself.
        QTest::newRow("a known guest language") << "defaultGuestLanguage" << "ja" << "ja";
    }
    void unknownStoredCodesShowTheFirstEntryButTravelUnchanged()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        const HotelSettingsDraft draft = HotelSettingsDraft::fromHotel(hotelWith({{key, stored}}));
        // Two keys have a table of their own; both language keys share the last one.
        const QList<LookupOption> &options = key == "timezone" ? timeZoneOptions()
                                             : key == "country"  ? countryOptions()
                                                                 : languageOptions();
        QCOMPARE(shownLookupCode(stored, options), shown);
        QCOMPARE(hotelSettingsBody(draft).value(key).toString(), stored);
    }

    // The order matters as much as the content, because the first entry is the fallback shown for
    // an unknown code.
    void tablesKeepTheirOrderAndLabels()
    {
        QCOMPARE(timeZoneOptions().size(), 20);
        QCOMPARE(timeZoneOptions().last().label, QStringLiteral("UTC"));
        QCOMPARE(codes(countryOptions()).mid(0, 3), (QStringList{"IN", "AE", "PK"}));
        QCOMPARE(countryOptions().size(), 17);
        QCOMPARE(countryOptions().at(1).label, QStringLiteral("United Arab Emirates"));
        QCOMPARE(codes(languageOptions()), (QStringList{"en", "ar", "zh", "ja", "hi", "mr", "gu"}));
        QCOMPARE(languageOptions().at(0).label, QStringLiteral("English (English)"));
        QCOMPARE(languageOptions().at(2).label, QStringLiteral("中文 (Chinese (Simplified))"));
    }

    void setupBodies_data()
    {
        QTest::addColumn<HotelSetupDraft>("draft");
        QTest::addColumn<QJsonObject>("body");
        // These two values are the same in every row although no draft sets them: hotelSetupBody
        // adds them itself.
        const QJsonObject qr{{"mode", "ordering"}, {"locationType", "table"}};
        QTest::newRow("only the name")
            << HotelSetupDraft{.name = " Hill Inn ", .foodTypes = {"veg"}}
            << QJsonObject{{"name", "Hill Inn"}, {"foodTypes", QJsonArray{"veg"}}, {"qrSettings", qr}};
        // Texts are trimmed before the test for emptiness: three blanks become nothing and the key
        // is dropped, while " Main Road " is kept as "Main Road".
        QTest::newRow("a phone of blanks is left out")
            << HotelSetupDraft{.name = "Hill Inn", .phone = "   ", .address = " Main Road ", .foodTypes = {"veg"}}
            << QJsonObject{{"name", "Hill Inn"}, {"address", "Main Road"}, {"foodTypes", QJsonArray{"veg"}}, {"qrSettings", qr}};
        // This draft is filled by position, so the row depends on the order of the struct's
        // members. Swapping two text members would still compile but put the values under the
        // wrong keys.
        QTest::newRow("every field")
            << HotelSetupDraft{"Hill Inn", "Quiet", "+91 1", "Road 1", "https://maps/x", "https://l", "https://b",
                               "https://i", {"jain"}}
            << QJsonObject{{"name", "Hill Inn"}, {"description", "Quiet"}, {"phone", "+91 1"}, {"address", "Road 1"},
                           {"locationLink", "https://maps/x"}, {"logo", "https://l"}, {"banner", "https://b"},
                           {"Instaurl", "https://i"}, {"foodTypes", QJsonArray{"jain"}}, {"qrSettings", qr}};
        // An empty list of food types is sent as an empty array, unlike an empty text, whose key
        // is left out.
        QTest::newRow("no food types") << HotelSetupDraft{.name = "Hill Inn"}
                                       << QJsonObject{{"name", "Hill Inn"}, {"foodTypes", QJsonArray{}}, {"qrSettings", qr}};
    }
    void setupBodies()
    {
        QFETCH(HotelSetupDraft, draft);
        QFETCH(QJsonObject, body);
        QCOMPARE(hotelSetupBody(draft), body);
    }

    // The list goes from veg to veg, jain, then to jain, and ends as jain, veg: a type that is
    // switched on again goes to the end instead of back to its old place.
    void foodTypesKeepTheOrderOfChoosing()
    {
        QStringList types{"veg"};
        toggleFoodType(types, "jain", true);
        toggleFoodType(types, "veg", false);
        toggleFoodType(types, "veg", true);
        QCOMPARE(types, (QStringList{"jain", "veg"}));
        toggleFoodType(types, "jain", false);
        toggleFoodType(types, "veg", false);
        QVERIFY(types.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestHotelForms)
#include "tst_hotelforms.moc"

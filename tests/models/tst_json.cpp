/*
 * Pins down the helpers that read loosely typed JSON members as strings, numbers, booleans, dates,
 * lists and maps. Much of it is table driven: a _data slot lists raw JSON texts with the expected
 * results, and the slot of the same name runs once per row, usually wrapping the text under one
 * key before calling the helper. The rows record where the readers differ: some accept numeric
 * text and others refuse it, some answer bad input with a fallback and others with an unset
 * optional. Expected dates are built in or converted to local time, so no row is tied to one time
 * zone.
 */
#include "core/models/json.h"

#include <QJsonDocument>
#include <QTest>

#include <limits>

namespace {

// Fixtures are written as JSON text so that integers and reals decode as the backend's would.
QJsonObject parse(const char *json)
{
    // parse("2.5") yields {"v":2.5}. Text that is not valid JSON gives a null document and so an
    // empty object, which means that a typo in a row behaves like a missing member instead of
    // reporting an error.
    return QJsonDocument::fromJson(QByteArray("{\"v\":") + json + "}").object();
}

// Must match the key written in parse(), or the lookups would find nothing.
const QLatin1StringView v("v");
// No fixture holds this key, so a lookup with it exercises the missing-member path.
const QLatin1StringView absent("absent");

} // namespace

// A slot ending in _data is not a test of its own: Qt Test calls it to fill the table for the slot
// named without the suffix, so the two names must stay paired. The column names and types must
// also match the QFETCH lines, which look the columns up by name at run time.
class TestJson : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The text column is what jsonString returns with the fallback "fb"; nonEmpty says whether
    // jsonNonEmptyString finds a value. Null takes the fallback, while empty text comes back
    // unchanged from the first reader and counts as unset for the second.
    void stringReaders_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("nonEmpty");

        QTest::newRow("integer") << QByteArray("101") << "101" << true;
        QTest::newRow("real") << QByteArray("2.5") << "2.5" << true;
        QTest::newRow("false") << QByteArray("false") << "false" << true;
        QTest::newRow("empty text") << QByteArray("\"\"") << "" << false;
        // Blank text is not trimmed, so one space is already non-empty.
        QTest::newRow("blank") << QByteArray("\" \"") << " " << true;
        QTest::newRow("null") << QByteArray("null") << "fb" << false;
        // This is 2^53 + 1, which a double cannot hold. A reader that went through double would
        // print 9007199254740992.
        QTest::newRow("large integer") << QByteArray("9007199254740993") << "9007199254740993" << true;
    }
    void stringReaders()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, text);
        QFETCH(bool, nonEmpty);
        const QJsonObject object = parse(json.constData());
        QCOMPARE(jsonString(object, v, QStringLiteral("fb")), text);
        QCOMPARE(jsonNonEmptyString(object, v).has_value(), nonEmpty);
    }

    void stringFallbackOnlyForMissing()
    {
        QCOMPARE(jsonString(parse("1"), absent, QStringLiteral("frontdesk")), QStringLiteral("frontdesk"));
        // A member that is present but empty keeps its empty text; the fallback does not replace
        // it.
        QCOMPARE(jsonString(parse("\"\""), v, QStringLiteral("frontdesk")), QString());
    }

    // The expected -1 is the fallback passed by the test slot, and no row converts to -1 by
    // itself, so it marks a refused value.
    void jsonInt_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("integer") << QByteArray("42") << qint64(42);
        QTest::newRow("real truncates") << QByteArray("2.9") << qint64(2);
        QTest::newRow("negative real truncates") << QByteArray("-2.9") << qint64(-2);
        QTest::newRow("numeric text") << QByteArray("\"42\"") << qint64(42);
        // Text has to be a whole integer. "4.5" is refused, unlike the bare number 2.9, which is
        // cut to 2.
        QTest::newRow("real text") << QByteArray("\"4.5\"") << qint64(-1);
        QTest::newRow("word") << QByteArray("\"abc\"") << qint64(-1);
        QTest::newRow("bool") << QByteArray("true") << qint64(-1);
        QTest::newRow("null") << QByteArray("null") << qint64(-1);
        QTest::newRow("list") << QByteArray("[1]") << qint64(-1);
        // Far outside the qint64 range, where a plain cast from double is undefined behaviour in
        // C++; the fallback is expected instead.
        QTest::newRow("huge real") << QByteArray("1e300") << qint64(-1);
    }
    void jsonInt()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, expected);
        // The leading :: is required. Inside the class the plain name finds this slot, which takes
        // no arguments, and hides the helper.
        QCOMPARE(::jsonInt(parse(json.constData()), v, -1), expected);
    }

    // The result comes from the fallback argument, not from the parsed 1, which sits under the
    // other key.
    void quantityDefaultsToOne() { QCOMPARE(::jsonInt(parse("1"), absent, 1), qint64(1)); }

    // Each row checks two readers. For input that is no number jsonDouble gives 0.0 and
    // jsonNumOrNull stays unset, so isNumber is what separates a failed read from a real value.
    void numbers_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<double>("asDouble");
        QTest::addColumn<bool>("isNumber");
        QTest::newRow("numeric text") << QByteArray("\"3.50\"") << 3.5 << true;
        QTest::newRow("whole text") << QByteArray("\"12\"") << 12.0 << true;
        QTest::newRow("letters") << QByteArray("\"abc\"") << 0.0 << false;
        QTest::newRow("bool") << QByteArray("true") << 0.0 << false;
        QTest::newRow("integer") << QByteArray("7") << 7.0 << true;
        QTest::newRow("null") << QByteArray("null") << 0.0 << false;
    }
    void numbers()
    {
        QFETCH(QByteArray, json);
        QFETCH(double, asDouble);
        QFETCH(bool, isNumber);
        const QJsonObject object = parse(json.constData());
        QCOMPARE(jsonDouble(object, v), asDouble);
        const std::optional<double> maybe = jsonNumOrNull(object, v);
        QCOMPARE(maybe.has_value(), isNumber);
        // Dereferencing an unset optional is undefined, so rows without a number skip this
        // comparison.
        if (isNumber)
            QCOMPARE(*maybe, asDouble);
        QVERIFY(!jsonNumOrNull(object, absent));
    }

    // Where fallback and expected differ, the result was taken from the member. Where they agree,
    // as for null, list and object, the fallback was used.
    void jsonBool_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("fallback");
        QTest::addColumn<bool>("expected");
        QTest::newRow("true text") << QByteArray("\"true\"") << false << true;
        // Text is matched exactly. "True" and "1" give false even with a fallback of true, so
        // unknown text means false and not the fallback.
        QTest::newRow("True text") << QByteArray("\"True\"") << true << false;
        QTest::newRow("1 text") << QByteArray("\"1\"") << true << false;
        QTest::newRow("false text keeps false") << QByteArray("\"false\"") << true << false;
        QTest::newRow("one") << QByteArray("1") << false << true;
        // Numbers other than zero count as true, reals included.
        QTest::newRow("real") << QByteArray("2.5") << false << true;
        QTest::newRow("zero") << QByteArray("0") << true << false;
        QTest::newRow("zero real") << QByteArray("0.0") << true << false;
        QTest::newRow("null") << QByteArray("null") << true << true;
        QTest::newRow("list") << QByteArray("[]") << true << true;
        QTest::newRow("object") << QByteArray("{}") << false << false;
    }
    void jsonBool()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, fallback);
        QFETCH(bool, expected);
        QCOMPARE(::jsonBool(parse(json.constData()), v, fallback), expected);
    }

    void strictBoolTakesOnlyBooleans()
    {
        // Stricter than jsonBool: the text "true" and the number 1, which that reader turns into
        // true, leave this one unset.
        QCOMPARE(jsonStrictBool(parse("false"), v), std::optional<bool>(false));
        QVERIFY(!jsonStrictBool(parse("\"true\""), v));
        QVERIFY(!jsonStrictBool(parse("1"), v));
        QVERIFY(!jsonStrictBool(parse("1"), absent));
    }

    void jsonIdPrefersUnderscoreId_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("id");
        QTest::newRow("both") << QByteArray(R"({"_id":"a","id":"b"})") << "a";
        QTest::newRow("numeric id") << QByteArray(R"({"id":7})") << "7";
        QTest::newRow("null _id") << QByteArray(R"({"_id":null,"id":"b"})") << "b";
        // Presence decides, not content: an empty _id still wins over "b", while the null _id in
        // the row above falls through to id.
        QTest::newRow("empty _id wins") << QByteArray(R"({"_id":"","id":"b"})") << "";
        QTest::newRow("none") << QByteArray("{}") << "";
    }
    void jsonIdPrefersUnderscoreId()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, id);
        // The rows are whole objects, so they are decoded directly; parse() would nest them one
        // level too deep.
        QCOMPARE(jsonId(QJsonDocument::fromJson(json).object()), id);
    }

    // A reference may be a bare id or an object holding _id or id and perhaps a name. A bare id
    // carries no name, and hasName is needed because the name comparison turns an unset name into
    // empty text.
    void references_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("hasName");
        QTest::newRow("bare id") << QByteArray("\"abc\"") << "abc" << "" << false;
        QTest::newRow("object") << QByteArray(R"({"_id":"x","name":"Main"})") << "x" << "Main" << true;
        QTest::newRow("object with id") << QByteArray(R"({"id":5})") << "5" << "" << false;
        QTest::newRow("null") << QByteArray("null") << "" << "" << false;
        QTest::newRow("number") << QByteArray("12") << "12" << "" << false;
        QTest::newRow("empty object") << QByteArray("{}") << "" << "" << false;
    }
    void references()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(bool, hasName);
        // The two reference readers take the value itself instead of an object and a key.
        const QJsonValue value = parse(json.constData()).value(v);
        QCOMPARE(jsonRefId(value), id);
        QCOMPARE(jsonRefName(value).has_value(), hasName);
        QCOMPARE(jsonRefName(value).value_or(QString()), name);
    }

    void maps()
    {
        // Elements that are not objects are dropped and the others keep their order: of the four,
        // {"a":1} and {"b":2} remain at index 0 and 1.
        const QJsonObject mixed = parse(R"([{"a":1}, 3, "x", {"b":2}])");
        const JsonList list = jsonMapList(mixed, v);
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).value(QLatin1String("a")).toInt(), 1);
        QCOMPARE(list.at(1).value(QLatin1String("b")).toInt(), 2);
        QVERIFY(jsonMapList(parse("\"x\""), v).isEmpty());
        QVERIFY(asJsonMapList(QJsonValue(QJsonObject())).isEmpty());

        // A missing member and one of the wrong type both give an empty object, which looks the
        // same as a {} that was sent. jsonMapOrNull tells them apart.
        QVERIFY(jsonMap(parse("1"), absent).isEmpty());
        QVERIFY(jsonMap(parse("[1]"), v).isEmpty());
        QVERIFY(jsonMap(parse("\"x\""), v).isEmpty());
        QCOMPARE(jsonMap(parse(R"({"k":true})"), v).value(QLatin1String("k")).toBool(), true);
    }

    void stringLists()
    {
        // Scalars are converted to text rather than filtered out, unlike the non-objects in
        // jsonMapList. A lone string is not wrapped into a list of one.
        QCOMPARE(jsonStringList(parse(R"(["a", 1, 2.5, true])"), v),
                 QStringList({"a", "1", "2.5", "true"}));
        QVERIFY(jsonStringList(parse("\"a\""), v).isEmpty());
    }

    // Texts with Z or an offset name an instant: 14:00 at +05:30 is 08:30 UTC, then shown in local
    // time. Texts without a zone are taken as local time already. An invalid QDateTime in the
    // expected column stands for no result.
    void dates_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QDateTime>("expected");
        const QDateTime utc(QDate(2026, 3, 5), QTime(8, 30), Qt::UTC);
        QTest::newRow("utc") << QByteArray("\"2026-03-05T08:30:00Z\"") << utc.toLocalTime();
        QTest::newRow("utc with millis") << QByteArray("\"2026-03-05T08:30:00.000Z\"") << utc.toLocalTime();
        QTest::newRow("utc with micros") << QByteArray("\"2026-03-05T08:30:00.000000Z\"") << utc.toLocalTime();
        QTest::newRow("offset") << QByteArray("\"2026-03-05T14:00:00+05:30\"") << utc.toLocalTime();
        QTest::newRow("local") << QByteArray("\"2026-03-05T14:07:00\"")
                               << QDateTime(QDate(2026, 3, 5), QTime(14, 7), Qt::LocalTime);
        QTest::newRow("blank separator") << QByteArray("\"2026-03-05 14:07\"")
                                         << QDateTime(QDate(2026, 3, 5), QTime(14, 7), Qt::LocalTime);
        // A date without a time means local midnight at the start of that day.
        QTest::newRow("bare date") << QByteArray("\"2026-03-05\"")
                                   << QDateTime(QDate(2026, 3, 5), QTime(0, 0), Qt::LocalTime);
        QTest::newRow("empty") << QByteArray("\"\"") << QDateTime();
        QTest::newRow("number") << QByteArray("1772699400000") << QDateTime();
        QTest::newRow("word") << QByteArray("\"yesterday\"") << QDateTime();
        // The day must be refused, not rolled over into March.
        QTest::newRow("impossible day") << QByteArray("\"2026-02-30\"") << QDateTime();
    }
    void dates()
    {
        QFETCH(QByteArray, json);
        QFETCH(QDateTime, expected);
        const std::optional<QDateTime> date = jsonDate(parse(json.constData()), v);
        QCOMPARE(date.has_value(), expected.isValid());
        if (date) {
            QCOMPARE(*date, expected);
            // QDateTime equality compares instants, so a result left in UTC would pass the
            // comparison above; the time spec needs its own check.
            QCOMPARE(date->timeSpec(), Qt::LocalTime);
        }
    }

    void tryParseDateKeepsUtc()
    {
        // jsonDate gives local time for this same text, while tryParseDate leaves it in UTC.
        const std::optional<QDateTime> date = tryParseDate(QStringLiteral("2026-03-05T08:30:00Z"));
        QVERIFY(date);
        QCOMPARE(date->timeSpec(), Qt::UTC);
        QVERIFY(!tryParseDate(QStringLiteral("soon")));
    }

    void textFormKeepsIntegersApartFromReals()
    {
        QCOMPARE(jsonTextForm(QJsonValue(qint64(101))), QStringLiteral("101"));
        QCOMPARE(jsonTextForm(QJsonValue(2.5)), QStringLiteral("2.5"));
        // The decoder cannot tell 101.0 from 101 on the wire: whole numbers are integers.
        QCOMPARE(jsonString(parse("101.0"), v), QStringLiteral("101"));
        QCOMPARE(jsonString(parse("0.1"), v), QStringLiteral("0.1"));
        // Always positional digits, never an exponent.
        QCOMPARE(jsonString(parse("0.00005"), v), QStringLiteral("0.00005"));
        // Shifting 1.5 by seven places puts six zeros between the point and 15, and the sign is
        // kept.
        QCOMPARE(jsonTextForm(QJsonValue(-1.5e-7)), QStringLiteral("-0.00000015"));
    }

    // The conversions match those of jsonInt, but refused input, including a real beyond the
    // qint64 range, gives an unset optional. Callers can thus tell it from a real 0.
    void jsonIntOrNull_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<std::optional<qint64>>("expected");
        QTest::newRow("integer") << QByteArray("3") << std::optional<qint64>(3);
        QTest::newRow("whole real") << QByteArray("2.0") << std::optional<qint64>(2);
        QTest::newRow("real truncates") << QByteArray("-2.9") << std::optional<qint64>(-2);
        QTest::newRow("integer text") << QByteArray("\"3\"") << std::optional<qint64>(3);
        QTest::newRow("word") << QByteArray("\"first\"") << std::optional<qint64>();
        QTest::newRow("real text") << QByteArray("\"2.5\"") << std::optional<qint64>();
        QTest::newRow("boolean") << QByteArray("true") << std::optional<qint64>();
        QTest::newRow("null") << QByteArray("null") << std::optional<qint64>();
        QTest::newRow("huge real") << QByteArray("1e300") << std::optional<qint64>();
    }
    void jsonIntOrNull()
    {
        QFETCH(QByteArray, json);
        QFETCH(std::optional<qint64>, expected);
        QCOMPARE(::jsonIntOrNull(parse(json.constData()), v), expected);
    }

    void jsonIntList_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QList<qint64>>("expected");
        // Reals are cut toward zero: 4.7 gives 4 and -0.5 gives 0.
        QTest::newRow("numbers truncate") << QByteArray("[1, 3.0, 4.7, -0.5]") << QList<qint64>{1, 3, 4, 0};
        // The text "5" is skipped although jsonInt would read numeric text. Skipped elements leave
        // no gap, so 6 moves from index 6 to index 1 and positions in the result do not match the
        // source list.
        QTest::newRow("other elements skipped") << QByteArray("[1, \"5\", null, true, [2], {}, 6]")
                                                << QList<qint64>{1, 6};
        QTest::newRow("text") << QByteArray("\"1,2\"") << QList<qint64>{};
        QTest::newRow("object") << QByteArray("{\"0\": 1}") << QList<qint64>{};
        QTest::newRow("null") << QByteArray("null") << QList<qint64>{};
    }
    void jsonIntList()
    {
        QFETCH(QByteArray, json);
        QFETCH(QList<qint64>, expected);
        QCOMPARE(::jsonIntList(parse(json.constData()), v), expected);
    }

    void jsonMapOrNullOnlyForObjects()
    {
        QCOMPARE(jsonMapOrNull(parse("{\"a\": 1}"), v), std::optional(QJsonObject{{QStringLiteral("a"), 1}}));
        // An empty object is still a value, so the optional is set.
        QCOMPARE(jsonMapOrNull(parse("{}"), v), std::optional(QJsonObject()));
        QVERIFY(!jsonMapOrNull(parse("\"x\""), v));
        QVERIFY(!jsonMapOrNull(parse("[{}]"), v));
        QVERIFY(!jsonMapOrNull(parse("null"), v));
        QVERIFY(!jsonMapOrNull(parse("1"), absent));
    }

    // Null means no reference and gives an unset result. Empty text or an object without an id is
    // still a reference, whose id is empty.
    void jsonRefIdOrNull_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<std::optional<QString>>("expected");
        QTest::newRow("null") << QByteArray("null") << std::optional<QString>();
        QTest::newRow("id text") << QByteArray("\"r1\"") << std::optional<QString>(QStringLiteral("r1"));
        QTest::newRow("object") << QByteArray("{\"_id\": \"r1\", \"name\": \"Chef\"}")
                                << std::optional<QString>(QStringLiteral("r1"));
        QTest::newRow("empty text stays set") << QByteArray("\"\"") << std::optional<QString>(QString());
        QTest::newRow("object without id") << QByteArray("{}") << std::optional<QString>(QString());
    }
    void jsonRefIdOrNull()
    {
        QFETCH(QByteArray, json);
        QFETCH(std::optional<QString>, expected);
        QCOMPARE(::jsonRefIdOrNull(parse(json.constData()), v), expected);
        QVERIFY(!::jsonRefIdOrNull(parse(json.constData()), absent));
    }

    void intValueEntry_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("integer") << QByteArray("4") << qint64(4);
        QTest::newRow("whole real") << QByteArray("4.0") << qint64(4);
        QTest::newRow("real truncates") << QByteArray("4.9") << qint64(4);
        // Numeric text counts as 0 here, where jsonInt would read it as 2.
        QTest::newRow("count as text") << QByteArray("\"2\"") << qint64(0);
        QTest::newRow("null") << QByteArray("null") << qint64(0);
        QTest::newRow("list") << QByteArray("[3]") << qint64(0);
        // Numbers beyond the range are held at the qint64 limits, whereas jsonInt gives its
        // fallback and jsonIntOrNull stays unset for the same input.
        QTest::newRow("huge real held at the top") << QByteArray("1e300") << std::numeric_limits<qint64>::max();
        QTest::newRow("huge negative real held at the bottom")
            << QByteArray("-1e300") << std::numeric_limits<qint64>::min();
    }
    void intValueEntry()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, expected);
        // The key is handed back unchanged next to the converted count, so that the pair can serve
        // as a map entry.
        const auto [key, count] = ::intValueEntry(QStringLiteral("spa"), parse(json.constData()).value(v));
        QCOMPARE(key, QStringLiteral("spa"));
        QCOMPARE(count, expected);
    }

    void intValueMapKeepsEveryKey()
    {
        // The text "2" turns into 0 but "spa" stays in the map, so three keys go in and three come
        // out.
        const QJsonObject counts = QJsonDocument::fromJson(R"({"housekeeping": 4.0, "spa": "2", "laundry": 1})").object();
        const QMap<QString, qint64> expected{{QStringLiteral("housekeeping"), 4}, {QStringLiteral("spa"), 0},
                                             {QStringLiteral("laundry"), 1}};
        QCOMPARE(intValueMap(counts), expected);
        QVERIFY(intValueMap(QJsonObject()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestJson)
#include "tst_json.moc"

/*
 * Reads single fields of decoded JSON and turns loosely typed values into the type the caller
 * wants, with a fallback or an empty optional where that fails. The keyed readers fetch the value
 * and pass it to a few shared converters: jsonTextForm for text, integerFrom and numberFrom for
 * numbers, tryParseDate for dates. Whole numbers are kept apart from reals throughout, because a
 * double cannot hold every qint64 exactly.
 */
#include "core/models/json.h"

#include <QJsonDocument>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

// Positional digits, never an exponent: 0.00005 reads as "0.00005", not "5e-05".
QString realTextForm(double value)
{
    // The shortest form of a whole real has no point, so ".0" is added; an infinity or a NaN gets
    // no such ending.
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(u'.') && std::isfinite(value))
        text += QLatin1String(".0");
    return text;
}

// Takes numbers only: a text such as "7" gives none here, and jsonIntOrNull parses texts before it
// calls this.
std::optional<qint64> integerFrom(const QJsonValue &value)
{
    // Whole numbers skip the double, which would round values beyond 2^53.
    if (jsonIsInteger(value))
        return value.toInteger();
    if (value.isDouble()) {
        const double real = value.toDouble();
        // This is 2^63, one above the largest qint64, which a double cannot hold exactly. Hence
        // the test with >=: converting a real that is out of range is undefined.
        constexpr double limit = 9.2233720368547748e18;
        if (!std::isfinite(real) || real >= limit || real <= -limit)
            return std::nullopt;
        // 2.9 gives 2 and -2.9 gives -2.
        return qint64(std::trunc(real));
    }
    return std::nullopt;
}

std::optional<double> numberFrom(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    // Numbers sent as text count too: "12.50" gives 12.5, while "12,50" fails to parse and gives
    // none.
    if (value.isString()) {
        bool ok = false;
        const double parsed = value.toString().toDouble(&ok);
        if (ok)
            return parsed;
    }
    return std::nullopt;
}

} // namespace

bool jsonIsInteger(const QJsonValue &value)
{
    // isDouble() holds for both kinds of number; only the variant's type tells a stored integer
    // from a real.
    return value.isDouble() && value.toVariant().typeId() != QMetaType::Double;
}

QString jsonTextForm(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        return jsonIsInteger(value) ? QString::number(value.toInteger()) : realTextForm(value.toDouble());
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
        // Lists and objects become compact JSON text rather than an empty one.
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return {};
}

QString jsonString(const QJsonObject &object, QLatin1StringView key, const QString &fallback)
{
    const QJsonValue value = object.value(key);
    // Only absent and null take the fallback: an empty text stays empty and a 0 becomes "0".
    if (value.isNull() || value.isUndefined())
        return fallback;
    return jsonTextForm(value);
}

std::optional<QString> jsonNonEmptyString(const QJsonObject &object, QLatin1StringView key)
{
    // Nothing is trimmed, so a text of blanks counts as not empty.
    const QString text = jsonString(object, key);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

qint64 jsonInt(const QJsonObject &object, QLatin1StringView key, qint64 fallback)
{
    return jsonIntOrNull(object, key).value_or(fallback);
}

std::optional<qint64> jsonIntOrNull(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (value.isString()) {
        bool ok = false;
        // The text must be a whole number within range: "12" gives 12 but "12.5" gives none,
        // although the number 12.5 gives 12.
        const qint64 parsed = value.toString().toLongLong(&ok);
        if (ok)
            return parsed;
        return std::nullopt;
    }
    return integerFrom(value);
}

QList<qint64> jsonIntList(const QJsonObject &object, QLatin1StringView key)
{
    QList<qint64> numbers;
    const QJsonValue value = object.value(key);
    if (!value.isArray())
        return numbers;
    const QJsonArray array = value.toArray();
    for (const QJsonValue &entry : array) {
        // Tests that a number was read, not its value, so a 0 is kept (Sunday in daysOfWeek).
        if (const std::optional<qint64> number = integerFrom(entry))
            numbers.append(*number);
    }
    return numbers;
}

std::optional<QJsonObject> jsonMapOrNull(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (!value.isObject())
        return std::nullopt;
    return value.toObject();
}

double jsonDouble(const QJsonObject &object, QLatin1StringView key)
{
    // A missing number and a real 0 look alike here; jsonNumOrNull keeps them apart.
    return numberFrom(object.value(key)).value_or(0.0);
}

std::optional<double> jsonNumOrNull(const QJsonObject &object, QLatin1StringView key)
{
    return numberFrom(object.value(key));
}

bool jsonBool(const QJsonObject &object, QLatin1StringView key, bool fallback)
{
    const QJsonValue value = object.value(key);
    // The fallback serves null, absent, list and object values only. A text other than exactly
    // "true", such as "True" or "1", is false even when the fallback is true.
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::String:
        return value.toString() == QLatin1String("true");
    case QJsonValue::Double:
        return value.toDouble() != 0.0;
    default:
        return fallback;
    }
}

std::optional<bool> jsonStrictBool(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (!value.isBool())
        return std::nullopt;
    return value.toBool();
}

std::optional<QDateTime> jsonDate(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    // A number is not taken as a timestamp; it gives none.
    if (!value.isString() || value.toString().isEmpty())
        return std::nullopt;
    const std::optional<QDateTime> parsed = tryParseDate(value.toString());
    if (!parsed)
        return std::nullopt;
    return toLocalDateTime(*parsed);
}

QJsonObject jsonMap(const QJsonObject &object, QLatin1StringView key)
{
    return asJsonMap(object.value(key));
}

JsonList jsonMapList(const QJsonObject &object, QLatin1StringView key)
{
    return asJsonMapList(object.value(key));
}

QStringList jsonStringList(const QJsonObject &object, QLatin1StringView key)
{
    QStringList texts;
    const QJsonValue value = object.value(key);
    if (!value.isArray())
        return texts;
    const QJsonArray array = value.toArray();
    texts.reserve(array.size());
    // No entry is skipped, unlike in jsonIntList: a null becomes an empty text, so positions match
    // the sent list.
    for (const QJsonValue &entry : array)
        texts.append(jsonTextForm(entry));
    return texts;
}

QString jsonId(const QJsonObject &object)
{
    return jsonString(object, QLatin1StringView("_id"), jsonString(object, QLatin1StringView("id")));
}

QString jsonRefId(const QJsonValue &value)
{
    // {"_id": "a1", "name": "Bar"} gives "a1", and a bare 7 gives "7".
    if (value.isObject())
        return jsonId(value.toObject());
    if (value.isNull() || value.isUndefined())
        return {};
    return jsonTextForm(value);
}

std::optional<QString> jsonRefName(const QJsonValue &value)
{
    // A bare id carries no name, so the result is none.
    if (!value.isObject())
        return std::nullopt;
    const QJsonValue name = value.toObject().value(QLatin1StringView("name"));
    if (name.isNull() || name.isUndefined())
        return std::nullopt;
    return jsonTextForm(name);
}

std::optional<QString> jsonRefIdOrNull(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    // An object without an id gives an empty text here, not none.
    return jsonRefId(value);
}

std::pair<QString, qint64> intValueEntry(const QString &key, const QJsonValue &value)
{
    if (jsonIsInteger(value))
        return {key, value.toInteger()};
    // NaN has no integer value and would pass both limit tests below, so it is sorted out first.
    // Texts end here as well: "5" counts as 0.
    if (!value.isDouble() || std::isnan(value.toDouble()))
        return {key, 0};
    // A count beyond qint64 is held at its end: converting it unclamped is undefined.
    constexpr double limit = 9.2233720368547748e18;
    const double real = std::trunc(value.toDouble());
    // 1e19, for example, gives the largest qint64.
    if (real >= limit)
        return {key, std::numeric_limits<qint64>::max()};
    if (real <= -limit)
        return {key, std::numeric_limits<qint64>::min()};
    return {key, qint64(real)};
}

QMap<QString, qint64> intValueMap(const QJsonObject &object)
{
    QMap<QString, qint64> counts;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const auto [key, count] = intValueEntry(it.key(), it.value());
        counts.insert(key, count);
    }
    return counts;
}

QJsonObject asJsonMap(const QJsonValue &value)
{
    return value.isObject() ? value.toObject() : QJsonObject();
}

JsonList asJsonMapList(const QJsonValue &value)
{
    JsonList objects;
    if (!value.isArray())
        return objects;
    const QJsonArray array = value.toArray();
    // Entries that are no objects are dropped, so an index here may differ from the one in the
    // sent list.
    for (const QJsonValue &entry : array) {
        if (entry.isObject())
            objects.append(entry.toObject());
    }
    return objects;
}

std::optional<QDateTime> tryParseDate(const QString &text)
{
    // Qt's ISO reader wants "T" between date and time, at most milliseconds and no
    // lower-case "z"; the backend may send a blank, microseconds or "z".
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\s*(\d{4}-\d{2}-\d{2})(?:[Tt ](\d{2}:\d{2}(?::\d{2})?)(?:[.,](\d+))?)?\s*([Zz]|[+-]\d{2}(?::?\d{2})?)?\s*$)"));
    // Groups: 1 the date, 2 the clock, 3 the fraction's digits, 4 the zone. The pattern is
    // anchored at both ends, so extra text makes the whole date fail.
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;

    // The pattern checks digits only; a day such as 2025-02-30 is turned down here.
    const QDate date = QDate::fromString(match.captured(1), Qt::ISODate);
    if (!date.isValid())
        return std::nullopt;
    QTime time(0, 0);
    if (match.hasCaptured(2)) {
        const QString clock = match.captured(2);
        // Five characters can only be "HH:mm", as the pattern allows no other short form.
        time = QTime::fromString(clock, clock.size() == 5 ? QStringLiteral("HH:mm") : QStringLiteral("HH:mm:ss"));
        if (!time.isValid())
            return std::nullopt;
        // The fraction is padded or cut to three digits: "5" gives 500 ms and "123456" gives 123
        // ms. Cutting instead of rounding keeps the time within its second.
        if (match.hasCaptured(3))
            time = time.addMSecs(match.captured(3).left(3).leftJustified(3, u'0').toInt());
    }

    const QString zone = match.captured(4);
    if (zone.isEmpty())
        return QDateTime(date, time, Qt::LocalTime);
    if (zone.compare(QLatin1String("z"), Qt::CaseInsensitive) == 0)
        return QDateTime(date, time, Qt::UTC);

    const int sign = zone.startsWith(u'-') ? -1 : 1;
    // "+05:30", "+0530" and "+05" all reduce to plain digits: "0530" gives 5 h 30 min, an offset
    // of 19800 seconds, and "-05" gives -18000.
    const QString digits = zone.mid(1).remove(u':');
    const int hours = digits.left(2).toInt();
    const int minutes = digits.size() > 2 ? digits.mid(2, 2).toInt() : 0;
    if (hours > 23 || minutes > 59)
        return std::nullopt;
    return QDateTime(date, time, Qt::OffsetFromUTC, sign * (hours * 3600 + minutes * 60));
}

QDateTime toLocalDateTime(const QDateTime &value)
{
    return value.timeSpec() == Qt::LocalTime ? value : value.toLocalTime();
}

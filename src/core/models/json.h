#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QStringList>

#include <optional>

// Tolerant readers of decoded backend answers. The backend is loose about kinds (ids as
// numbers, prices as text, references as ids or whole objects), so records never read a
// field directly: each reader gives a documented default for an absent, null or mistyped
// value and never throws. An absent key reads exactly like a null one.

using JsonList = QList<QJsonObject>;

// The text form of a value: texts unchanged, integers in decimal, reals in their shortest
// form with at least one decimal ("2.5", "101.0"), booleans as "true"/"false".
QString jsonTextForm(const QJsonValue &value);
// Whether a decoded number came as a whole number rather than a real.
bool jsonIsInteger(const QJsonValue &value);

QString jsonString(const QJsonObject &object, QLatin1StringView key, const QString &fallback = {});
std::optional<QString> jsonNonEmptyString(const QJsonObject &object, QLatin1StringView key);
qint64 jsonInt(const QJsonObject &object, QLatin1StringView key, qint64 fallback = 0);
double jsonDouble(const QJsonObject &object, QLatin1StringView key);
std::optional<double> jsonNumOrNull(const QJsonObject &object, QLatin1StringView key);
bool jsonBool(const QJsonObject &object, QLatin1StringView key, bool fallback = false);
// A flag left unset unless the backend sent a genuine boolean (no coercion).
std::optional<bool> jsonStrictBool(const QJsonObject &object, QLatin1StringView key);
std::optional<QDateTime> jsonDate(const QJsonObject &object, QLatin1StringView key);
QJsonObject jsonMap(const QJsonObject &object, QLatin1StringView key);
JsonList jsonMapList(const QJsonObject &object, QLatin1StringView key);
QStringList jsonStringList(const QJsonObject &object, QLatin1StringView key);
// The rule of jsonInt, but none where jsonInt would give its fallback.
std::optional<qint64> jsonIntOrNull(const QJsonObject &object, QLatin1StringView key);
// The number elements of a list, each truncated toward zero; other elements are skipped and
// a value that is no list gives an empty list.
QList<qint64> jsonIntList(const QJsonObject &object, QLatin1StringView key);
// The object held by the key, or none when the value is anything else (absent included).
std::optional<QJsonObject> jsonMapOrNull(const QJsonObject &object, QLatin1StringView key);

// "_id" wins whenever it is not null, then "id", then the empty text.
QString jsonId(const QJsonObject &object);
// A reference that may hold an id or the referenced object.
QString jsonRefId(const QJsonValue &value);
std::optional<QString> jsonRefName(const QJsonValue &value);
// jsonRefId of the key, but none when the key is absent or null.
std::optional<QString> jsonRefIdOrNull(const QJsonObject &object, QLatin1StringView key);

// A count entry of a decoded object: the value's integer part when it is a number (held within
// qint64), else 0.
std::pair<QString, qint64> intValueEntry(const QString &key, const QJsonValue &value);
// Every entry of the object through intValueEntry.
QMap<QString, qint64> intValueMap(const QJsonObject &object);

QJsonObject asJsonMap(const QJsonValue &value);
JsonList asJsonMapList(const QJsonValue &value);

// An ISO-8601 date or date-time: local unless the text carries "Z" or an offset, in which
// case the result is in UTC (or that offset). None when the text is no such date.
std::optional<QDateTime> tryParseDate(const QString &text);
QDateTime toLocalDateTime(const QDateTime &value);

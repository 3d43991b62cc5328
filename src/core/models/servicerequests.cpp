/*
 * Turns the JSON of guest service requests into ServiceRequest values and maps their statuses to
 * and from wire text. The status functions share one table, which keeps wire text, label and debug
 * name together. copyWith leaves the original untouched, so a caller can still hold the old state
 * while a change is on its way to the backend.
 */
#include "core/models/servicerequests.h"

#include "core/models/json.h"
#include "core/models/statustable.h"

namespace {

// The texts of a row are not interchangeable: inProgress travels as "in_progress", is shown as "In
// progress" and prints as "inProgress".
constexpr std::array<StatusRow<RequestStatus>, 5> rows{{
    {RequestStatus::newRequest, "new", "New", "newRequest"},
    {RequestStatus::acknowledged, "acknowledged", "Acknowledged", "acknowledged"},
    {RequestStatus::inProgress, "in_progress", "In progress", "inProgress"},
    {RequestStatus::done, "done", "Done", "done"},
    {RequestStatus::cancelled, "cancelled", "Cancelled", "cancelled"},
}};

} // namespace

QString requestStatusWireValue(RequestStatus status)
{
    return QString::fromLatin1(statusRow(rows, status).wire);
}

QString requestStatusLabel(RequestStatus status)
{
    return QString::fromLatin1(statusRow(rows, status).label);
}

RequestStatus requestStatusFromWire(const QString &wire)
{
    // A near miss is not corrected: "in-progress" with a hyphen becomes newRequest.
    return statusFromWire(rows, wire);
}

QDebug operator<<(QDebug debug, RequestStatus status)
{
    return debugStatus(debug, rows, "RequestStatus", status);
}

ServiceRequest ServiceRequest::fromJson(const QJsonObject &object, const QDateTime &now)
{
    // Category and source stay plain texts, so values beyond the defaults pass through as sent.
    // The status alone is mapped to an enum, with "new" for an absent key.
    return {
        .id = jsonId(object),
        .roomLabel = jsonString(object, QLatin1StringView("roomLabel")),
        .roomAccessCode = jsonString(object, QLatin1StringView("roomAccessCode")),
        .stay = jsonNonEmptyString(object, QLatin1StringView("stay")),
        .guestName = jsonNonEmptyString(object, QLatin1StringView("guestName")),
        .category = jsonString(object, QLatin1StringView("category"), QStringLiteral("frontdesk")),
        .serviceName = jsonString(object, QLatin1StringView("serviceName")),
        .note = jsonNonEmptyString(object, QLatin1StringView("note")),
        .serviceNameTranslated = jsonNonEmptyString(object, QLatin1StringView("serviceNameTranslated")),
        .noteTranslated = jsonNonEmptyString(object, QLatin1StringView("noteTranslated")),
        .guestLanguage = jsonNonEmptyString(object, QLatin1StringView("guestLanguage")),
        .status = requestStatusFromWire(jsonString(object, QLatin1StringView("status"), QStringLiteral("new"))),
        .source = jsonString(object, QLatin1StringView("source"), QStringLiteral("guest_form")),
        .guestActionPending = jsonNonEmptyString(object, QLatin1StringView("guestActionPending")),
        .createdAt = jsonDate(object, QLatin1StringView("createdAt")).value_or(now),
        .updatedAt = jsonDate(object, QLatin1StringView("updatedAt")),
    };
}

ServiceRequest ServiceRequest::copyWith(std::optional<RequestStatus> newStatus, const QDateTime &now) const
{
    ServiceRequest copy = *this;
    copy.status = newStatus.value_or(status);
    // The guest's pending change is dropped whether or not a new status is given, so a copy
    // without one still counts as acknowledged.
    copy.guestActionPending.reset();
    copy.updatedAt = now;
    return copy;
}

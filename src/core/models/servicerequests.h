#pragma once

#include <QDateTime>
#include <QDebug>
#include <QJsonObject>
#include <QString>

#include <array>
#include <optional>

// The statuses of a guest service request, in the order buttons and filters show them.
enum class RequestStatus { newRequest, acknowledged, inProgress, done, cancelled };

inline constexpr std::array<RequestStatus, 5> requestStatuses{RequestStatus::newRequest, RequestStatus::acknowledged,
                                                              RequestStatus::inProgress, RequestStatus::done,
                                                              RequestStatus::cancelled};

QString requestStatusWireValue(RequestStatus status);
QString requestStatusLabel(RequestStatus status);
// Exact, case-sensitive match of the wire value; anything else is a new request.
RequestStatus requestStatusFromWire(const QString &wire);
// Prints "RequestStatus." and the value's name.
QDebug operator<<(QDebug debug, RequestStatus status);

// A guest service request as the backend sends it.
struct ServiceRequest
{
    QString id;
    QString roomLabel;
    QString roomAccessCode;
    std::optional<QString> stay; // id of the stay the request belongs to
    std::optional<QString> guestName;
    // The main service's key: housekeeping, maintenance, frontdesk, concierge or the hotel's own.
    QString category = QStringLiteral("frontdesk");
    QString serviceName;
    std::optional<QString> note;
    std::optional<QString> serviceNameTranslated;
    std::optional<QString> noteTranslated;
    std::optional<QString> guestLanguage;
    RequestStatus status = RequestStatus::newRequest;
    QString source = QStringLiteral("guest_form"); // "ai_concierge" through the AI concierge
    std::optional<QString> guestActionPending; // "cancelled" when the guest cancelled
    QDateTime createdAt;
    std::optional<QDateTime> updatedAt;

    // `now` stands in for a missing creation time.
    static ServiceRequest fromJson(const QJsonObject &object, const QDateTime &now = QDateTime::currentDateTime());

    // The local copy of an optimistic change: the given status (the old one when none),
    // no pending guest change, and updatedAt set to `now`.
    ServiceRequest copyWith(std::optional<RequestStatus> newStatus, const QDateTime &now) const;
};

/*
 * Turns a status choice or an acknowledgement on a request into a named change for the base class
 * to run, with a question first when the target is cancelled, and maps categories to permission
 * keys and requests to the name shown.
 */
#include "features/requests/requestactions.h"

#include "core/live/livefeedcontroller.h"
#include "ui/livelist/confirmer.h"

RequestActions::RequestActions(LiveFeedController &feed, Confirmer &confirmer, QWidget *page)
    : LiveChangeRunner(QStringLiteral("Could not update request: "), feed, confirmer, page)
    , m_feed(feed)
{
}

void RequestActions::changeStatus(const ServiceRequest &request, RequestStatus target)
{
    // Holds the feed pointer and a copy of the id, not the request, because it may run only after
    // the question is answered, when the caller's reference may be gone.
    auto change = [feed = &m_feed, id = request.id, target] { return feed->setRequestStatus(id, target); };
    if (target != RequestStatus::cancelled) {
        run(request.id, requestStatusWireValue(target), change);
        return;
    }
    confirmThenRun(request.id, requestStatusWireValue(target),
                   {QStringLiteral("Cancel this request?"),
                    QStringLiteral("Room ") + request.roomLabel + QStringLiteral(" · ") + shownServiceName(request),
                    QStringLiteral("Cancel request"), true},
                   change);
}

void RequestActions::acknowledge(const QString &requestId)
{
    run(requestId, QStringLiteral("acknowledge"),
        [feed = &m_feed, requestId] { return feed->acknowledgeRequest(requestId); });
}

QString requestPermissionKey(const QString &category)
{
    static const QStringList known{QStringLiteral("housekeeping"), QStringLiteral("maintenance"),
                                   QStringLiteral("frontdesk"), QStringLiteral("concierge")};
    // A known category becomes its own key, so maintenance gives requests.maintenance, while one
    // such as spa gives requests.frontdesk.
    return QStringLiteral("requests.") + (known.contains(category) ? category : QStringLiteral("frontdesk"));
}

QString shownServiceName(const ServiceRequest &request)
{
    // Only a missing translation falls back to the original; an empty one would be shown as it is.
    return request.serviceNameTranslated.value_or(request.serviceName);
}

#pragma once

#include "core/models/servicerequests.h"
#include "ui/livelist/livechangerunner.h"

class LiveFeedController;

// The changes a service request card offers, owned by the page so that they outlive the card.
class RequestActions : public LiveChangeRunner
{
    Q_OBJECT
public:
    RequestActions(LiveFeedController &feed, Confirmer &confirmer, QWidget *page);

    // Cancelling asks first; a failure shows "Could not update request: " and its message.
    void changeStatus(const ServiceRequest &request, RequestStatus target);
    void acknowledge(const QString &requestId);

private:
    LiveFeedController &m_feed;
};

// The permission that lets staff manage requests of a category; unknown categories belong
// to the front desk.
QString requestPermissionKey(const QString &category);
// The translated service name when there is one.
QString shownServiceName(const ServiceRequest &request);

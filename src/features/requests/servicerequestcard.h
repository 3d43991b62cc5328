#pragma once

#include "core/live/livefeedstate.h"
#include "core/session/authstate.h"
#include "core/state.h"
#include "ui/sectioncard.h"

class AppButton;
class GuestActionBanner;
class RequestActions;

// One service request: room, status, category, channel, when and who, the service and the
// guest's note, a banner when the guest cancelled and, for staff who hold the permission of
// the request's category, one button per status. The card watches that one permission bit
// itself; a new record gets a new card.
class ServiceRequestCard : public SectionCard
{
    Q_OBJECT
public:
    ServiceRequestCard(RequestPtr request, const State<AuthState> &auth, RequestActions &actions,
                       QWidget *parent = nullptr);

    const RequestPtr &request() const { return m_request; }
    bool canManage() const { return m_canManage; }
    GuestActionBanner *banner() const { return m_banner; }
    // In the order of the statuses; hidden without the permission.
    QList<AppButton *> statusButtons() const { return m_statusButtons; }
    QWidget *statusRow() const { return m_statusRow; }

private:
    QWidget *buildHeader();
    QWidget *buildServiceBox();
    QWidget *buildStatusRow(RequestActions &actions);
    void applyCanManage(bool canManage);

    RequestPtr m_request;
    bool m_canManage = false;
    GuestActionBanner *m_banner = nullptr;
    QWidget *m_statusRow = nullptr;
    QList<AppButton *> m_statusButtons;
};

#pragma once

#include "core/models/services.h"
#include "features/services/servicesparts.h"

class BadgeChip;
class ClampedLabel;
class IconActionButton;
class AppSwitch;

// One service under a main service: its name (muted and struck through while off), its own
// hours when it has any, "Closed now", and hours, switch, rename and delete.
class ServiceRow : public RoundedOutline
{
    Q_OBJECT
public:
    explicit ServiceRow(const ServiceType &service, QWidget *parent = nullptr);

    const ServiceType &service() const { return m_service; }
    ClampedLabel *nameLabel() const { return m_name; }
    // Null when the service has no hours of its own.
    ClampedLabel *hoursLabel() const { return m_hours; }
    BadgeChip *closedChip() const { return m_closed; }
    AppSwitch *activeSwitch() const { return m_switch; }
    IconActionButton *hoursButton() const { return m_hoursButton; }
    IconActionButton *renameButton() const { return m_rename; }
    IconActionButton *deleteButton() const { return m_delete; }

Q_SIGNALS:
    void hoursRequested();
    void activeSwitched(bool wanted);
    void renameRequested();
    void deleteRequested();

private:
    ServiceType m_service;
    ClampedLabel *m_name;
    ClampedLabel *m_hours = nullptr;
    BadgeChip *m_closed;
    AppSwitch *m_switch;
    IconActionButton *m_hoursButton;
    IconActionButton *m_rename;
    IconActionButton *m_delete;
};

#pragma once

#include "core/models/services.h"
#include "ui/sectioncard.h"

#include <QList>

#include <optional>

class AppContext;
class BadgeChip;
class ClampedLabel;
class HoursChip;
class IconActionButton;
class MainServiceDragHandle;
class QLabel;
class QVBoxLayout;
class ServiceCardImageEditor;
class ServiceRow;
class AppSwitch;

// One main service of the catalogue and its services: switch all on or off, its hours, its
// card image, delete it, and per service hours, switch, rename and delete. Every change goes
// to the backend and ends with the catalogue read again; the card never edits the list.
class MainServiceCard : public SectionCard
{
    Q_OBJECT
public:
    // services: those of key, in card order (empty for a main service created on the page).
    MainServiceCard(AppContext &context, const QString &key, const QList<ServiceType> &services,
                    QWidget *parent = nullptr);

    // A new list: the card shows it, keeping a card image the user is still typing.
    void setServices(const QList<ServiceType> &services);

    const QString &key() const { return m_key; }
    QString label() const;
    const QList<ServiceType> &services() const { return m_services; }

    void setMainServiceActive(bool value);
    // The hours of service, or of the main service when none.
    void editHours(const std::optional<ServiceType> &service);
    void saveCardImage();
    void deleteMainService();
    void deleteService(const ServiceType &service);
    void renameService(const ServiceType &service);
    void setServiceActive(const ServiceType &service, bool value);

    MainServiceDragHandle *dragHandle() const { return m_handle; }
    BadgeChip *countChip() const { return m_count; }
    QLabel *onOffLabel() const { return m_onOff; }
    AppSwitch *mainSwitch() const { return m_switch; }
    IconActionButton *hoursButton() const { return m_hoursButton; }
    IconActionButton *deleteButton() const { return m_delete; }
    HoursChip *hoursChip() const { return m_hoursChip; }
    ServiceCardImageEditor *imageEditor() const { return m_image; }
    QList<ServiceRow *> rows() const { return m_rows; }
    QLabel *emptyText() const { return m_empty; }

Q_SIGNALS:
    // The user confirmed deleting the main service.
    void removed();

private:
    void showServices();

    AppContext &m_context;
    QString m_key;
    QList<ServiceType> m_services;
    MainServiceDragHandle *m_handle;
    ClampedLabel *m_label;
    BadgeChip *m_count;
    QLabel *m_onOff;
    AppSwitch *m_switch;
    IconActionButton *m_hoursButton;
    IconActionButton *m_delete;
    HoursChip *m_hoursChip;
    ServiceCardImageEditor *m_image;
    QWidget *m_rowsBox;
    QVBoxLayout *m_rowsLayout;
    QList<ServiceRow *> m_rows;
    QLabel *m_empty;
};

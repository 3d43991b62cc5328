#pragma once

#include "features/rooms/roomqrpageservices.h"
#include "ui/sectioncard.h"

#include <QCoroTask>

class AppButton;
class QLineEdit;
class QrWarningLine;

// "Bulk Room QRs": a numbered range of room QRs (at most 500) created in one request as one
// batch, refused while a number of the range already has an active QR.
class BulkRoomQrCard : public SectionCard
{
    Q_OBJECT
public:
    explicit BulkRoomQrCard(RoomQrPageServices services, QWidget *parent = nullptr);

    // Creates the typed range; the list is read again on success.
    QCoro::Task<> createRoomQrBatch();
    bool isCreating() const { return m_creating; }

    QLineEdit *prefixField() const { return m_prefix; }
    QLineEdit *startField() const { return m_start; }
    QLineEdit *countField() const { return m_count; }
    QrWarningLine *conflictWarning() const { return m_warning; }
    AppButton *createButton() const { return m_create; }

private:
    void refresh();
    void setCreating(bool creating);

    RoomQrPageServices m_services;
    QLineEdit *m_prefix;
    QLineEdit *m_start;
    QLineEdit *m_count;
    QrWarningLine *m_warning;
    AppButton *m_create;
    bool m_creating = false;
};

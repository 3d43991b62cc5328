#pragma once

#include "features/rooms/roomqrpageservices.h"
#include "ui/sectioncard.h"

#include <QCoroTask>

class AppButton;
class CurrentQrPreview;
class QLabel;
class QLineEdit;
class QrWarningLine;

// "Create Room QR": the room QR of one room, refused while the number already has an active
// QR, with the preview of the QR that exists for the number typed.
class CreateRoomQrCard : public SectionCard
{
    Q_OBJECT
public:
    CreateRoomQrCard(RoomQrPageServices services, QWidget *page, QWidget *parent = nullptr);

    // Creates the room QR of the number typed; the list is read again on success.
    QCoro::Task<> createRoomQr();
    bool isCreating() const { return m_creating; }

    QLineEdit *numberField() const { return m_number; }
    QrWarningLine *duplicateWarning() const { return m_warning; }
    AppButton *createButton() const { return m_create; }
    QLabel *hint() const { return m_hint; }
    CurrentQrPreview *preview() const { return m_preview; }

Q_SIGNALS:
    // The room number used (the field trimmed, "1" when empty) after every keystroke.
    void roomNumberChanged(const QString &number);

private:
    void refresh();
    void setCreating(bool creating);

    RoomQrPageServices m_services;
    QLineEdit *m_number;
    QrWarningLine *m_warning;
    AppButton *m_create;
    QLabel *m_hint;
    CurrentQrPreview *m_preview;
    bool m_creating = false;
};

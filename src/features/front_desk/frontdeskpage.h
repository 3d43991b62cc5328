#pragma once

#include "features/front_desk/frontdeskservices.h"
#include "ui/pagescaffold.h"

#include <QCoroTask>

class CheckInForm;
class CurrentStaysList;
class PastStaysPanel;
class RoomQrControlList;

// "Front Desk / PMS": check guests in and out and switch the modes of the rooms' QR codes.
class FrontDeskPage : public PageScaffold
{
    Q_OBJECT
public:
    explicit FrontDeskPage(FrontDeskServices services, QWidget *parent = nullptr);

    // Pull-to-refresh: reads the stays and the rooms again and ends once the stays have been
    // read (a failure ends it quietly; the sections show their own).
    QCoro::Task<> refresh();

    CheckInForm *checkInForm() const { return m_checkIn; }
    RoomQrControlList *roomQrList() const { return m_rooms; }
    CurrentStaysList *currentStays() const { return m_current; }
    PastStaysPanel *pastStays() const { return m_past; }

private:
    FrontDeskServices m_services;
    CheckInForm *m_checkIn;
    RoomQrControlList *m_rooms;
    CurrentStaysList *m_current;
    PastStaysPanel *m_past;
};

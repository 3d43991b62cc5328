#pragma once

#include "features/rooms/borderedbox.h"

class QLineEdit;
class UrlLauncher;

// Puts a room's guest link on the clipboard and says "Link copied!".
void copyGuestLink(const QString &link);
// Opens a room's guest link in the browser. Whether it opened is not reported.
void openGuestLink(UrlLauncher &launcher, const QString &link);

// A room's guest link as selectable text in a light, bordered, rounded box.
class GuestLinkField : public BorderedBox
{
    Q_OBJECT
public:
    explicit GuestLinkField(const QString &link = {}, QWidget *parent = nullptr);

    void setLink(const QString &link);
    QString link() const;

private:
    QLineEdit *m_text;
};

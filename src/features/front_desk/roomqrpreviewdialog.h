#pragma once

#include "core/models/roomqr.h"

#include <QWidget>

class ModalOverlay;
class LinkTextView;
class QrCodeView;

// A room's guest QR code with its link, to check against the printed card.
class RoomQrPreviewDialog : public QWidget
{
    Q_OBJECT
public:
    RoomQrPreviewDialog(const RoomQr &room, const QString &guestLink, const QString &logo, QWidget *parent = nullptr);

    QrCodeView *codeView() const { return m_code; }
    LinkTextView *linkText() const { return m_link; }

private:
    QrCodeView *m_code;
    LinkTextView *m_link;
};

// Opens the preview as a dialog at most 320 wide that a tap outside closes.
ModalOverlay *showRoomQrPreview(QWidget *context, const RoomQr &room, const QString &guestLink, const QString &logo);

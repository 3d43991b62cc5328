/*
 * Builds the preview of a room's guest QR: a title with the room key, the code, its link as text
 * and a hint to compare it with the print. The code and the text are made from the same guestLink,
 * so they cannot differ. showRoomQrPreview wraps this content in a modal overlay.
 */
#include "features/front_desk/roomqrpreviewdialog.h"

#include "ui/theme.h"
#include "core/rooms/roomqrs.h"
#include "ui/linktextview.h"
#include "ui/modaloverlay.h"
#include "ui/qrcodeview.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel *centredLabel(const QString &text, TextStyle style)
{
    auto *label = new QLabel(text);
    // The title contains the room key, which is data and must not be read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    applyTextStyle(label, style);
    return label;
}

} // namespace

RoomQrPreviewDialog::RoomQrPreviewDialog(const RoomQr &room, const QString &guestLink, const QString &logo,
                                         QWidget *parent)
    : QWidget(parent)
    , m_code(new QrCodeView(guestLink, 220, logo, AppColor::brand))
    , m_link(new LinkTextView(guestLink, 11, 2))
{
    auto *layout = new QVBoxLayout(this);
    // The dialog panel pads it 24 on each side.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(centredLabel(QStringLiteral("Room ") + roomKey(room) + QStringLiteral(" — guest QR"),
                                   TextStyle::titleMedium));
    layout->addSpacing(16);
    // Matches the 220 given to QrCodeView. It fits the narrow dialog: 320 less 24 of padding on
    // each side leaves 272.
    m_code->setFixedSize(220, 220);
    layout->addWidget(m_code, 0, Qt::AlignHCenter);
    layout->addSpacing(12);
    layout->addWidget(m_link);
    layout->addSpacing(8);
    layout->addWidget(centredLabel(
        QStringLiteral("Scan to open this room's guest experience — verify it matches the printed QR."),
        TextStyle::bodySmall));
}

ModalOverlay *showRoomQrPreview(QWidget *context, const RoomQr &room, const QString &guestLink, const QString &logo)
{
    auto *content = new RoomQrPreviewDialog(room, guestLink, logo);
    return new ModalOverlay(context, content, ModalOverlay::Form::dialog, 320, 760);
}

/*
 * Shows the QR of one room number beside its link and buttons, or an icon with a request to create
 * the room. The constructor builds both looks once, and showRoom() switches between them, so a
 * caller calls it again whenever the number, room, link or logo changes. The buttons do no work
 * themselves: they pass the room and link last shown to the callbacks in m_actions. resizeEvent()
 * separately turns the layout from a row to a column when the widget gets narrow.
 */
#include "features/rooms/currentqrpreview.h"

#include "features/rooms/borderedbox.h"
#include "features/rooms/guestlink.h"
#include "features/rooms/roomsicons.h"
#include "ui/appbutton.h"
#include "ui/flowlayout.h"
#include "ui/icons.h"
#include "ui/qrcodeview.h"
#include "ui/textlabel.h"
#include "ui/theme.h"

#include <QBoxLayout>
#include <QLabel>
#include <QStackedLayout>

namespace {

// The box is larger than the code so that a margin stays around it: (180 - 152) / 2 = 14 pixels on
// each side.
constexpr int boxSide = 180;
constexpr int codeSide = 152;

// A stacked layout stretches its page over the whole box. The holder takes that stretch, so the
// widget inside keeps its own size in the middle.
QWidget *centred(QWidget *widget)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(widget, 0, Qt::AlignCenter);
    return holder;
}

} // namespace

CurrentQrPreview::CurrentQrPreview(Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_picture(new BorderedBox(AppColor::surface, 16))
    , m_pictures(new QStackedLayout(m_picture))
    , m_code(new QrCodeView(QString(), codeSide))
    , m_status(plainTextLabel(QString(), appFont(14), AppColor::text))
    , m_link(new GuestLinkField)
    , m_linkBlock(new QWidget)
    , m_download(new AppButton(QStringLiteral("Download QR"), AppButtonVariant::primary, AppButtonSize::h40))
    , m_copy(new AppButton(QStringLiteral("Copy Link"), AppButtonVariant::secondaryGray, AppButtonSize::h40))
    , m_open(new AppButton(QStringLiteral("Open Target"), AppButtonVariant::secondaryGray, AppButtonSize::h40))
    , m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this))
{
    m_code->setFixedSize(codeSide, codeSide);
    m_picture->setFixedSize(boxSide, boxSide);
    m_pictures->addWidget(centred(m_code));
    auto *icon = new QLabel;
    icon->setPixmap(iconPixmap(RoomsIcons::qrCode, 64, AppColor::mutedText, devicePixelRatioF()));
    m_pictures->addWidget(centred(icon));

    auto *texts = new QWidget;
    auto *textLayout = new QVBoxLayout(texts);
    textLayout->setContentsMargins(0, 0, 0, 0);
    textLayout->setSpacing(0);
    textLayout->addWidget(plainTextLabel(QStringLiteral("Current QR Preview"), appFont(18, 600), AppColor::text));
    textLayout->addSpacing(4);
    textLayout->addWidget(m_status);
    textLayout->addSpacing(12);
    auto *linkLayout = new QVBoxLayout(m_linkBlock);
    linkLayout->setContentsMargins(0, 0, 0, 12);
    linkLayout->addWidget(m_link);
    textLayout->addWidget(m_linkBlock);
    auto *buttons = new QWidget;
    auto *flow = new FlowLayout(buttons, 8);
    flow->addWidget(m_download);
    flow->addWidget(m_copy);
    flow->addWidget(m_open);
    textLayout->addWidget(buttons);

    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(16);
    m_layout->addWidget(m_picture, 0, Qt::AlignCenter);
    m_layout->addWidget(texts, 1, Qt::AlignVCenter);
    // Starts on the placeholder, so the texts and buttons are consistent before the first real
    // call.
    showRoom(QStringLiteral("1"), std::nullopt, std::nullopt, std::nullopt);
}

void CurrentQrPreview::showRoom(const QString &roomNumber, const std::optional<RoomQr> &room,
                            const std::optional<QString> &link, const std::optional<QString> &logo)
{
    // A room without a link counts as not ready, because the code, the link field and all three
    // buttons need the link.
    const bool ready = room && link;
    if (ready) {
        m_code->setData(*link);
        m_code->setLogo(logo.value_or(QString()));
        m_link->setLink(*link);
    }
    // The indexes follow the order of addWidget() in the constructor: 0 is the code, 1 the icon.
    // The code and link field keep their previous content while hidden.
    m_pictures->setCurrentIndex(ready ? 0 : 1);
    m_linkBlock->setVisible(ready);
    m_status->setText(ready ? QStringLiteral("Room ") + roomNumber + QStringLiteral(" is ready for ordering.")
                            : QStringLiteral("Create Room ") + roomNumber + QStringLiteral(" to get its QR."));
    // The old actions hold copies of the room shown before; left in place, the buttons would still
    // act on that room.
    if (!ready) {
        m_download->clearAction();
        m_copy->clearAction();
        m_open->clearAction();
        return;
    }
    // Room and link are captured by value, since the references passed in may be gone by the time
    // of a click.
    m_download->setTaskAction([this, room = *room, link = *link] { return m_actions.download(room, link); });
    m_copy->setAction([this, link = *link] { m_actions.copy(link); });
    m_open->setAction([this, link = *link] { m_actions.open(link); });
}

void CurrentQrPreview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool sideBySide = width() >= sideBySideWidth;
    // m_sideBySide is empty until the first resize, so that one always sets the direction. Later
    // ones act only on crossing the limit: 480 is still a row, 479 a column.
    if (m_sideBySide == sideBySide)
        return;
    m_sideBySide = sideBySide;
    m_layout->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_layout->setAlignment(m_picture, sideBySide ? Qt::AlignVCenter : Qt::AlignHCenter);
}

/*
 * Shows one room as a rounded card and passes a newly chosen mode to the callback it was built
 * with. The constructor lays out widgets with empty texts; showRoom then copies a room into m_room
 * and fills them in. The button and mode handlers read m_room when they run, so they act on the
 * room that was filled in last. The card does not change the mode itself: it goes back to the mode
 * in m_room until showRoom brings another. A resize switches it between one row and a stacked
 * column.
 */
#include "features/front_desk/roomqrcontrolcard.h"

#include "ui/theme.h"
#include "core/rooms/roomqrs.h"
#include "features/front_desk/roomqrpreviewdialog.h"
#include "ui/appbutton.h"
#include "ui/flowlayout.h"
#include "ui/segmentedchoice.h"
#include "ui/toast.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int padding = 12;
constexpr int rowWidth = 460;
const QColor liveGreen(0x05, 0x96, 0x69);

QLabel *plainLabel(const QString &text, const QFont &font, const QColor &color)
{
    auto *label = new QLabel(text);
    // Room names and codes are data, so characters such as "<" must show as they are and not be
    // read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    // Through a style sheet: inside the list view, the list's text colour would win over a palette.
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    return label;
}

// Keeps the order of modes(), so "auto" becomes "Auto" at index 0; the handler of the mode control
// turns a segment's index back into a mode by that order.
QStringList modeLabels()
{
    QStringList labels;
    for (const QString &mode : RoomQrControlCard::modes())
        labels.append(mode.left(1).toUpper() + mode.mid(1));
    return labels;
}

// Only rooms in the mode "auto" say whether a guest is in.
QString occupancyNote(const RoomQrControlCard::Room &room)
{
    if (room.qr.qrActive != u"auto")
        return {};
    return room.occupied ? QStringLiteral(" · guest checked in") : QStringLiteral(" · no guest");
}

AppButton *linkButton(const QString &label, std::function<void()> action)
{
    auto *button = new AppButton(label, AppButtonVariant::secondaryGray, AppButtonSize::h32);
    QFont font = button->font();
    font.setPixelSize(11);
    button->setFont(font);
    button->setAction(std::move(action));
    return button;
}

} // namespace

const QStringList &RoomQrControlCard::modes()
{
    static const QStringList list{QStringLiteral("auto"), QStringLiteral("on"), QStringLiteral("off")};
    return list;
}

QString RoomQrControlCard::statusText(const Room &room)
{
    // Same wording as the rich text in showRoom, without its markup; a change to one belongs in
    // the other.
    return QStringLiteral("QR is ") + (room.live ? QStringLiteral("ACTIVE") : QStringLiteral("inactive"))
           + occupancyNote(room);
}

QString RoomQrControlCard::shownCode(const QString &accessCode)
{
    // The result never exceeds 17 characters: a code of 18 becomes 16 plus the ellipsis, while one
    // of 17 stays whole because cutting it would save no space.
    return accessCode.size() > 17 ? accessCode.left(16) + u'…' : accessCode;
}

RoomQrControlCard::RoomQrControlCard(OnModeChosen onModeChosen, QWidget *parent)
    : QWidget(parent)
    , m_onModeChosen(std::move(onModeChosen))
    , m_label(plainLabel(QString(), appFont(14, 500), AppColor::text))
    , m_key(plainLabel(QString(), appFont(12), AppColor::mutedText))
    , m_status(new QLabel)
    , m_code(plainLabel(QString(), QFont(), AppColor::text))
    , m_mode(new SegmentedChoice(modeLabels(), 0))
    , m_preview(linkButton(QStringLiteral("Preview QR"), [this] {
        // The link must be set here: showRoom hides the button for a room without one. A missing
        // logo is passed on as an empty string.
        showRoomQrPreview(this, m_room.qr, *m_room.guestLink, m_room.logo.value_or(QString()));
    }))
    , m_copy(linkButton(QStringLiteral("Copy correct link"), [this] { copyLink(); }))
    , m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this))
{
    auto *text = new QWidget;
    auto *textLayout = new QVBoxLayout(text);
    textLayout->setContentsMargins(0, 0, 0, 0);
    textLayout->setSpacing(0);

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(0);
    titleRow->addWidget(m_label);
    titleRow->addWidget(m_key);
    titleRow->addStretch(1);
    textLayout->addLayout(titleRow);
    textLayout->addSpacing(2);

    m_status->setTextFormat(Qt::RichText);
    applyTextStyle(m_status, TextStyle::bodySmall);
    textLayout->addWidget(m_status);
    textLayout->addSpacing(4);

    auto *codeRow = new QWidget;
    auto *codeFlow = new FlowLayout(codeRow, 8);
    auto *codeBox = new QWidget;
    auto *codeLayout = new QHBoxLayout(codeBox);
    codeLayout->setContentsMargins(0, 0, 0, 0);
    codeLayout->setSpacing(0);
    codeLayout->addWidget(plainLabel(QStringLiteral("code: "), appFont(12), AppColor::mutedText));
    QFont mono(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(11);
    m_code->setFont(mono);
    codeLayout->addWidget(m_code);
    codeFlow->addWidget(codeBox);
    codeFlow->addWidget(m_preview);
    codeFlow->addWidget(m_copy);
    textLayout->addWidget(codeRow);

    connect(m_mode, &SegmentedChoice::chosen, this, [this](int index) {
        // The control shows the server's mode until the list is read again.
        m_mode->setSelectedIndex(int(modes().indexOf(m_room.qr.qrActive)));
        const QString mode = modes().at(index);
        // Choosing the mode the room already has asks for nothing. For a room on "auto", choosing
        // "Off" puts the control back on "Auto" and calls the callback with "off".
        if (mode != m_room.qr.qrActive)
            m_onModeChosen(m_room.qr, mode);
    });

    m_layout->setContentsMargins(padding, padding, padding, padding);
    m_layout->setSpacing(12);
    m_layout->addWidget(text, 1);
    m_layout->addWidget(m_mode, 0, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void RoomQrControlCard::showRoom(const Room &room)
{
    // Copied before the widgets are filled, since the button and mode handlers work from this copy
    // later on.
    m_room = room;
    m_label->setText(room.qr.label);
    m_key->setText(QStringLiteral("  #") + roomKey(room.qr));
    // Only fixed texts here, so rich text is safe.
    const QString state = room.live
                              ? QStringLiteral("<span style=\"font-weight:600; color:%1\">ACTIVE</span>").arg(liveGreen.name())
                              : QStringLiteral("<span style=\"font-weight:600; color:%1\">inactive</span>").arg(AppColor::mutedText.name());
    m_status->setText(QStringLiteral("QR is ") + state + occupancyNote(room));
    // The label's own text contains span tags, so assistive tools get the plain sentence instead.
    m_status->setAccessibleName(statusText(room));
    m_code->setText(shownCode(room.qr.accessCode));
    m_code->setToolTip(room.qr.accessCode);
    m_preview->setVisible(room.guestLink.has_value());
    m_copy->setVisible(room.guestLink.has_value());
    m_mode->setSelectedIndex(int(modes().indexOf(room.qr.qrActive)));
}

AppButton *RoomQrControlCard::previewButton() const
{
    // Goes by the link and not by the widget's visibility, which in Qt is also false while a
    // parent is hidden.
    return m_room.guestLink ? m_preview : nullptr;
}

AppButton *RoomQrControlCard::copyLinkButton() const
{
    return m_room.guestLink ? m_copy : nullptr;
}

void RoomQrControlCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Moving the outline in by half a pixel puts the 1 wide pen fully inside the widget; on the
    // bare edge, half of it would be cut off.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(path, AppColor::surface);
    painter.setPen(QPen(AppColor::outline, 1));
    painter.drawPath(path);
}

void RoomQrControlCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyWidth(width());
}

void RoomQrControlCard::applyWidth(int width)
{
    // A card 459 wide is stacked and one 460 wide is a single row. Leaving early when the form is
    // unchanged spares the layout work on each step of a resize.
    const bool stacked = width < rowWidth;
    if (stacked == m_stacked)
        return;
    m_stacked = stacked;
    m_layout->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_layout->setAlignment(m_mode, stacked ? Qt::AlignLeft : Qt::AlignVCenter);
    // The two forms need different heights, so the parent layout has to ask for the size hint
    // again.
    updateGeometry();
}

void RoomQrControlCard::copyLink()
{
    QGuiApplication::clipboard()->setText(*m_room.guestLink);
    showToast(QStringLiteral("Guest link copied"), QStringLiteral("Use this exact link/QR for this room."));
}

/*
 * Builds the small views of the live cards: status badges, choice buttons, labels, the banner for
 * a guest's change and plain boxes. Badge colours are chosen from the wire value alone, while the
 * visible label is passed separately, so rewording a label does not affect its colour. The banner
 * and the box paint their own rounded background behind their child widgets. The make functions
 * return widgets without a parent, which the caller must place in a layout or otherwise own.
 */
#include "ui/livelist/statusviews.h"

#include "ui/appbutton.h"
#include "ui/badgechip.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {
// Both the "new" badge and the guest banner use these, so a change here shows in both.
const QColor amber{0xF5, 0x9E, 0x0B};
const QColor amberText{0xB4, 0x53, 0x09};
} // namespace

StatusBadgeColors statusBadgeColors(const QString &wireValue)
{
    // Served leaves early because its fill and border are theme colours used as they are, not
    // tints of one base colour.
    if (wireValue == QLatin1String("served"))
        return {AppColor::lightSurface, AppColor::outline, AppColor::mutedText};
    // A wire value that matches no branch keeps this muted grey, so an unknown status still gets a
    // readable badge.
    QColor base = AppColor::mutedText;
    QColor text = AppColor::mutedText;
    if (wireValue == QLatin1String("new")) {
        base = amber;
        text = amberText;
    } else if (wireValue == QLatin1String("accepted") || wireValue == QLatin1String("acknowledged")) {
        base = QColor(0x3B, 0x82, 0xF6);
        text = QColor(0x25, 0x63, 0xEB);
    } else if (wireValue == QLatin1String("preparing") || wireValue == QLatin1String("in_progress")) {
        base = QColor(0xF9, 0x73, 0x16);
        text = QColor(0xEA, 0x58, 0x0C);
    } else if (wireValue == QLatin1String("ready") || wireValue == QLatin1String("done")) {
        base = QColor(0x10, 0xB9, 0x81);
        text = QColor(0x05, 0x96, 0x69);
    } else if (wireValue == QLatin1String("cancelled")) {
        base = AppColor::error;
        text = AppColor::error;
    }
    // Fill and border are the same base at two strengths: "new" gets amber at 15% inside and at
    // 30% around, with the darker amber as text.
    return {AppColor::withOpacity(base, 0.15), AppColor::withOpacity(base, 0.30), text};
}

BadgeChip *makeStatusBadge(const QString &label, const QString &wireValue)
{
    const StatusBadgeColors colors = statusBadgeColors(wireValue);
    auto *badge = new BadgeChip(label, colors.text);
    badge->setBackground(colors.background);
    badge->setBorderColor(colors.border);
    return badge;
}

BadgeChip *makeAiConciergeBadge()
{
    auto *badge = new BadgeChip(QStringLiteral("AI Concierge"), AppColor::brand);
    badge->setIcon(LiveIcons::robot);
    return badge;
}

AppButton *makeStatusChoiceButton(const QString &label, bool selected, std::function<void()> onPressed, AppIcon icon)
{
    auto *button = new AppButton(label, selected ? AppButtonVariant::primary : AppButtonVariant::secondaryGray,
                                 AppButtonSize::h32);
    if (!icon.isNull())
        button->setLeadingIcon(icon);
    // For the selected status onPressed is dropped, so pressing the current status cannot send its
    // change again.
    if (selected)
        button->setAction([] {});
    else
        button->setAction(std::move(onPressed));
    return button;
}

QLabel *makeCardLabel(const QString &text, qreal pixelSize, int weight, const QColor &color, bool wrap)
{
    auto *label = new QLabel(text);
    // By default QLabel guesses the format, and text that looks like HTML would be rendered as
    // markup. Plain text shows it literally.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    label->setFont(appFont(pixelSize, weight));
    QPalette palette = label->palette();
    // WindowText is the role QLabel draws its text with. The palette is a copy, so it has to be
    // set back.
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

GuestActionBanner::GuestActionBanner(const QString &message, std::function<void()> onAcknowledge, QWidget *parent)
    : QWidget(parent)
    , m_message(message)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(8);
    auto *icon = new QLabel;
    icon->setPixmap(iconPixmap(LiveIcons::warning, 16, amberText, devicePixelRatioF()));
    row->addWidget(icon);
    // Stretch 1 gives the message the spare width, which keeps the button at the far end of the
    // row.
    row->addWidget(makeCardLabel(message, 14, 500, amberText), 1);
    // An empty function means no button: m_acknowledge stays null and setAcknowledgeVisible does
    // nothing.
    if (onAcknowledge) {
        m_acknowledge = new AppButton(QStringLiteral("Acknowledge"), AppButtonVariant::secondaryGray, AppButtonSize::h32);
        m_acknowledge->setLeadingIcon(LiveIcons::checkCircle);
        m_acknowledge->setAction(std::move(onAcknowledge));
        row->addWidget(m_acknowledge);
    }
}

void GuestActionBanner::setAcknowledgeVisible(bool visible)
{
    if (m_acknowledge)
        m_acknowledge->setVisible(visible);
}

void GuestActionBanner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppColor::withOpacity(amber, 0.4), 1));
    painter.setBrush(AppColor::withOpacity(amber, 0.1));
    // The 1 px pen is centred on the path, so half a pixel is taken off each side. For a 100 by 40
    // widget the path runs from 0.5 to 99.5 across, and the stroke fills 0 to 100 without being
    // clipped.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

CardBox::CardBox(const QColor &fill, const QColor &border, QWidget *parent)
    : QWidget(parent)
    , m_fill(fill)
    , m_border(border)
{
}

QColor CardBox::tint()
{
    return AppColor::withOpacity(AppColor::lightSurface, 0.4);
}

void CardBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A default-constructed QColor is invalid, so passing one as the border gives a box with fill
    // only, and passing one as the fill gives an outline only.
    painter.setPen(m_border.isValid() ? QPen(m_border, 1) : QPen(Qt::NoPen));
    painter.setBrush(m_fill.isValid() ? QBrush(m_fill) : QBrush(Qt::NoBrush));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

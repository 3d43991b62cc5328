/*
 * Builds the cards of a stay's history, one for a food order and one for a service request. Both
 * start with the shared headline() and end with the creation time; between them come the order's
 * lines or the request's note. They differ in the headline's trailing part, which is the total for
 * an order and the category chip for a request. The data is read once in the constructor and not
 * kept, so a changed order or request needs a new card.
 */
#include "features/insights/roomentries.h"

#include "core/format.h"
#include "features/insights/plainlabel.h"
#include "ui/badgechip.h"
#include "ui/flowlayout.h"
#include "ui/icons.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr AppIcon foodMenuIcon{0xe561};
constexpr AppIcon roomServiceIcon{0xeb49};
constexpr AppIcon robotIcon{0xf06c};

// Compared exactly with the source of an order or request; a different value simply gives no AI
// badge.
const QString aiConcierge = QStringLiteral("ai_concierge");

QLabel *iconLabel(AppIcon icon)
{
    auto *label = new QLabel;
    // The device pixel ratio is passed along so that the icon is rendered with enough pixels to
    // look sharp on dense screens.
    label->setPixmap(iconPixmap(icon, 18, AppColor::brand, label->devicePixelRatioF()));
    return label;
}

BadgeChip *neutralChip(const QString &text)
{
    auto *chip = new BadgeChip(text, AppColor::mutedText, true);
    chip->setBackground(Qt::transparent);
    return chip;
}

// The first line: icon, title, badges wrapping on the left; the trailing part on the right.
QWidget *headline(AppIcon icon, const QString &title, bool byAi, const QString &status, QWidget *trailing)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *lead = new QWidget;
    auto *flow = new FlowLayout(lead, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(iconLabel(icon));
    flow->addWidget(plainLabel(title, TextStyle::titleSmall));
    if (byAi)
        flow->addWidget(new AiSourceBadge);
    flow->addWidget(neutralChip(status));
    // The stretch gives spare width to the left part, which pushes the trailing widget to the
    // right edge. Top alignment keeps that widget level with the title when the badges wrap onto
    // further lines.
    layout->addWidget(lead, 1);
    layout->addWidget(trailing, 0, Qt::AlignTop);
    return row;
}

QLabel *timeLabel(const QDateTime &time)
{
    return plainLabel(formatDateTime(time), TextStyle::bodySmall);
}

} // namespace

AiSourceBadge::AiSourceBadge(QWidget *parent)
    : QWidget(parent)
{
    setToolTip(QStringLiteral("Placed through the AI concierge"));
    // With a fixed policy, layouts use sizeHint as the exact size, which the fixed offsets in
    // paintEvent count on.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize AiSourceBadge::sizeHint() const
{
    return {46, 22};
}

void AiSourceBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half the pen width so that the outline is not cut off at the widget's edge.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(AppColor::withOpacity(AppColor::brand, 0.3), 1));
    painter.setBrush(AppColor::withOpacity(AppColor::brand, 0.1));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    paintIcon(painter, QRectF(7, 4, 14, 14), robotIcon, 14, AppColor::brand);
    painter.setPen(AppColor::brand);
    painter.setFont(appFont(11, 700));
    // The icon ends at 21 and the text starts at 23. At the hinted width of 46 the text box is 46
    // - 27 = 19 wide, which leaves 4 free on the right.
    painter.drawText(QRectF(23, 0, width() - 27, height()), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("AI"));
}

RoomOrderEntry::RoomOrderEntry(const Order &order, QWidget *parent)
    : SectionCard(parent)
{
    contentLayout()->setSpacing(8);
    addWidget(headline(foodMenuIcon, QStringLiteral("Food order"), order.source == aiConcierge,
                       orderStatusLabel(order.status), plainLabel(formatMoney(order.total), TextStyle::titleSmall)));
    // The line's own total is printed as it stands and is not recomputed from the quantity. An
    // order without items shows just the headline and the time.
    for (const OrderLine &line : order.items) {
        QLabel *text = plainLabel(QString::number(line.quantity) + QStringLiteral(" × ") + line.name
                                      + QStringLiteral(" — ") + formatMoney(line.total),
                                  TextStyle::bodyMedium);
        text->setWordWrap(true);
        addWidget(text);
    }
    addWidget(timeLabel(order.createdAt));
}

RoomRequestEntry::RoomRequestEntry(const ServiceRequest &request, QWidget *parent)
    : SectionCard(parent)
{
    contentLayout()->setSpacing(8);
    addWidget(headline(roomServiceIcon, request.serviceName, request.source == aiConcierge,
                       requestStatusLabel(request.status), neutralChip(serviceCategoryLabel(request.category))));
    // The note is optional: both a missing and an empty one add no line, which avoids a bare
    // "Note: ".
    if (request.note && !request.note->isEmpty()) {
        QLabel *note = plainLabel(QStringLiteral("Note: ") + *request.note, TextStyle::bodyMedium);
        note->setWordWrap(true);
        addWidget(note);
    }
    addWidget(timeLabel(request.createdAt));
}

/*
 * Builds the whole card in its constructor from one order record: banner, header, lines, kitchen
 * note, then status buttons. The free functions at the top give the lines and the header the same
 * format for amounts and notes. Buttons and banner hold a reference to OrderActions, so it must
 * outlive the card's use. Later only the header's direction changes, in resizeEvent(), through the
 * layout that buildHeader() stored.
 */
#include "features/orders/ordercard.h"

#include "core/format.h"
#include "features/orders/amountlabel.h"
#include "features/orders/orderactions.h"
#include "ui/appbutton.h"
#include "ui/badgechip.h"
#include "ui/flowlayout.h"
#include "ui/livelist/statusviews.h"
#include "ui/theme.h"

#include <QBoxLayout>
#include <QLabel>

namespace {

const QColor amber{0xF5, 0x9E, 0x0B};
const QColor outletColor{0xB4, 0x53, 0x09};

QLabel *smallText(const QString &text, const QColor &color = AppColor::mutedText)
{
    return makeCardLabel(text, 12, 400, color);
}

// The colour goes into the palette because AmountLabel paints its own text and takes the pen from
// there.
QLabel *amountLabel(double amount, qreal pixelSize, int weight, const QColor &color)
{
    // The second text sets the width cap. The digit separators do not affect the value, which is
    // 9999999.99.
    auto *label = new AmountLabel(formatMoney(amount), formatMoney(99'99'999.99));
    label->setFont(appFont(pixelSize, weight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

// A translation takes the place of the original. With neither, the result is empty and the callers
// leave the note out.
QString shownNote(const std::optional<QString> &note, const std::optional<QString> &translated)
{
    return translated.value_or(note.value_or(QString()));
}

QString addOnsText(const QList<OrderLineAddOn> &addOns)
{
    QStringList parts;
    for (const OrderLineAddOn &addOn : addOns)
        parts << addOn.name + QLatin1Char(' ') + formatMoney(addOn.price);
    return QStringLiteral("Add-ons: ") + parts.join(QStringLiteral(", "));
}

} // namespace

QString orderShortNumber(const QString &id)
{
    // "ab12cd34ef" becomes "cd34ef", while "ab12" stays whole.
    return id.size() > 6 ? id.right(6) : id;
}

bool isFromAiConcierge(const Order &order)
{
    return order.source == QLatin1String("ai_concierge");
}

OrderLineItem::OrderLineItem(const OrderLine &line, QWidget *parent)
    : CardBox(CardBox::tint(), QColor(), parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    column->addWidget(makeCardLabel(QString::number(line.quantity) + QStringLiteral(" x ") + line.name, 14, 500,
                                    AppColor::text));
    if (!line.addOns.isEmpty())
        column->addWidget(smallText(addOnsText(line.addOns)));
    const QString note = shownNote(line.note, line.noteTranslated);
    if (!note.isEmpty())
        column->addWidget(smallText(QStringLiteral("Note: ") + note));
    // With both texts the translation is the note above, and the guest's own words follow in a
    // fainter colour. With only one of them there is nothing to add.
    if (line.note && line.noteTranslated)
        column->addWidget(smallText(*line.note, AppColor::withOpacity(AppColor::mutedText, 0.7)));
    // The text column takes the spare width, which keeps the amount at the right edge.
    row->addLayout(column, 1);
    row->addWidget(amountLabel(line.total, 14, 600, AppColor::text), 0, Qt::AlignTop);
}

OrderCard::OrderCard(OrderPtr order, bool canManage, OrderActions &actions, QWidget *parent)
    : SectionCard(parent)
    , m_order(std::move(order))
    , m_canManage(canManage)
{
    // Read through the member: the constructor's parameter has been moved from and no longer holds
    // the order.
    const Order &o = *m_order;
    QVBoxLayout *content = contentLayout();
    content->setSpacing(0);
    if (o.guestActionPending) {
        setAccentColor(amber);
        // Stays empty for staff who cannot manage orders. They still see the banner, but it gets
        // no acknowledge function.
        std::function<void()> onAcknowledge;
        if (canManage)
            onAcknowledge = [&actions, id = o.id] { actions.acknowledge(id); };
        // Any pending action other than "cancelled" is shown as a modification.
        m_banner = new GuestActionBanner(*o.guestActionPending == QLatin1String("cancelled")
                                             ? QStringLiteral("Cancelled by guest")
                                             : QStringLiteral("Modified by guest"),
                                         std::move(onAcknowledge));
        content->addWidget(m_banner);
        content->addSpacing(12);
    }
    content->addWidget(buildHeader());
    content->addSpacing(16);
    for (const OrderLine &line : o.items) {
        content->addWidget(new OrderLineItem(line));
        content->addSpacing(12);
    }
    // A null result means no note, and the spacing is skipped with it so that no double gap
    // appears.
    if (QWidget *note = buildKitchenNote()) {
        content->addWidget(note);
        content->addSpacing(12);
    }
    if (canManage)
        content->addWidget(buildStatusRow(actions));
}

QWidget *OrderCard::buildHeader()
{
    const Order &o = *m_order;
    auto *header = new QWidget;
    // Starts stacked, and resizeEvent() turns it into a row once the real width is known and large
    // enough.
    m_headerLayout = new QBoxLayout(QBoxLayout::TopToBottom, header);
    m_headerLayout->setContentsMargins(0, 0, 0, 0);
    m_headerLayout->setSpacing(12);

    auto *left = new QWidget;
    auto *leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->setSpacing(4);
    auto *titleRow = new QWidget;
    auto *titleFlow = new FlowLayout(titleRow, 8);
    titleFlow->setContentsMargins(0, 0, 0, 0);
    titleFlow->addWidget(makeCardLabel(QStringLiteral("Room ") + o.displayRoom(), 18, 600, AppColor::text, false));
    titleFlow->addWidget(makeStatusBadge(orderStatusLabel(o.status), orderStatusWireValue(o.status)));
    // An outlet name can be absent or present but empty; both cases must be caught, or an empty
    // chip would appear. The guest name below follows the same rule.
    if (o.outletName && !o.outletName->isEmpty())
        titleFlow->addWidget(new BadgeChip(*o.outletName, outletColor));
    if (isFromAiConcierge(o))
        titleFlow->addWidget(makeAiConciergeBadge());
    if (o.guestName && !o.guestName->isEmpty())
        titleFlow->addWidget(makeCardLabel(*o.guestName, 14, 400, AppColor::mutedText, false));
    leftColumn->addWidget(titleRow);
    leftColumn->addWidget(smallText(formatDateTime(o.createdAt) + QStringLiteral(" · Order #") + orderShortNumber(o.id)));

    QLabel *total = amountLabel(o.total, 24, 700, AppColor::brand);
    // Names the label so that it can be found among the card's other amounts.
    total->setObjectName(QStringLiteral("orderTotal"));
    m_headerLayout->addWidget(left, 1);
    m_headerLayout->addWidget(total, 0, Qt::AlignTop);
    return header;
}

QWidget *OrderCard::buildKitchenNote()
{
    const Order &o = *m_order;
    const QString note = shownNote(o.note, o.noteTranslated);
    // Returns before creating a widget, so an order without a note leaves nothing behind to
    // delete.
    if (note.isEmpty())
        return nullptr;
    auto *box = new CardBox(QColor(), AppColor::withOpacity(AppColor::outline, 0.7));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(4);
    auto *line = new QHBoxLayout;
    line->setSpacing(4);
    line->addWidget(makeCardLabel(QStringLiteral("Kitchen note:"), 14, 500, AppColor::text, false), 0, Qt::AlignTop);
    line->addWidget(makeCardLabel(note, 14, 400, AppColor::text), 1);
    column->addLayout(line);
    // As on the order lines, the original is repeated only when a translation stands above it.
    if (o.note && o.noteTranslated)
        column->addWidget(smallText(*o.note));
    return box;
}

QWidget *OrderCard::buildStatusRow(OrderActions &actions)
{
    auto *row = new QWidget;
    auto *flow = new FlowLayout(row, 8);
    flow->setContentsMargins(0, 4, 0, 0);
    for (OrderStatus status : orderStatuses) {
        const bool selected = status == m_order->status;
        // The action holds its own pointer to the record, so the order it passes on does not
        // depend on the card's member.
        auto *button = makeStatusChoiceButton(
            orderStatusLabel(status), selected,
            [&actions, order = m_order, status] { actions.changeStatus(*order, status); },
            status == OrderStatus::cancelled ? LiveIcons::cancel : AppIcon::none());
        // Uses the same id and wire value that changeStatus() gives to its run. They have to stay
        // equal for the busy state to reach the button of the change in progress.
        actions.showBusy(button, m_order->id, orderStatusWireValue(status));
        flow->addWidget(button);
        m_statusButtons.append(button);
    }
    return row;
}

void OrderCard::resizeEvent(QResizeEvent *event)
{
    SectionCard::resizeEvent(event);
    // The header's width inside the card: the inner margin and the border (wider with an accent).
    const QMargins margins = contentLayout()->contentsMargins();
    // With margins of 21 on both sides, a card 480 wide leaves 438 and stacks the header; one 484
    // wide leaves 442 and puts the total beside the title.
    const int available = width() - margins.left() - margins.right();
    const auto direction = available >= rowHeaderMinWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // Resizing on one side of the limit leaves the header's layout alone.
    if (m_headerLayout->direction() != direction)
        m_headerLayout->setDirection(direction);
}

/*
 * Turns the stays of the insights report into table cells and paints them. Rows enter through
 * setRows, which swaps the whole list under a model reset; data() then derives texts, fonts,
 * colours and alignment from the row on each request. The delegate asks each cell for chipsRole
 * first: a valid answer is painted as chips, an invalid one goes to the standard text painting.
 * Chip texts come from roomCategoryChips and their positions from placeRoomChips, which is a
 * function of its arguments alone and needs no view.
 */
#include "features/insights/roomactivitymodel.h"

#include "core/format.h"
#include "core/insights/insightsrange.h"
#include "ui/theme.h"

#include <QPainter>

namespace {

const QString dash = QStringLiteral("—");

// Used both to measure the chips and to paint them; with two different fonts the computed widths
// would no longer match the drawn text.
QFont chipFont()
{
    return appFont(11, 600);
}

} // namespace

QStringList roomCategoryChips(const CategoryCounts &requestsByCategory)
{
    QStringList chips;
    for (const QString &category : requestCategoryOrder()) {
        const qint64 count = requestsByCategory.value(category, 0);
        if (count > 0)
            chips.append(serviceCategoryLabel(category) + QStringLiteral(" · ") + QString::number(count));
    }
    return chips;
}

QList<PlacedChip> placeRoomChips(const QStringList &chips, const QFontMetrics &metrics, int width)
{
    constexpr int gap = 6;
    // The 16 is spread as 8 on either side of the text, because paint() centres the text in the
    // chip.
    const auto chipWidth = [&metrics](const QString &text) { return metrics.horizontalAdvance(text) + 16; };
    // Lays out the first shown chips and, when that leaves some out, a "+N" chip after them. The
    // "+N" chip is part of the result, so its width counts in the fit test below.
    const auto place = [&](qsizetype shown) {
        QList<PlacedChip> placed;
        int x = 0;
        for (qsizetype i = 0; i < shown; ++i) {
            placed.append({chips.at(i), x, chipWidth(chips.at(i))});
            x += placed.last().width + gap;
        }
        if (shown < chips.size()) {
            const QString more = QStringLiteral("+") + QString::number(chips.size() - shown);
            placed.append({more, x, chipWidth(more)});
        }
        return placed;
    };
    // Drops one chip at a time from the end until the right edge fits. With chips 100, 90 and 80
    // wide and a width of 268, three need 100 + 6 + 90 + 6 + 80 = 282 and fail; two and a "+1"
    // chip of 30 end at 232 and are taken. As shown is at least 1 here, the list has a last
    // element.
    for (qsizetype shown = chips.size(); shown > 0; --shown) {
        QList<PlacedChip> placed = place(shown);
        if (placed.last().x + placed.last().width <= width)
            return placed;
    }
    // Reached when not even one chip fits beside its "+N", or when there are no chips. The first
    // case gives a lone "+N" that is not checked against width, the second an empty list.
    return place(0);
}

RoomActivityModel::RoomActivityModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void RoomActivityModel::setRows(QList<RoomActivityRow> rows)
{
    // An equal list skips the reset, which would make attached views drop their state and lay
    // themselves out again.
    if (rows == m_rows)
        return;
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int RoomActivityModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RoomActivityModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columns;
}

QVariant RoomActivityModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const RoomActivityRow &row = m_rows.at(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case room:
            return QStringLiteral("Room ") + row.roomLabel;
        case guest:
            return row.guestName.value_or(dash);
        case foodOrders:
            return QString::number(row.foodOrders);
        case foodSpend:
            return formatMoney(row.foodSpend);
        case requests:
            return QString::number(row.totalRequests);
        case byCategory:
            return roomCategoryChips(row.requestsByCategory).join(QStringLiteral(", "));
        case lastActivity:
            return row.lastActivityAt ? formatDateTime(*row.lastActivityAt) : dash;
        }
        return {};
    case chipsRole:
        // The invalid value is what sends the delegate to text painting. A stay without requests
        // still gives a valid, empty list here, so its cell takes the chip path and stays blank.
        return column == byCategory ? QVariant(roomCategoryChips(row.requestsByCategory)) : QVariant();
    case Qt::FontRole:
        return column == room ? QVariant(appFont(14, 700)) : QVariant(appFont(14));
    case Qt::ForegroundRole:
        // A guest is muted only where the dash stands in for a missing name; last activity is
        // muted with or without a time.
        if ((column == guest && !row.guestName) || column == lastActivity)
            return AppColor::mutedText;
        return AppColor::text;
    case Qt::TextAlignmentRole:
        if (column == foodOrders || column == foodSpend || column == requests)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant RoomActivityModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole) {
        // The order must follow the Column enum, since the section number is the index. value()
        // gives an empty string for a section out of range.
        static const QStringList headers{"ROOM",     "GUEST",       "FOOD ORDERS",  "FOOD SPEND",
                                         "REQUESTS", "BY CATEGORY", "LAST ACTIVITY"};
        return headers.value(section);
    }
    if (role == Qt::TextAlignmentRole)
        return section == foodOrders || section == foodSpend || section == requests
            ? int(Qt::AlignRight | Qt::AlignVCenter)
            : int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

void RoomActivityDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Rows are never shown as selected or focused: a tap opens the room instead.
    QStyleOptionViewItem plain = option;
    plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    painter->save();
    painter->setPen(QPen(AppColor::outline, 1));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
    const QVariant chips = index.data(RoomActivityModel::chipsRole);
    if (!chips.isValid()) {
        // The text is inset by 12 on both sides, like the chips below, while the separator line
        // above spans the full cell.
        plain.rect = option.rect.adjusted(12, 0, -12, 0);
        QStyledItemDelegate::paint(painter, plain, index);
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setFont(chipFont());
    // Keeps a lone "+N" chip that is wider than a narrow column from painting over the next one.
    painter->setClipRect(option.rect);
    const QRect inner = option.rect.adjusted(12, 0, -12, 0);
    const int chipHeight = 22;
    const qreal top = option.rect.center().y() - chipHeight / 2.0 + 0.5;
    for (const PlacedChip &placed : placeRoomChips(chips.toStringList(), QFontMetrics(chipFont()), inner.width())) {
        const QRectF chip(inner.left() + placed.x, top, placed.width, chipHeight);
        painter->setPen(QPen(AppColor::withOpacity(AppColor::mutedText, 0.35), 1));
        painter->setBrush(Qt::NoBrush);
        // The half-unit inset keeps the 1-wide outline within the chip's measured span instead of
        // straddling its edge.
        painter->drawRoundedRect(chip.adjusted(0.5, 0.5, -0.5, -0.5), chipHeight / 2.0, chipHeight / 2.0);
        painter->setPen(AppColor::mutedText);
        painter->drawText(chip, Qt::AlignCenter, placed.text);
    }
    painter->restore();
}

QSize RoomActivityDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), rowHeight};
}

#include "features/front_desk/paststayslist.h"

#include "ui/theme.h"
#include "core/format.h"

#include <QPainter>
#include <QItemSelectionModel>
#include <QPainterPath>
#include <QResizeEvent>

#include <algorithm>

namespace {

constexpr int horizontalPadding = 16;
constexpr int verticalPadding = 8;
constexpr int textGap = 12;
constexpr int lineGap = 2;

QFont whoFont()
{
    return appFont(14);
}

QFont timesFont()
{
    return textStyleFont(TextStyle::bodySmall);
}

} // namespace

void PastStaysModel::setStays(QList<Stay> stays)
{
    beginResetModel();
    m_stays = std::move(stays);
    endResetModel();
}

int PastStaysModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_stays.size());
}

QVariant PastStaysModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_stays.size())
        return {};
    const Stay &stay = m_stays.at(index.row());
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return QStringLiteral("Room ") + stay.roomLabel + QStringLiteral(" · ") + stay.guestName;
    if (role == timesRole)
        return formatDateTime(stay.checkInAt) + QStringLiteral(" → ") + formatDateTime(stay.checkOutAt);
    return {};
}

PastStayDelegate::PastStayDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , m_who(whoFont())
    , m_times(timesFont())
{
}

bool PastStayDelegate::fitsOnOneLine(const QString &who, const QString &times, int width) const
{
    const int inner = width - 2 * horizontalPadding;
    return m_who.of(who) + textGap + m_times.of(times) <= inner;
}

int PastStayDelegate::rowHeight(const QString &who, const QString &times, int width) const
{
    const int whoLine = QFontMetrics(whoFont()).height();
    const int timesLine = QFontMetrics(timesFont()).height();
    const int content = fitsOnOneLine(who, times, width) ? std::max(whoLine, timesLine) : whoLine + lineGap + timesLine;
    return content + 2 * verticalPadding + gap;
}

void PastStayDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QString who = index.data(Qt::DisplayRole).toString();
    const QString times = index.data(PastStaysModel::timesRole).toString();
    const QRect box = option.rect.adjusted(0, 0, 0, -gap);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(box), 10, 10);
    painter->fillPath(path, AppColor::withOpacity(AppColor::lightSurface, 0.4));

    const QRect inner = box.adjusted(horizontalPadding, verticalPadding, -horizontalPadding, -verticalPadding);
    const QFontMetrics whoMetrics(whoFont());
    const QFontMetrics timesMetrics(timesFont());
    painter->setFont(whoFont());
    painter->setPen(AppColor::text);
    if (fitsOnOneLine(who, times, option.rect.width())) {
        painter->drawText(inner, Qt::AlignLeft | Qt::AlignVCenter, who);
        painter->setFont(timesFont());
        painter->setPen(textStyleColor(TextStyle::bodySmall));
        painter->drawText(inner, Qt::AlignRight | Qt::AlignVCenter, times);
    } else {
        const QRect whoRect(inner.left(), inner.top(), inner.width(), whoMetrics.height());
        painter->drawText(whoRect, Qt::AlignLeft | Qt::AlignVCenter, whoMetrics.elidedText(who, Qt::ElideRight, inner.width()));
        painter->setFont(timesFont());
        painter->setPen(textStyleColor(TextStyle::bodySmall));
        const QRect timesRect(inner.left(), whoRect.bottom() + 1 + lineGap, inner.width(), timesMetrics.height());
        painter->drawText(timesRect, Qt::AlignRight | Qt::AlignVCenter,
                          timesMetrics.elidedText(times, Qt::ElideRight, inner.width()));
    }
    painter->restore();
}

QSize PastStayDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int width = option.widget ? option.widget->width() : option.rect.width();
    return {width, rowHeight(index.data(Qt::DisplayRole).toString(), index.data(PastStaysModel::timesRole).toString(), width)};
}

PastStaysView::PastStaysView(QWidget *parent)
    : QListView(parent)
    , m_delegate(new PastStayDelegate(this))
{
    setItemDelegate(m_delegate);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setResizeMode(QListView::Adjust);
    setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
    viewport()->setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PastStaysView::setModel(QAbstractItemModel *model)
{
    m_rows = model;
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        m_fittedWidth = -1;
        if (isVisible())
            fitHeight();
    });
    if (isVisible())
        showRows(model);
    fitHeight();
}

void PastStaysView::showRows(QAbstractItemModel *model)
{
    // The view makes a selection model for every model it is given and keeps the old ones.
    QItemSelectionModel *previous = selectionModel();
    QListView::setModel(model);
    delete previous;
}

void PastStaysView::showEvent(QShowEvent *event)
{
    if (model() != m_rows) {
        showRows(m_rows);
        fitHeight();
    }
    QListView::showEvent(event);
}

void PastStaysView::hideEvent(QHideEvent *event)
{
    QListView::hideEvent(event);
    // A list nobody sees is not laid out again at each new read.
    showRows(nullptr);
    m_fittedWidth = -1;
}

void PastStaysView::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    if (isVisible() && event->size().width() != m_fittedWidth)
        fitHeight();
}

void PastStaysView::fitHeight()
{
    int height = 0;
    if (QAbstractItemModel *rows = model(); rows && rows == m_rows) {
        for (int row = 0; row < rows->rowCount(); ++row) {
            const QModelIndex index = rows->index(row, 0);
            height += m_delegate->rowHeight(index.data(Qt::DisplayRole).toString(),
                                            index.data(PastStaysModel::timesRole).toString(), width());
        }
        m_fittedWidth = width();
    }
    // The last row needs no gap below it.
    setFixedHeight(std::max(0, height - PastStayDelegate::gap));
}

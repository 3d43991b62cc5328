/*
 * Lays out and paints the history of stays at its full height while a list view only covers the
 * part in sight. PastStaysView adds up the delegate's row heights and reports the sum as its full
 * height; when the window moves, it passes the new top to the inner list as a scroll position.
 * Measuring and painting share the same texts, fonts and fit test, so rows land where their
 * heights say. The inner list holds the model only while the view is shown.
 */
#include "features/front_desk/paststayslist.h"

#include "ui/theme.h"
#include "core/format.h"

#include <QPainter>
#include <QItemSelectionModel>
#include <QPainterPath>
#include <QListView>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <limits>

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
    // The formatted times are kept by row number, so the old ones would appear beside the new
    // stays.
    m_times.clear();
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
    if (role == timesRole) {
        // Filled as rows are asked for: a history nobody opens formats nothing.
        if (m_times.isEmpty())
            m_times.resize(m_stays.size());
        // A null string marks a row not formatted yet. The joined text is never null, as it holds
        // the arrow, so each row is formatted once per setStays().
        QString &times = m_times[index.row()];
        if (times.isNull())
            times = formatDateTime(stay.checkInAt) + QStringLiteral(" → ") + formatDateTime(stay.checkOutAt);
        return times;
    }
    return {};
}

// The metrics come from the same two font functions that paint() uses; a font changed in one place
// only would make rows too high or too low.
PastStayDelegate::PastStayDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , m_who(whoFont())
    , m_times(timesFont())
    , m_whoLine(QFontMetrics(whoFont()).height())
    , m_timesLine(QFontMetrics(timesFont()).height())
{
}

// At width 400 the padding leaves 368: texts of 150 and 200 need 362 with the gap between them and
// share a line, while 150 and 210 need 372 and take two.
bool PastStayDelegate::fitsOnOneLine(const QString &who, const QString &times, int width) const
{
    const int inner = width - 2 * horizontalPadding;
    return m_who.of(who) + textGap + m_times.of(times) <= inner;
}

// With line heights of 18 and 16, one line gives 18 + 16 + 8 = 42 and two lines give 18 + 2 + 16 +
// 16 + 8 = 60.
int PastStayDelegate::rowHeight(const QString &who, const QString &times, int width) const
{
    const int content = fitsOnOneLine(who, times, width) ? std::max(m_whoLine, m_timesLine) : m_whoLine + lineGap + m_timesLine;
    return content + 2 * verticalPadding + gap;
}

void PastStayDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QString who = index.data(Qt::DisplayRole).toString();
    const QString times = index.data(PastStaysModel::timesRole).toString();
    // The row's rectangle includes the gap below it, which stays unpainted.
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
    // The same test as in rowHeight(), on the row's full width, so the lines drawn match the
    // height reserved.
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
    // The width of the whole list is used, as fitHeight() does, so that the view's layout adds up
    // to the full height reported.
    const int width = option.widget ? option.widget->width() : option.rect.width();
    return {width, rowHeight(index.data(Qt::DisplayRole).toString(), index.data(PastStaysModel::timesRole).toString(), width)};
}

// The rows of the history in a view as tall as the list's window, scrolled to the window's top:
// the page scrolls the history, never the view itself.
class PastStaysRows : public QListView
{
public:
    // Without a frame or scroll bars the viewport is as wide as the widget, which the measured
    // heights and visualRect() rely on. Scrolling per pixel makes the scroll bar's value a pixel
    // offset, as setTop() needs.
    PastStaysRows(PastStayDelegate *delegate, QWidget *parent)
        : QListView(parent)
    {
        setItemDelegate(delegate);
        setFrameShape(QFrame::NoFrame);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        setSelectionMode(QAbstractItemView::NoSelection);
        setFocusPolicy(Qt::NoFocus);
        setResizeMode(QListView::Adjust);
        setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
        viewport()->setAutoFillBackground(false);
    }

    // The scroll bar cuts the value to its present range, so the wanted top is also kept for
    // updateGeometries() to set again.
    void setTop(int top)
    {
        m_top = top;
        verticalScrollBar()->setValue(top);
    }

    // Does nothing, so that the view cannot scroll itself away from the window's top.
    void scrollTo(const QModelIndex &, ScrollHint) override {}

protected:
    // A new layout sets the scroll range afresh, which may have cut the top short before.
    void updateGeometries() override
    {
        QListView::updateGeometries();
        verticalScrollBar()->setValue(m_top);
    }

    // The wheel scrolls the page.
    void wheelEvent(QWheelEvent *event) override { event->ignore(); }

private:
    int m_top = 0;
};

PastStaysView::PastStaysView(QWidget *parent)
    : TallContent(parent)
    , m_delegate(new PastStayDelegate(this))
    , m_list(new PastStaysRows(m_delegate, this))
{
}

void PastStaysView::setModel(QAbstractItemModel *model)
{
    m_rows = model;
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        // Marks the measured height as outdated. A hidden list leaves it at that and is measured
        // by showEvent().
        m_fittedWidth = -1;
        if (isVisible())
            fitHeight();
    });
    if (isVisible())
        showRows(model);
    fitHeight();
}

QRect PastStaysView::visualRect(const QModelIndex &index) const
{
    // The view fills this widget and has no frame: its viewport's coordinates are ours.
    return m_list->visualRect(index);
}

// The old selection model is fetched before the switch and deleted after it, when the view no
// longer uses it. A null model empties the view.
void PastStaysView::showRows(QAbstractItemModel *model)
{
    // The view makes a selection model for every model it is given and keeps the old ones.
    QItemSelectionModel *previous = m_list->selectionModel();
    m_list->setModel(model);
    delete previous;
}

// Attaches the rows that hideEvent() took away, or that setModel() held back while hidden, and
// measures them at the present width.
void PastStaysView::showEvent(QShowEvent *event)
{
    if (m_list->model() != m_rows) {
        showRows(m_rows);
        fitHeight();
    }
    TallContent::showEvent(event);
}

void PastStaysView::hideEvent(QHideEvent *event)
{
    TallContent::hideEvent(event);
    // A list nobody sees is not laid out again at each new read.
    showRows(nullptr);
    m_fittedWidth = -1;
}

void PastStaysView::resizeEvent(QResizeEvent *event)
{
    TallContent::resizeEvent(event);
    m_list->setGeometry(rect());
    // Row heights depend on the width alone, so a change of height, such as one that follows from
    // setFullHeight(), does not measure every row again.
    if (isVisible() && event->size().width() != m_fittedWidth)
        fitHeight();
}

void PastStaysView::windowMoved()
{
    m_list->setTop(windowTop());
}

void PastStaysView::fitHeight()
{
    // Summed in 64 bits, as a long history can exceed an int. Three rows of 42 give 126 - 8 = 118;
    // no rows give -8, which is raised to 0. While the rows are detached the height is 0 too and
    // no width is recorded.
    qint64 height = 0;
    if (QAbstractItemModel *rows = m_list->model(); rows && rows == m_rows) {
        for (int row = 0; row < rows->rowCount(); ++row) {
            const QModelIndex index = rows->index(row, 0);
            height += m_delegate->rowHeight(index.data(Qt::DisplayRole).toString(),
                                            index.data(PastStaysModel::timesRole).toString(), width());
        }
        m_fittedWidth = width();
    }
    // The last row needs no gap below it; the page scrolls through at most the int range.
    setFullHeight(int(std::clamp<qint64>(height - PastStayDelegate::gap, 0, std::numeric_limits<int>::max())));
}

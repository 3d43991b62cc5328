/*
 * Shows model rows as widgets while building few of them. The delegate paints ordinary rows by
 * filling one shared prototype and rendering it, and skips rows that have a visible widget in
 * m_live. Hovering and keyboard focus put widgets into m_live through liveRow, and releaseIdleRows
 * takes them out again. relayout measures the rows, fixes the height of the view and then places
 * the live widgets over their items; it runs after a new model, a reset or a change of width. Live
 * widgets are found by row key, not by row number, so they survive a reset that moves their
 * record.
 */
#include "ui/widgetrowview.h"

#include <QApplication>
#include <QImage>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// The controls of a row that Tab stops at, in focus chain order.
QList<QWidget *> tabStops(QWidget *row)
{
    // The focus chain is a ring through the whole window, so the walk ends when it comes back to
    // row and skips widgets outside it. isVisibleTo(row) asks whether a control would show if the
    // row did.
    QList<QWidget *> stops;
    for (QWidget *w = row->nextInFocusChain(); w && w != row; w = w->nextInFocusChain()) {
        if (row->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(row))
            stops.append(w);
    }
    return stops;
}

// Resizes the never shown prototype and lays it out now, as a shown row would be: it is filled
// and measured or drawn before the event loop could run its layout requests, and the resize
// event lets the row pick its layout for the width.
void resizeNow(QWidget *root, const QSize &size)
{
    const QSize old = root->size();
    root->resize(size);
    QResizeEvent resized(size, old);
    QCoreApplication::sendEvent(root, &resized);
    QList<QWidget *> widgets{root};
    widgets.append(root->findChildren<QWidget *>());
    // Every layout is invalidated before the first is activated, so that no parent is arranged
    // from a stale size hint of a nested layout.
    for (QWidget *w : std::as_const(widgets)) {
        if (QLayout *layout = w->layout())
            layout->invalidate();
    }
    for (QWidget *w : std::as_const(widgets)) {
        if (QLayout *layout = w->layout())
            layout->activate();
    }
}

} // namespace

// Stands between the list and the row widgets: it gives the list the item sizes and has the
// prototype drawn where no live widget covers the item. An item is the row plus the gap below it,
// so painting takes the gap off again.
class WidgetRowView::Delegate : public QStyledItemDelegate
{
public:
    explicit Delegate(WidgetRowView *view)
        : QStyledItemDelegate(view)
        , m_view(view)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // A live row paints itself.
        if (!m_view->isLive(index))
            m_view->paintRow(painter, option.rect.adjusted(0, 0, 0, -m_view->m_gap), index);
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        const int row = index.row();
        // The list may ask for a size before relayout has stored that row's height; it is then
        // measured on the spot.
        const int height = row < m_view->m_rowHeights.size() ? m_view->m_rowHeights.at(row) : m_view->rowHeight(index);
        return {m_view->viewport()->width(), height + m_view->m_gap};
    }

private:
    WidgetRowView *m_view;
};

WidgetRowView::WidgetRowView(RowWidgets rows, int gap, QWidget *parent)
    : QListView(parent)
    , m_rows(std::move(rows))
    , m_gap(gap)
    , m_prototype(m_rows.create())
{
    setItemDelegate(new Delegate(this));
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // If this were on, the base class would use Tab to move the current item instead of passing
    // the focus on.
    setTabKeyNavigation(false);
    setFocusPolicy(Qt::TabFocus);
    setUniformItemSizes(false);
    setResizeMode(QListView::Adjust);
    viewport()->setAutoFillBackground(false);
    // Move events are needed with no button pressed, since hovering is what makes a row live.
    viewport()->setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

WidgetRowView::~WidgetRowView()
{
    // The view never gives the prototype a parent, so it has to delete it itself.
    delete m_prototype;
}

QStringList WidgetRowView::uniqueKeys(const QStringList &ids)
{
    QStringList keys;
    keys.reserve(ids.size());
    QHash<QString, int> seen;
    for (const QString &id : ids) {
        // The ids a, b, a become a, b and a followed by a zero character and 1. The zero character
        // keeps the made-up key apart from a plain id such as a1.
        const int repeat = seen[id]++;
        keys.append(repeat == 0 ? id : id + QChar(0) + QString::number(repeat));
    }
    return keys;
}

void WidgetRowView::setModel(QAbstractItemModel *model)
{
    QListView::setModel(model);
    // Connected after the base class has made its own connections, so the list has already reset
    // itself when onModelReset runs.
    connect(model, &QAbstractItemModel::modelReset, this, &WidgetRowView::onModelReset);
    relayout();
}

int WidgetRowView::rowHeight(const QModelIndex &index) const
{
    const int width = viewport()->width();
    // Cached heights hold for one width, so a new width empties the cache before any lookup.
    if (width != m_heightsWidth) {
        m_heights.clear();
        m_heightsWidth = width;
    }
    const QString key = m_rows.heightKey ? m_rows.heightKey(m_prototype, index, width) : index.data(heightKeyRole).toString();
    if (const auto known = m_heights.constFind(key); known != m_heights.cend())
        return *known;
    // Reached once per height key and width: the prototype is filled and laid out, then measured,
    // and rows with an equal key reuse the result.
    fillPrototype(index, width);
    const int height = m_prototype->hasHeightForWidth() ? m_prototype->heightForWidth(width)
                                                        : m_prototype->sizeHint().height();
    m_heights.insert(key, height);
    return height;
}

void WidgetRowView::fillPrototype(const QModelIndex &index, int width) const
{
    m_rows.fill(m_prototype, index);
    // The width is what counts for measuring; the height is just kept from the last use, and at
    // least 1.
    resizeNow(m_prototype, QSize(width, std::max(1, m_prototype->height())));
}

void WidgetRowView::paintRow(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    // The prototype still holds whichever row was measured or painted last, so it is filled again
    // for each painting.
    m_rows.fill(m_prototype, index);
    resizeNow(m_prototype, rect.size());
    // Drawn through an image: rendering a widget straight into the painter of another widget
    // inside a backing store places it by the wrong offset.
    const qreal ratio = viewport()->devicePixelRatioF();
    // The image is made in device pixels: a row of 300 by 40 at a ratio of 1.5 needs 450 by 60.
    // Setting the ratio on the image lets it be drawn at 300 by 40 again.
    QImage image(rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground leaves the prototype's window background out, so
    // uncovered parts of the image stay transparent.
    m_prototype->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    painter->drawImage(rect.topLeft(), image);
}

bool WidgetRowView::isLive(const QModelIndex &index) const
{
    // A hidden widget does not count, so the delegate goes on painting a row whose widget is
    // hidden.
    const QPointer<QWidget> row = m_live.value(index.data(keyRole).toString());
    return row && !row->isHidden();
}

QWidget *WidgetRowView::liveRow(int row)
{
    const QModelIndex index = model()->index(row, 0);
    if (!index.isValid())
        return nullptr;
    const QString key = index.data(keyRole).toString();
    // Adds a null entry for a new key, and finds a null pointer too when the widget was destroyed
    // elsewhere; both lead to a new widget. Nothing may insert into m_live while this reference is
    // in use, as a growing hash moves its entries.
    QPointer<QWidget> &live = m_live[key];
    if (!live) {
        live = m_rows.create();
        live->setParent(viewport());
        m_rows.fill(live, index);
        live->setGeometry(visualRect(index).adjusted(0, 0, 0, -m_gap));
        live->show();
    }
    return live;
}

QWidget *WidgetRowView::liveRowOf(const QString &key) const
{
    const QPointer<QWidget> row = m_live.value(key);
    return row && !row->isHidden() ? row.data() : nullptr;
}

int WidgetRowView::rowOfKey(const QString &key) const
{
    for (int row = 0; row < model()->rowCount(); ++row) {
        if (model()->index(row, 0).data(keyRole).toString() == key)
            return row;
    }
    return -1;
}

void WidgetRowView::onModelReset()
{
    QHash<QString, int> rows;
    // Maps keys to their new row numbers once, so the live rows need no search through the model
    // each.
    for (int row = 0; row < model()->rowCount(); ++row)
        rows.insert(model()->index(row, 0).data(keyRole).toString(), row);
    for (auto it = m_live.begin(); it != m_live.end();) {
        QWidget *live = it.value();
        const int row = rows.value(it.key(), -1);
        const bool busy = live && m_rows.isBusy && m_rows.isBusy(live);
        if (live && row >= 0) {
            m_rows.fill(live, model()->index(row, 0));
        } else if (live && row < 0 && busy) {
            // Its action runs on; the row goes once it is idle.
            live->hide();
        } else if (live && row < 0) {
            live->hide();
            live->deleteLater();
            it = m_live.erase(it);
            continue;
        }
        ++it;
    }
    relayout();
}

void WidgetRowView::relayout()
{
    int height = 0;
    m_rowHeights.clear();
    if (QAbstractItemModel *rows = model()) {
        for (int row = 0; row < rows->rowCount(); ++row) {
            m_rowHeights.append(rowHeight(rows->index(row, 0)));
            // Heights of 40 and 60 with a gap of 8 add up to 116, and the view becomes 108 high.
            // An empty model gives 0.
            height += m_rowHeights.last() + m_gap;
        }
    }
    // Stored before the height is fixed: that can call resizeEvent at once, which would start
    // another relayout if the width still looked new.
    m_fittedWidth = viewport()->width();
    // The last row needs no gap below it.
    setFixedHeight(std::max(0, height - m_gap));
    // The items must be laid out from the new heights first, because placeLiveRows reads their
    // rectangles.
    doItemsLayout();
    placeLiveRows();
}

void WidgetRowView::updateGeometries()
{
    QListView::updateGeometries();
    placeLiveRows();
}

void WidgetRowView::placeLiveRows()
{
    if (!model())
        return;
    for (auto it = m_live.cbegin(); it != m_live.cend(); ++it) {
        QWidget *live = it.value();
        if (!live || live->isHidden())
            continue;
        const int row = rowOfKey(it.key());
        if (row >= 0)
            live->setGeometry(visualRect(model()->index(row, 0)).adjusted(0, 0, 0, -m_gap));
    }
}

void WidgetRowView::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    // relayout changes the height of the view itself, so a change of height alone must not trigger
    // it.
    if (viewport()->width() != m_fittedWidth)
        relayout();
}

void WidgetRowView::mouseMoveEvent(QMouseEvent *event)
{
    QListView::mouseMoveEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        showLiveRow(index);
}

void WidgetRowView::showLiveRow(const QModelIndex &index)
{
    // Set before the release, which spares the hovered row by this key.
    m_hovered = index.data(keyRole).toString();
    liveRow(index.row());
    releaseIdleRows(m_hovered);
}

bool WidgetRowView::isHeld(QWidget *row) const
{
    // With no focus widget the argument is null, and isAncestorOf then gives false.
    return (m_rows.isBusy && m_rows.isBusy(row)) || row->isAncestorOf(QApplication::focusWidget());
}

// Drops each live widget that is not named by keep, not hovered, not busy and without the keyboard
// focus, as well as entries whose widget is already gone.
void WidgetRowView::releaseIdleRows(const QString &keep)
{
    for (auto it = m_live.begin(); it != m_live.end();) {
        QWidget *live = it.value();
        if (live && (it.key() == keep || it.key() == m_hovered || isHeld(live))) {
            ++it;
            continue;
        }
        if (live) {
            // Painted from the prototype again; deleted later, as it may be in its own event.
            viewport()->update(live->geometry());
            live->hide();
            live->deleteLater();
        }
        it = m_live.erase(it);
    }
}

void WidgetRowView::focusRowEdge(int row, bool first)
{
    QWidget *live = liveRow(row);
    const QList<QWidget *> stops = live ? tabStops(live) : QList<QWidget *>();
    if (stops.isEmpty()) {
        leaveList(first);
        return;
    }
    (first ? stops.first() : stops.last())->setFocus(first ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // Done after the focus has moved, so the row it came from no longer counts as held and can go.
    releaseIdleRows(model()->index(row, 0).data(keyRole).toString());
}

void WidgetRowView::leaveList(bool next)
{
    // Follows the window's focus chain from the view itself and steps over its own descendants,
    // since stopping at a live row's control would lead back into the list.
    for (QWidget *w = next ? nextInFocusChain() : previousInFocusChain(); w && w != this;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (isAncestorOf(w) || w->window() != window())
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible()) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

void WidgetRowView::focusInEvent(QFocusEvent *event)
{
    QListView::focusInEvent(event);
    if (!model() || model()->rowCount() == 0)
        return;
    // Tab enters at the first control of the first row, Backtab at the last control of the last
    // row. Focus gained in another way, such as by a click, stays on the view.
    if (event->reason() == Qt::TabFocusReason)
        focusRowEdge(0, true);
    else if (event->reason() == Qt::BacktabFocusReason)
        focusRowEdge(model()->rowCount() - 1, false);
}

// Tab pressed in a control of a row climbs through its parents' focusNextPrevChild to this one.
// The focus moves within the row first, then to the neighbouring row, and out of the list past
// either end.
bool WidgetRowView::focusNextPrevChild(bool next)
{
    QWidget *focus = QApplication::focusWidget();
    for (auto it = m_live.cbegin(); it != m_live.cend(); ++it) {
        QWidget *live = it.value();
        if (!live || !live->isAncestorOf(focus))
            continue;
        const QList<QWidget *> stops = tabStops(live);
        // With three stops and the focus on the last, Tab gives 3, which is outside and so means
        // the next row. A focused widget that is no stop has index -1, so Tab takes it to the
        // first stop.
        const qsizetype to = stops.indexOf(focus) + (next ? 1 : -1);
        if (to >= 0 && to < stops.size()) {
            stops.at(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
        const int row = rowOfKey(it.key()) + (next ? 1 : -1);
        if (row >= 0 && row < model()->rowCount())
            focusRowEdge(row, next);
        else
            leaveList(next);
        // The loop must end here: focusRowEdge can insert into m_live and erase from it, which
        // makes the iterator invalid.
        return true;
    }
    return QListView::focusNextPrevChild(next);
}

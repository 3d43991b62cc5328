/*
 * Turns a list of entries into rows of cards in two steps: layOutRows works out where the rows lie
 * from measured or guessed heights, and placeCards measures the rows near the view and moves card
 * widgets onto them. New entries, a resize, a show and a change of parent run both in that order,
 * since placeCards reads the rows and column count that layOutRows leaves. Scrolling, a resized
 * viewport and windowMoved run placeCards alone. Row positions count from the top of the full
 * content, and windowTop() converts between them and widget coordinates.
 */
#include "features/menu_items/menuitemgrid.h"

#include "features/menu_items/menuitemcard.h"
#include "ui/screenwidth.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

MenuItemGrid::MenuItemGrid(QWidget *parent)
    : TallContent(parent)
{
}

int MenuItemGrid::columnsForWindowWidth(int width)
{
    if (width < 640)
        return 1;
    return width < 1024 ? 2 : 3;
}

int MenuItemGrid::columnsNow() const
{
    return columnsForWindowWidth(screenWidth(this).value_or(width()));
}

int MenuItemGrid::cellWidth(int width, int columns) const
{
    // The gaps come off first: 1000 wide in 3 columns gives (1000 - 32) / 3 = 322, with 2 pixels
    // left over at the right. The floor of 1 keeps a very narrow grid from getting a zero or
    // negative cell width.
    return std::max(1, (width - (columns - 1) * gap) / columns);
}

void MenuItemGrid::setEntries(QList<Entry> entries, bool recordsChanged)
{
    m_entries = std::move(entries);
    if (recordsChanged) {
        m_heights.clear();
        // Bindings compare records by address, which proves nothing once the list is replaced;
        // with them gone, placeCards sets the item again on each card it places.
        m_bound.clear();
    }
    // Before the first resize the width says nothing: measuring then would be wasted.
    if (width() > 0) {
        layOutRows(width());
        placeCards();
    }
}

void MenuItemGrid::layOutRows(int width)
{
    m_columns = columnsNow();
    const int cell = cellWidth(width, m_columns);
    if (cell != m_measuredWidth) {
        m_heights.clear();
        m_measuredSum = 0;
        // Set before the first measure() below, which passes this width to heightFor().
        m_measuredWidth = cell;
    }
    if (m_heights.isEmpty() && !m_entries.isEmpty())
        measure(m_entries.first()); // something to go by
    const int guess = int(m_measuredSum / std::max<qsizetype>(1, m_heights.size()));
    m_rows.clear();
    int top = 0;
    // With 7 entries in 3 columns the rows start at 0, 3 and 6, the last holding one card. Two
    // rows 100 and 120 high get tops 0 and 116 and leave top at 252, so the full height is 236,
    // without the trailing gap.
    for (qsizetype first = 0; first < m_entries.size(); first += m_columns) {
        int height = 0;
        for (qsizetype i = first; i < std::min(m_entries.size(), first + m_columns); ++i)
            height = std::max(height, m_heights.value(m_entries[i].item, guess));
        m_rows.append({top, height});
        top += height + gap;
    }
    setFullHeight(m_rows.isEmpty() ? 0 : top - gap);
}

bool MenuItemGrid::measure(const Entry &entry)
{
    if (m_heights.contains(entry.item))
        return false;
    const int height = MenuItemCard::heightFor(*entry.item, entry.availability, m_measuredWidth);
    m_heights.insert(entry.item, height);
    m_measuredSum += height;
    return true;
}

// Rows {0, 100} and {116, 120} give row 0 for top 100 but row 1 for top 101. Past the last row the
// result is m_rows.size(), so callers check it before indexing.
qsizetype MenuItemGrid::firstRowReaching(int top) const
{
    // Rows are in order: found by halving.
    const auto first = std::lower_bound(m_rows.cbegin(), m_rows.cend(), top,
                                        [](const Row &r, int y) { return r.top + r.height < y; });
    return first - m_rows.cbegin();
}

void MenuItemGrid::measureRowsNearView()
{
    // New heights move the rows and may bring others into the span, so the pass repeats until one
    // measures nothing.
    for (;;) {
        const QRect span = visibleSpan();
        bool measured = false;
        for (qsizetype row = firstRowReaching(span.top()); row < m_rows.size() && m_rows[row].top <= span.bottom(); ++row) {
            for (qsizetype i = row * m_columns; i < std::min(m_entries.size(), (row + 1) * m_columns); ++i)
                measured |= measure(m_entries[i]);
        }
        if (!measured)
            return;
        // Rows above the view may change with the guess: what is on screen stays where it is.
        const int visibleTop = span.top() + builtBeyondView;
        const qsizetype anchor = firstRowReaching(visibleTop);
        const int anchorTop = anchor < m_rows.size() ? m_rows[anchor].top : 0;
        layOutRows(width());
        // If the anchor row went from 2000 to 2060, the scroll value rises by 60. While visibleTop
        // is 0 or less, no row lies above the view and it is left alone.
        const int shift = anchor < m_rows.size() && visibleTop > 0 ? m_rows[anchor].top - anchorTop : 0;
        if (shift != 0 && m_scrollArea)
            m_scrollArea->verticalScrollBar()->setValue(m_scrollArea->verticalScrollBar()->value() + shift);
    }
}

int MenuItemGrid::heightForWidth(int) const
{
    // The width asked about is ignored: rows are laid out for the actual width after a resize, so
    // the current height is the answer.
    return height();
}

QSize MenuItemGrid::sizeHint() const
{
    return {QWidget::sizeHint().width(), height()};
}

QRect MenuItemGrid::visibleSpan() const
{
    if (!m_scrollArea)
        return rect().translated(0, windowTop());
    QWidget *viewport = m_scrollArea->viewport();
    const int top = mapFrom(viewport, QPoint(0, 0)).y() + windowTop();
    // A viewport 800 high whose top is at 1000 in the content gives a span from 600, 1600 high.
    // The top is negative near the start of the grid.
    return QRect(0, top - builtBeyondView, width(), viewport->height() + 2 * builtBeyondView);
}

MenuItemCard *MenuItemGrid::takeCard(const QString &itemId, QHash<QString, MenuItemCard *> &previous)
{
    // Taking the card out of previous matters: whatever is left there after all rows are served
    // counts as unused. A card that stays with its id also keeps its binding.
    if (MenuItemCard *kept = previous.take(itemId))
        return kept;
    if (!m_spare.isEmpty())
        return m_spare.takeLast();
    auto *card = new MenuItemCard(this);
    // The card's item is read when it asks, as the card may have moved to another item since.
    connect(card, &MenuItemCard::toggleAvailabilityRequested, this,
            [this, card] { Q_EMIT toggleAvailabilityRequested(card->item().id); });
    connect(card, &MenuItemCard::editRequested, this, [this, card] { Q_EMIT editRequested(card->item().id); });
    connect(card, &MenuItemCard::deleteRequested, this, [this, card] { Q_EMIT deleteRequested(card->item().id); });
    connect(card, &MenuItemCard::reorderRequested, this,
            [this, card](const QString &draggedId) { Q_EMIT reorderRequested(draggedId, card->item().id); });
    return card;
}

void MenuItemGrid::placeCards()
{
    if (m_placing)
        return; // moving the view to keep what is on screen calls back: the caller places
    const QScopedValueRollback placing(m_placing, true);
    watchScrolling();
    measureRowsNearView();
    // Read again, because measuring may have scrolled the view and moved the rows.
    const QRect span = visibleSpan();
    const int cell = cellWidth(width(), m_columns);
    QHash<QString, MenuItemCard *> previous = std::exchange(m_cards, {});
    QList<std::pair<qsizetype, MenuItemCard *>> placed;
    for (qsizetype row = firstRowReaching(span.top()); row < m_rows.size() && m_rows[row].top <= span.bottom(); ++row) {
        for (qsizetype i = row * m_columns; i < std::min(m_entries.size(), (row + 1) * m_columns); ++i) {
            // If both places of a repeated id are in the span, the first gets the card and the
            // second cell stays blank.
            const Entry &entry = m_entries[i];
            if (m_cards.contains(entry.item->id))
                continue; // an id sent twice gets one card
            MenuItemCard *card = takeCard(entry.item->id, previous);
            m_cards.insert(entry.item->id, card);
            placed.append({i, card});
        }
    }
    for (MenuItemCard *unused : std::as_const(previous)) {
        unused->hide();
        // Without its binding, a spare card has its item set again on its next use, even if it is
        // the same one.
        m_bound.remove(unused);
        m_spare.append(unused);
    }
    for (const auto &[index, card] : placed) {
        const Entry &entry = m_entries[index];
        const Row &row = m_rows[index / m_columns];
        // Index 7 in 3 columns is row 2, column 1; with cells 322 wide its card starts at x = 338.
        const int column = int(index % m_columns);
        const Bound bound{entry.item, entry.availability};
        if (m_bound.value(card) != bound) {
            card->setItem(*entry.item, entry.availability);
            m_bound.insert(card, bound);
        }
        card->setGeometry(column * (cell + gap), row.top - windowTop(), cell, row.height);
        card->show();
    }
}

void MenuItemGrid::watchScrolling()
{
    if (m_scrollArea)
        return;
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(ancestor)) {
            m_scrollArea = area;
            connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &MenuItemGrid::placeCards);
            // A viewport can change height without the scroll value changing, so its resizes are
            // watched too.
            area->viewport()->installEventFilter(this);
            return;
        }
    }
}

bool MenuItemGrid::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange) {
        if (m_scrollArea)
            m_scrollArea->viewport()->removeEventFilter(this);
        // Forgotten before placeCards runs, so that watchScrolling searches the new ancestors.
        m_scrollArea = nullptr;
    }
    if ((event->type() == QEvent::Show || event->type() == QEvent::ParentChange) && width() > 0) {
        layOutRows(width());
        placeCards();
    }
    return TallContent::event(event);
}

bool MenuItemGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (m_scrollArea && watched == m_scrollArea->viewport() && event->type() == QEvent::Resize)
        placeCards();
    return QWidget::eventFilter(watched, event);
}

void MenuItemGrid::windowMoved()
{
    placeCards();
}

void MenuItemGrid::resizeEvent(QResizeEvent *)
{
    layOutRows(width());
    placeCards();
}

MenuItemCard *MenuItemGrid::cardFor(const QString &itemId) const
{
    return m_cards.value(itemId);
}

QList<MenuItemCard *> MenuItemGrid::builtCards() const
{
    // Walks the entries rather than m_cards, as a hash has no useful order.
    QList<MenuItemCard *> cards;
    for (const Entry &entry : m_entries) {
        if (MenuItemCard *card = m_cards.value(entry.item->id))
            cards.append(card);
    }
    return cards;
}

/*
 * Keeps a slot for each item and a card widget only for slots near the visible part. showCards
 * matches the new keys with the old slots, then placeCards walks the slots from top to bottom,
 * building, measuring, moving or retiring cards as it goes. Scrolling, resizing, layout requests
 * and window moves lead back to placeCards. Before each pass an anchor card is noted, and
 * afterwards the scroll bar is moved by as much as that card shifted. Slot positions count from
 * the top of the whole list; subtracting windowTop() turns them into widget coordinates.
 */
#include "ui/livelist/keyedcardcolumn.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QResizeEvent>
#include <QScrollBar>

namespace {

// The height taken for an item before any card was measured.
constexpr int firstGuessHeight = 240;

} // namespace

KeyedCardColumn::KeyedCardColumn(QWidget *parent)
    : TallContent(parent)
{
}

void KeyedCardColumn::setCardBuilder(Build build)
{
    m_build = std::move(build);
}

void KeyedCardColumn::showCards(const QList<Key> &keys)
{
    // Must come first: the anchor is read from the old ids and slots, which are replaced below.
    const std::optional<Anchor> before = anchor();
    QHash<QString, Slot> kept;
    kept.reserve(keys.size());
    QStringList ids;
    ids.reserve(keys.size());
    for (int i = 0; i < keys.size(); ++i) {
        const Key &key = keys.at(i);
        if (kept.contains(key.id))
            continue; // the feed keeps one item per id; a stray twin gets no second card
        // Taking the slot out leaves only vanished items in m_slots: going from a, b, c to b, d
        // leaves a and c for the loop below to retire.
        Slot slot = m_slots.take(key.id);
        if (slot.card && (slot.record != key.record || slot.variant != key.variant)) {
            // The index stays -1 when the focus is on the card itself or on a control outside the
            // Tab order; then no focus is handed over.
            if (holdsFocus(slot.card))
                slot.focusIndex = int(focusableControls(slot.card).indexOf(QApplication::focusWidget()));
            retire(slot.card); // its height stays as the guess for the new card
            slot.card = nullptr;
        }
        slot.record = key.record;
        slot.variant = key.variant;
        slot.index = i;
        kept.insert(key.id, slot);
        ids.append(key.id);
    }
    for (const Slot &gone : std::as_const(m_slots)) {
        if (gone.card)
            retire(gone.card);
    }
    m_slots = std::move(kept);
    m_ids = std::move(ids);
    placeCards(before);
}

QWidget *KeyedCardColumn::cardFor(const QString &id) const
{
    const auto found = m_slots.constFind(id);
    return found == m_slots.constEnd() ? nullptr : found->card;
}

QList<QWidget *> KeyedCardColumn::cards() const
{
    QList<QWidget *> built;
    for (const QString &id : m_ids) {
        if (QWidget *card = m_slots.value(id).card)
            built.append(card);
    }
    return built;
}

bool KeyedCardColumn::event(QEvent *event)
{
    // A card asks for another size when its content changes.
    if (event->type() == QEvent::LayoutRequest)
        placeCards();
    return TallContent::event(event);
}

bool KeyedCardColumn::eventFilter(QObject *watched, QEvent *event)
{
    // A taller viewport shows more cards even if the column's own size stays the same.
    if (m_scrollArea && watched == m_scrollArea->viewport() && event->type() == QEvent::Resize)
        placeCards();
    return QWidget::eventFilter(watched, event);
}

void KeyedCardColumn::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Card heights depend on the width alone, so a pure height change needs no new pass.
    if (event->size().width() != event->oldSize().width())
        placeCards();
}

void KeyedCardColumn::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The search waits until the column is shown, when it normally sits inside its scroll area.
    watchScrolling();
    placeCards();
}

void KeyedCardColumn::windowMoved()
{
    placeCards();
}

KeyedCardColumn::Span KeyedCardColumn::buildSpan() const
{
    // Cards beyond the visible part are built too, so a scroll step finds its cards ready.
    if (m_scrollArea && isVisible()) {
        const QWidget *viewport = m_scrollArea->viewport();
        // The viewport's top edge in list coordinates. At 2000 with a viewport 900 high, cards are
        // built from 1200 to 3700.
        const int visibleTop = mapFrom(viewport, QPoint(0, 0)).y() + windowTop();
        return {visibleTop, visibleTop - builtBeyondView, visibleTop + viewport->height() + builtBeyondView};
    }
    return {0, 0, offscreenViewportHeight + builtBeyondView};
}

std::optional<KeyedCardColumn::Anchor> KeyedCardColumn::anchor() const
{
    // At the top of the list nothing is held: an item arriving there should push the rest down.
    if (!m_scrollArea || !isVisible())
        return std::nullopt;
    const int visibleTop = buildSpan().visibleTop;
    if (visibleTop <= 0)
        return std::nullopt;
    for (const QString &id : m_ids) {
        const Slot &slot = m_slots[id];
        // Picks the first card whose bottom edge is below the visible top. With cards of 240 and a
        // visible top of 300 that is the second one, which spans 256 to 496.
        if (slot.top + slot.extent > visibleTop)
            return Anchor{id, slot.top};
    }
    return std::nullopt;
}

void KeyedCardColumn::placeCards()
{
    placeCards(anchor());
}

void KeyedCardColumn::placeCards(const std::optional<Anchor> &anchor)
{
    // Showing, resizing or scrolling below can call back into this method. Such a call is only
    // noted, and one more pass follows with a fresh anchor.
    if (m_placing) {
        m_placeAgain = true;
        return;
    }
    m_placing = true;
    const Span span = buildSpan();
    const int width = this->width();
    const int guess = guessedHeight();
    int y = 0;
    for (const QString &id : std::as_const(m_ids)) {
        Slot &slot = m_slots[id];
        int extent = slot.measured >= 0 ? slot.measured : guess;
        const bool near = y < span.bottom && y + extent > span.top;
        // A focused card stays built however far it is scrolled away, because retiring it would
        // lose the keyboard focus.
        if (near || (slot.card && holdsFocus(slot.card))) {
            if (!slot.card) {
                // This may happen on a scroll long after showCards, so the builder's list must
                // still match the keys last shown.
                slot.card = m_build(slot.index);
                slot.card->setParent(this);
            }
            // The width goes first: a card may arrange itself by its width.
            slot.card->setGeometry(0, y - windowTop(), width, extent);
            slot.card->show();
            extent = measure(slot.card, width);
            slot.card->setGeometry(0, y - windowTop(), width, extent);
            slot.measured = extent;
            if (slot.focusIndex >= 0) {
                const QList<QWidget *> controls = focusableControls(slot.card);
                if (!controls.isEmpty())
                    controls.at(std::min(slot.focusIndex, int(controls.size()) - 1))->setFocus(Qt::OtherFocusReason);
            }
        } else if (slot.card) {
            retire(slot.card);
            slot.card = nullptr;
        }
        // The hand-over of focus is valid for one pass only; a card built later does not grab the
        // focus.
        slot.focusIndex = -1;
        slot.top = y;
        slot.extent = extent;
        y += extent + spacing;
    }
    // Removes the gap after the last card: two cards of 240 leave y at 512, but the column is 496
    // high.
    setFullHeight(m_ids.isEmpty() ? 0 : y - spacing);
    if (anchor) {
        const auto found = m_slots.constFind(anchor->id);
        // An anchor that moved from 2048 to 2148 scrolls the view down by 100. An anchor whose
        // item is gone causes no shift.
        if (found != m_slots.constEnd() && found->top != anchor->top)
            followShift(found->top - anchor->top);
    }
    // Cleared only after the shift, so the scroll bar's valueChanged signal ends up as a further
    // pass and not as a nested one.
    m_placing = false;
    if (m_placeAgain) {
        m_placeAgain = false;
        placeCards();
    }
}

int KeyedCardColumn::guessedHeight() const
{
    qint64 sum = 0;
    int count = 0;
    // Slots whose card was retired still count, as they keep their measured height. Heights of 240
    // and 300 give a guess of 270.
    for (const Slot &slot : m_slots) {
        if (slot.measured >= 0) {
            sum += slot.measured;
            ++count;
        }
    }
    return count > 0 ? int(sum / count) : firstGuessHeight;
}

bool KeyedCardColumn::holdsFocus(const QWidget *card) const
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == card || card->isAncestorOf(focus));
}

QList<QWidget *> KeyedCardColumn::focusableControls(const QWidget *card)
{
    QList<QWidget *> controls;
    for (QWidget *child : card->findChildren<QWidget *>()) {
        // Tests the Tab bit, which strong and wheel focus include. Old and new cards are filtered
        // alike, so an index from one fits the other.
        if (child->focusPolicy() & Qt::TabFocus)
            controls.append(child);
    }
    return controls;
}

int KeyedCardColumn::measure(QWidget *card, int width) const
{
    const int height = card->heightForWidth(width);
    // heightForWidth gives -1 for a card whose height does not depend on its width.
    return height >= 0 ? height : card->sizeHint().height();
}

void KeyedCardColumn::watchScrolling()
{
    // Once an area is found, later shows return here, so the signals are connected only once.
    if (m_scrollArea)
        return;
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(ancestor)) {
            m_scrollArea = area;
            break;
        }
    }
    if (!m_scrollArea)
        return;
    QScrollBar *bar = m_scrollArea->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, qOverload<>(&KeyedCardColumn::placeCards));
    connect(bar, &QScrollBar::rangeChanged, this, [this] {
        // The shift had to wait for the scroll range to take in the new height; it gets this
        // one chance, so a stale remainder can never move a later scroll.
        applyPendingShift();
        m_pendingShift = 0;
    });
    m_scrollArea->viewport()->installEventFilter(this);
}

void KeyedCardColumn::followShift(int shift)
{
    m_pendingShift += shift;
    applyPendingShift();
}

void KeyedCardColumn::applyPendingShift()
{
    if (m_pendingShift == 0 || !m_scrollArea)
        return;
    QScrollBar *bar = m_scrollArea->verticalScrollBar();
    const int target = bar->value() + m_pendingShift;
    // At value 900 with a maximum of 1000, a shift of 250 aims at 1150: the bar goes to 1000 and
    // 150 stays pending until the range changes.
    const int reachable = std::clamp(target, bar->minimum(), bar->maximum());
    // Stored before setValue, whose signal can run placeCards at once and add to the pending
    // shift.
    m_pendingShift = target - reachable;
    bar->setValue(reachable);
}

void KeyedCardColumn::retire(QWidget *card)
{
    // A card may be replaced from inside one of its own button presses: delete it later.
    card->hide();
    card->deleteLater();
}

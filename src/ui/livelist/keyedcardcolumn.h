#pragma once

#include "ui/tallcontent.h"

#include <QHash>
#include <QPointer>

#include <functional>
#include <optional>

class QAbstractScrollArea;

// A column of cards 16 apart, one per item, in which only the cards within 800 pixels of the
// visible part of the enclosing scroll area exist, so a list of a thousand items costs about
// what a screenful costs. Each card is kept under its item's id: showing a new list reuses the card of every
// item whose record (the very same instance) and variant are unchanged, so unchanged cards
// keep their state, focus and place; only new or changed items get new cards, and a changed
// card that held the focus hands it to the same control of its successor. A card not
// built takes the height it had when it was last built, or the mean of the heights measured.
// When heights above the visible part change, the scroll position follows them, so what is
// on screen stays where it is. Any number of cards can be scrolled to: the column is a
// TallContent.
class KeyedCardColumn : public TallContent
{
    Q_OBJECT
public:
    struct Key
    {
        QString id;
        const void *record; // compared by identity, never dereferenced
        int variant = 0;    // whatever else the card was built from (a permission bit)
    };
    // Makes the card of the index-th key of the list last shown.
    using Build = std::function<QWidget *(int index)>;

    explicit KeyedCardColumn(QWidget *parent = nullptr);

    void setCardBuilder(Build build);
    // Shows one card per key in order; a key whose id came before gets no second card.
    void showCards(const QList<Key> &keys);

    // The card of id while it is built, else null.
    QWidget *cardFor(const QString &id) const;
    // How many items the column holds, built or not.
    int cardCount() const { return int(m_ids.size()); }
    // The cards built, in list order.
    QList<QWidget *> cards() const;

    static constexpr int spacing = 16;
    // How far beyond the visible part cards stay built, above and below.
    static constexpr int builtBeyondView = 800;
    // The height taken for the visible part while the column is not on screen.
    static constexpr int offscreenViewportHeight = 1080;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void windowMoved() override;

private:
    struct Slot
    {
        const void *record = nullptr;
        int variant = 0;
        int index = 0;        // of the item in the list last shown
        int measured = -1;    // the card's height when last built, -1 if never
        int top = 0;          // where it stands now
        int extent = 0;       // the height it takes now
        int focusIndex = -1;  // the control of the replaced card that held the focus
        QWidget *card = nullptr;
    };
    struct Anchor
    {
        QString id;
        int top;
    };
    struct Span
    {
        int visibleTop;
        int top;
        int bottom;
    };

    Span buildSpan() const;
    std::optional<Anchor> anchor() const;
    void placeCards();
    void placeCards(const std::optional<Anchor> &anchor);
    int guessedHeight() const;
    bool holdsFocus(const QWidget *card) const;
    static QList<QWidget *> focusableControls(const QWidget *card);
    int measure(QWidget *card, int width) const;
    void watchScrolling();
    void followShift(int shift);
    void applyPendingShift();
    void retire(QWidget *card);

    Build m_build;
    QStringList m_ids;
    QHash<QString, Slot> m_slots;
    QPointer<QAbstractScrollArea> m_scrollArea;
    bool m_placing = false;
    bool m_placeAgain = false;
    int m_pendingShift = 0;
};

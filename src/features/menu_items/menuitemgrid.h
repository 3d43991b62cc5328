#pragma once

#include "core/menu/menuitemlist.h"
#include "ui/tallcontent.h"

#include <QHash>
#include <QPointer>

class MenuItemCard;
class QAbstractScrollArea;

// The cards of the shown items in 1, 2 or 3 columns (by the window's width) 16 apart, rows as
// high as their highest card. Only the cards within builtBeyondView of the visible part of
// the enclosing scroll area exist; scrolling moves them to the items coming into view, so
// thousands of items cost what a screenful costs. Heights are measured without cards, only
// for the rows as they come near the view (a row not measured yet takes the mean height of
// those measured), and kept while the items' records and the width stay the same. Any number
// of rows can be scrolled to: the grid is a TallContent.
class MenuItemGrid : public TallContent
{
    Q_OBJECT
public:
    struct Entry
    {
        const MenuItem *item; // must outlive the entry: points into the page's list
        ItemAvailability availability;
    };

    explicit MenuItemGrid(QWidget *parent = nullptr);

    // Shows entries in order. recordsChanged: the list the entries point into is a new one, so
    // the heights measured before no longer hold.
    void setEntries(QList<Entry> entries, bool recordsChanged);
    const QList<Entry> &entries() const { return m_entries; }

    int columnCount() const { return m_columns; }
    // The card of the item while it is built, else null.
    MenuItemCard *cardFor(const QString &itemId) const;
    QList<MenuItemCard *> builtCards() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    // 1 below 640, 2 below 1024, else 3.
    static int columnsForWindowWidth(int width);
    static constexpr int gap = 16;
    static constexpr int builtBeyondView = 400;

Q_SIGNALS:
    void toggleAvailabilityRequested(const QString &itemId);
    void editRequested(const QString &itemId);
    void deleteRequested(const QString &itemId);
    void reorderRequested(const QString &draggedId, const QString &targetId);

protected:
    bool event(QEvent *event) override;
    void windowMoved() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Row
    {
        int top;
        int height;
    };
    int columnsNow() const;
    int cellWidth(int width, int columns) const;
    void layOutRows(int width);
    // Measures the entry at the measured width unless it was; true when it measured.
    bool measure(const Entry &entry);
    qsizetype firstRowReaching(int top) const;
    void measureRowsNearView();
    QRect visibleSpan() const;
    void placeCards();
    MenuItemCard *takeCard(const QString &itemId, QHash<QString, MenuItemCard *> &previous);
    void watchScrolling();

    QList<Entry> m_entries;
    QHash<const MenuItem *, int> m_heights; // by record, at m_measuredWidth
    qint64 m_measuredSum = 0;      // of m_heights, for the height taken by a row not measured
    int m_measuredWidth = -1;
    int m_columns = 1;
    QList<Row> m_rows;
    QHash<QString, MenuItemCard *> m_cards;
    // What each built card shows, so that scrolling leaves cards in place untouched.
    struct Bound
    {
        const MenuItem *item = nullptr;
        ItemAvailability availability;
        bool operator==(const Bound &) const = default;
    };
    QHash<MenuItemCard *, Bound> m_bound;
    QList<MenuItemCard *> m_spare;
    QPointer<QAbstractScrollArea> m_scrollArea;
    bool m_placing = false;
};

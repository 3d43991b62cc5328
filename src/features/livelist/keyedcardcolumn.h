#pragma once

#include <QHash>
#include <QWidget>

#include <functional>

class QVBoxLayout;

// A column of cards 16 apart in which each card is kept under its item's id. Showing a new
// list reuses the card of every item whose record (the very same instance) and variant are
// unchanged, so unchanged cards keep their state, focus and place; only new or changed items
// get new cards.
class KeyedCardColumn : public QWidget
{
    Q_OBJECT
public:
    struct Key
    {
        QString id;
        const void *record; // compared by identity, never dereferenced
        int variant = 0;    // whatever else the card was built from (a permission bit)
    };
    using Build = std::function<QWidget *(int index)>;

    explicit KeyedCardColumn(QWidget *parent = nullptr);

    // Shows one card per key in order; build(i) makes the card of keys[i] when none fits.
    void showCards(const QList<Key> &keys, const Build &build);

    QWidget *cardFor(const QString &id) const;
    int cardCount() const { return int(m_order.size()); }
    QList<QWidget *> cards() const { return m_order; }

private:
    struct Entry
    {
        const void *record;
        int variant;
        QWidget *card;
    };
    void retire(QWidget *card);

    QVBoxLayout *m_layout;
    QHash<QString, Entry> m_entries;
    QList<QWidget *> m_order;
};

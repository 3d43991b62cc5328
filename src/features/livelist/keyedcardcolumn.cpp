#include "features/livelist/keyedcardcolumn.h"

#include <QVBoxLayout>

KeyedCardColumn::KeyedCardColumn(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(16);
}

void KeyedCardColumn::showCards(const QList<Key> &keys, const Build &build)
{
    QHash<QString, Entry> kept;
    kept.reserve(keys.size());
    QList<QWidget *> order;
    order.reserve(keys.size());
    QList<std::pair<QWidget *, QWidget *>> replaced; // (old card, its successor)
    for (int i = 0; i < keys.size(); ++i) {
        const Key &key = keys.at(i);
        if (kept.contains(key.id))
            continue; // the feed keeps one item per id; a stray twin gets no second card
        auto found = m_entries.find(key.id);
        if (found != m_entries.end() && found->record == key.record && found->variant == key.variant) {
            kept.insert(key.id, *found);
            m_entries.erase(found);
        } else {
            QWidget *card = build(i);
            if (found != m_entries.end()) {
                replaced.append(std::make_pair(found->card, card));
                m_entries.erase(found);
            }
            kept.insert(key.id, Entry{key.record, key.variant, card});
        }
        order.append(kept.value(key.id).card);
    }

    // The common publish changes a few items in place: swap their cards where they stand,
    // which leaves every other card where it is.
    QList<QWidget *> swapped = m_order;
    for (const auto &[before, after] : std::as_const(replaced)) {
        const qsizetype index = swapped.indexOf(before);
        if (index >= 0)
            swapped[index] = after;
    }
    const bool inPlace = swapped == order;
    for (const auto &[before, after] : std::as_const(replaced)) {
        if (inPlace)
            delete m_layout->replaceWidget(before, after);
        retire(before);
    }
    for (const Entry &stale : std::as_const(m_entries))
        retire(stale.card);
    m_entries = std::move(kept);

    if (!inPlace) {
        // Re-adding the same widgets in a new order moves them without rebuilding anything.
        while (m_layout->count() > 0)
            delete m_layout->takeAt(0);
        for (QWidget *card : std::as_const(order))
            m_layout->addWidget(card);
    }
    m_order = std::move(order);
}

QWidget *KeyedCardColumn::cardFor(const QString &id) const
{
    const auto found = m_entries.constFind(id);
    return found == m_entries.constEnd() ? nullptr : found->card;
}

void KeyedCardColumn::retire(QWidget *card)
{
    // A card may be replaced from inside one of its own button presses: delete it later.
    card->hide();
    m_layout->removeWidget(card);
    card->deleteLater();
}

#pragma once

#include "core/models/menu.h"
#include "core/query/watchedquery.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class AppContext;
class ChipMultiSelect;
class QLabel;
class QVBoxLayout;

// The add-ons of a category as chips, one per add-on of the hotel. It holds no choice of its
// own: a tap hands onChanged the new ids, and the form sets them back. Ids of add-ons that are
// no longer listed get no chip and stay chosen.
class AddOnPicker : public QWidget
{
    Q_OBJECT
public:
    using OnChanged = std::function<void(const QStringList &ids)>;

    AddOnPicker(AppContext &context, QStringList selected, const QString &helpText, QWidget *parent = nullptr);

    void setSelected(const QStringList &selected);
    void setOnChanged(OnChanged onChanged) { m_onChanged = std::move(onChanged); }

    // Null while there are no add-ons to pick.
    ChipMultiSelect *chips() const { return m_chips; }
    QLabel *emptyText() const { return m_empty; }

    // selected after the chips of listed became chosen: those that stay keep their place,
    // new ones follow in tap order (here: list order).
    static QStringList toggled(const QStringList &selected, const QStringList &listed, const QSet<int> &chosen);

private:
    void rebuild();

    WatchedQuery<QList<AddOn>> m_addOns;
    QStringList m_selected;
    OnChanged m_onChanged;
    QVBoxLayout *m_chipSlot;
    ChipMultiSelect *m_chips = nullptr;
    QStringList m_chipLabels;
    QStringList m_chipIds;
    QLabel *m_empty;
};

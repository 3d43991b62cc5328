/*
 * Turns the watched add-on list and the chosen ids into chips, and a tap on the chips back into
 * ids. rebuild runs when the query changes and when setSelected brings a new choice. A tap goes
 * through toggled to m_onChanged and leaves m_selected as it is until the owner calls setSelected.
 * m_chipIds records what the present chips stand for: a chip's index is a position in it.
 */
#include "features/categories/addonpicker.h"

#include "core/format.h"
#include "core/menu/menuqueries.h"
#include "ui/chipmultiselect.h"
#include "ui/fieldlabel.h"
#include "ui/theme.h"

#include <QLabel>
#include <QVBoxLayout>

AddOnPicker::AddOnPicker(AppContext &context, QStringList selected, const QString &helpText, QWidget *parent)
    : QWidget(parent)
    , m_addOns([this] { rebuild(); })
    , m_selected(std::move(selected))
    , m_chipSlot(new QVBoxLayout)
    , m_empty(new QLabel(QStringLiteral("No add-ons yet. Create them under Add-Ons.")))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new FieldLabel(QStringLiteral("Add-Ons")));
    m_chipSlot->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_chipSlot);
    m_empty->setWordWrap(true);
    m_empty->setFont(appFont(14));
    m_empty->setStyleSheet(QStringLiteral("color: %1;").arg(AppColor::mutedText.name()));
    layout->addWidget(m_empty);
    layout->addSpacing(6);
    auto *help = new QLabel(helpText);
    help->setWordWrap(true);
    help->setFont(appFont(12));
    help->setStyleSheet(QStringLiteral("color: %1;").arg(AppColor::mutedText.name()));
    layout->addWidget(help);
    // Set last, because the watch leads to rebuild, which uses m_chipSlot and m_empty, and these
    // are made after m_addOns.
    m_addOns.set(addOnsProvider(context));
}

void AddOnPicker::setSelected(const QStringList &selected)
{
    m_selected = selected;
    rebuild();
}

// For example, selected x, b, a with listed a, b, c and chosen 0 and 2: x has no chip and stays, b
// is dropped, a stays and c is appended, giving x, a, c.
QStringList AddOnPicker::toggled(const QStringList &selected, const QStringList &listed, const QSet<int> &chosen)
{
    QStringList next;
    for (const QString &id : selected) {
        const auto index = listed.indexOf(id);
        if (index < 0 || chosen.contains(int(index)))
            next.append(id);
    }
    for (int index = 0; index < listed.size(); ++index) {
        if (chosen.contains(index) && !next.contains(listed.at(index)))
            next.append(listed.at(index));
    }
    return next;
}

void AddOnPicker::rebuild()
{
    const QList<AddOn> addOns = m_addOns.data().value_or(QList<AddOn>());
    QStringList labels;
    QStringList ids;
    QSet<int> chosen;
    for (const AddOn &addOn : addOns) {
        // The size before the append is the index this add-on is about to get.
        if (m_selected.contains(addOn.id))
            chosen.insert(int(ids.size()));
        ids.append(addOn.id);
        labels.append(addOn.name + QStringLiteral(" · +") + formatMoney(addOn.price));
    }
    m_empty->setVisible(addOns.isEmpty());
    // A tap only changes the choice: the chips stay.
    if (m_chips && labels == m_chipLabels && ids == m_chipIds) {
        // With the list unchanged, a setSelected made from inside the chips' own signal ends here,
        // so the sender is not deleted while it emits.
        m_chips->setSelected(chosen);
        return;
    }
    // A new name or price also leads here, since the labels contain both.
    delete m_chips;
    m_chips = nullptr;
    m_chipLabels = labels;
    m_chipIds = ids;
    if (addOns.isEmpty())
        return;
    m_chips = new ChipMultiSelect(labels, chosen);
    m_chipSlot->addWidget(m_chips);
    connect(m_chips, &ChipMultiSelect::changed, this, [this](const QSet<int> &indexes) {
        if (m_onChanged)
            m_onChanged(toggled(m_selected, m_chipIds, indexes));
    });
}

/*
 * Shows the filters it is given in a search box and five menus, and sends the user's choices out
 * as signals. A menu knows only the index of an entry, so the values behind the entries are kept
 * beside it in the same order. show() refills both lists together, and the handler from addMenu
 * translates a chosen index back into a value. The filters themselves are not stored here.
 */
#include "features/menu_items/itemsfilterbar.h"

#include "core/models/menulabels.h"
#include "ui/flowlayout.h"
#include "ui/searchbox.h"
#include "ui/selectmenu.h"

#include <QBoxLayout>

namespace {

QString dietLabel(const QString &value)
{
    for (const KeyLabel &entry : foodTypeLabels()) {
        if (entry.key == value)
            return entry.label;
    }
    // A food type without a label is shown by its raw value.
    return value;
}

} // namespace

ItemsFilterBar::ItemsFilterBar(QWidget *parent)
    : QWidget(parent)
    , m_search(new SearchBox(QStringLiteral("Search items...")))
    , m_layout(new QBoxLayout(QBoxLayout::TopToBottom, this))
    , m_menus(new FlowLayout(nullptr, 12))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(12);
    m_layout->addWidget(m_search, 0, Qt::AlignTop);
    m_layout->addLayout(m_menus, 1);
    m_search->setOnChanged([this](const QString &text) { Q_EMIT searchChanged(text); });
    m_category = addMenu(176, &ItemsFilterBar::categoryChosen);
    m_subcategory = addMenu(176, &ItemsFilterBar::subcategoryChosen);
    m_diet = addMenu(148, &ItemsFilterBar::dietChosen);
    m_availability = addMenu(148, &ItemsFilterBar::availabilityChosen);
    m_tag = addMenu(148, &ItemsFilterBar::tagChosen);
}

// chosen is the signal to send for this menu, passed as a member pointer so that one handler
// serves the five menus.
ItemsFilterBar::Menu ItemsFilterBar::addMenu(int minWidth, void (ItemsFilterBar::*chosen)(const QString &))
{
    Menu menu{new SelectMenu({}, -1, minWidth, this), {}};
    m_menus->addWidget(menu.menu);
    // Looked up by the menu at the time of the choice: its values change with the lists.
    SelectMenu *select = menu.menu;
    // The handler captures the SelectMenu, not the local Menu, which is returned by value and gone
    // by the time of a choice. It finds the member holding that pointer, so a new menu must be
    // added to this list too.
    connect(select, &SelectMenu::chosen, this, [this, select, chosen](int index) {
        for (const Menu *each : {&m_category, &m_subcategory, &m_diet, &m_availability, &m_tag}) {
            if (each->menu == select && index >= 0 && index < each->values.size()) {
                Q_EMIT (this->*chosen)(each->values.at(index));
                return;
            }
        }
    });
    return menu;
}

// values and labels must have the same length and order. A selected value that is not among them
// shows the first entry, which show() makes "all" for the lists it builds itself.
void ItemsFilterBar::fill(Menu &menu, const QStringList &values, const QStringList &labels, const QString &selected)
{
    menu.values = values;
    const qsizetype index = values.indexOf(selected);
    menu.menu->setOptions(labels, int(index < 0 ? 0 : index));
}

// This name hides QWidget::show(), so a call without arguments does not compile on an
// ItemsFilterBar.
void ItemsFilterBar::show(const MenuItemFilters &filters, const Choices &choices)
{
    const QString all = QStringLiteral("all");

    QStringList values{all};
    QStringList labels{QStringLiteral("All Categories")};
    for (const MainCategory &main : choices.mainCategories) {
        values.append(main.id);
        labels.append(main.name);
    }
    if (!values.contains(filters.category)) {
        // A category of another outlet stays chosen until the user picks again.
        values.append(filters.category);
        labels.append(QStringLiteral("Category"));
    }
    fill(m_category, values, labels, filters.category);

    values = {all};
    labels = {QStringLiteral("All Subcategories")};
    // With "all" as the category the menu keeps its single entry and is disabled below, since
    // subcategories are listed for one chosen category.
    if (filters.category != all) {
        for (const Subcategory &sub : choices.subcategories) {
            if (sub.mainCategoryId == filters.category) {
                values.append(sub.id);
                labels.append(sub.name);
            }
        }
    }
    fill(m_subcategory, values, labels, filters.subcategory);
    m_subcategory.menu->setEnabled(filters.category != all);

    values = dietFilterValues(choices.foodTypes);
    labels.clear();
    for (const QString &value : values)
        labels.append(value == all ? QStringLiteral("All Types") : dietLabel(value));
    fill(m_diet, values, labels, filters.diet);

    fill(m_availability, {all, QStringLiteral("available"), QStringLiteral("unavailable")},
         {QStringLiteral("All Items"), QStringLiteral("Available"), QStringLiteral("Unavailable")}, filters.availability);

    values = {all};
    labels = {QStringLiteral("All Tags")};
    for (const MenuTag &tag : choices.tags) {
        values.append(tag.id);
        labels.append(tag.name);
    }
    fill(m_tag, values, labels, filters.tag);
}

void ItemsFilterBar::resizeEvent(QResizeEvent *event)
{
    const bool sideBySide = width() >= 640;
    // The layout is touched only when the width crosses 640: going from 700 to 900 changes nothing
    // here.
    if (sideBySide != m_sideBySide) {
        m_sideBySide = sideBySide;
        m_layout->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        m_layout->setSpacing(sideBySide ? 16 : 12);
        // Side by side, the equal minimum and maximum fix the search at 384; stacked, it may
        // shrink with the bar.
        m_search->setMinimumWidth(sideBySide ? 384 : 0);
        m_search->setMaximumWidth(384);
    }
    QWidget::resizeEvent(event);
}

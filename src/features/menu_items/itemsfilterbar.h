#pragma once

#include "core/menu/menuitemlist.h"

#include <QStringList>
#include <QWidget>

class FlowLayout;
class QBoxLayout;
class SearchBox;
class SelectMenu;

// The search box and the five menus of the items page (category, subcategory, diet,
// availability, tag). It shows the filters it is given and reports each choice; the page
// stores them. From 640 wide the search sits left of the menus, below that above them.
class ItemsFilterBar : public QWidget
{
    Q_OBJECT
public:
    struct Choices
    {
        QList<MainCategory> mainCategories;
        QList<Subcategory> subcategories;
        QList<MenuTag> tags;
        QStringList foodTypes;
    };

    explicit ItemsFilterBar(QWidget *parent = nullptr);

    void show(const MenuItemFilters &filters, const Choices &choices);

    SearchBox *searchBox() const { return m_search; }
    SelectMenu *categoryMenu() const { return m_category.menu; }
    SelectMenu *subcategoryMenu() const { return m_subcategory.menu; }
    SelectMenu *dietMenu() const { return m_diet.menu; }
    SelectMenu *availabilityMenu() const { return m_availability.menu; }
    SelectMenu *tagMenu() const { return m_tag.menu; }
    bool isSideBySide() const { return m_sideBySide; }

Q_SIGNALS:
    void searchChanged(const QString &text);
    void categoryChosen(const QString &value);
    void subcategoryChosen(const QString &value);
    void dietChosen(const QString &value);
    void availabilityChosen(const QString &value);
    void tagChosen(const QString &value);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // A menu and the values behind its entries.
    struct Menu
    {
        SelectMenu *menu = nullptr;
        QStringList values;
    };
    Menu addMenu(int minWidth, void (ItemsFilterBar::*chosen)(const QString &));
    static void fill(Menu &menu, const QStringList &values, const QStringList &labels, const QString &selected);

    SearchBox *m_search;
    Menu m_category;
    Menu m_subcategory;
    Menu m_diet;
    Menu m_availability;
    Menu m_tag;
    QBoxLayout *m_layout;
    FlowLayout *m_menus;
    bool m_sideBySide = false;
};

#pragma once

#include "core/menu/categoryoverrides.h"
#include "core/menu/menuqueries.h"
#include "core/query/watchedquery.h"
#include "ui/pagescaffold.h"

#include <QCoroTask>

class AppButton;
class MainCategoryCard;
class QueryContent;
class ReorderableColumn;

// "Categories": the main categories of the chosen outlet as cards with their subcategories,
// reordered by dragging, hidden for a while, edited, deleted and added. Between a change and
// the next read of the lists the page shows the dragged positions and used switches itself.
class CategoriesPage : public PageScaffold
{
    Q_OBJECT
public:
    explicit CategoriesPage(AppContext &context, QWidget *parent = nullptr);

    void refreshCategoriesPage();
    void reorderMainCategories(int from, int to);
    void reorderSubcategories(const QString &mainCategoryId, int from, int to);
    void toggleMainCategoryAvailability(const MainCategory &main);
    void toggleSubcategoryAvailability(const Subcategory &sub);
    void confirmDeleteMainCategory(const MainCategory &main);
    void confirmDeleteSubcategory(const Subcategory &sub);
    QCoro::Task<> openMainCategoryForm(std::optional<MainCategory> main);
    QCoro::Task<> openSubcategoryForm(std::optional<MainCategory> main, std::optional<Subcategory> sub);

    const CategoriesPageState &state() const { return m_state; }
    const QList<MainCategory> &shownMains() const { return m_shownMains; }
    QList<Subcategory> shownGroup(const QString &mainCategoryId) const { return m_groups.value(mainCategoryId); }
    QList<MainCategoryCard *> cards() const { return m_cards; }
    AppButton *addSubcategoryButton() const { return m_addSub; }
    AppButton *addMainButton() const { return m_addMain; }
    QueryContent *content() const { return m_content; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void watchOutlet();
    void onListChanged(bool settled);
    void rebuild();
    QWidget *buildCard(const MainCategory &main);
    void discardAllThree();
    // Takes its own copy: the redraw replaces the lists the caller's category may be in.
    template<typename Category>
    void toggleAvailability(Category category, bool isMain);
    // Saves a new order; the lists of the outlet shown now are read again whatever page is shown then.
    void saveOrder(QCoro::Task<bool> save);
    void deleteCategory(QCoro::Task<> removal, const QString &deleted);

    AppContext &m_context;
    MenuRepository &m_menu;
    State<OutletKey> &m_selectedOutlet;
    OutletKey m_outlet;
    WatchedQuery<QList<MainCategory>> m_mains;
    WatchedQuery<QList<Subcategory>> m_subs;
    CategoriesPageState m_state;
    QList<MainCategory> m_shownMains;
    QHash<QString, QList<Subcategory>> m_groups;
    QList<MainCategoryCard *> m_cards;
    AppButton *m_addSub;
    AppButton *m_addMain;
    QueryContent *m_content;
    bool m_wide = true;
};

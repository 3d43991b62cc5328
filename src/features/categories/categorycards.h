#pragma once

#include "core/models/menu.h"
#include "features/categories/categorywidgets.h"
#include "ui/sectioncard.h"

#include <functional>

class ReorderableColumn;

// A subcategory inside its main category's card.
class SubcategoryRow : public QWidget
{
    Q_OBJECT
public:
    SubcategoryRow(const Subcategory &subcategory, bool shownAvailable, const CategoryActions &actions,
                   QWidget *parent = nullptr);

    CategoryDragHandle *dragHandle() const { return m_handle; }
    QString categoryId() const { return m_id; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_id;
    CategoryDragHandle *m_handle;
};

// One main category with its subcategories: a header band with its grip, picture, name,
// schedule and actions, then the subcategories in their order.
class MainCategoryCard : public SectionCard
{
    Q_OBJECT
public:
    // wide: a window of 640 or more.
    MainCategoryCard(const MainCategory &main, int subcategoryCount, bool shownAvailable, bool wide,
                     const CategoryActions &actions, QWidget *parent = nullptr);

    void addSubcategoryRow(SubcategoryRow *row);

    CategoryDragHandle *dragHandle() const { return m_handle; }
    QString categoryId() const { return m_id; }
    // Null while the category has no subcategories.
    ReorderableColumn *subcategoryColumn() const { return m_subcategories; }

Q_SIGNALS:
    void subcategoryMoved(int from, int to);

private:
    QString m_id;
    CategoryDragHandle *m_handle;
    ReorderableColumn *m_subcategories = nullptr;
};

// Draws widget at 60% opacity while it is shown unavailable.
void dimWhenUnavailable(QWidget *widget, bool shownAvailable);

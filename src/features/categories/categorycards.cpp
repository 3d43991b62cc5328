/*
 * Builds the card of one main category: a header band and, below it, a column of subcategory rows
 * that is made when the first row arrives. Band and row follow the same order of grip, picture,
 * text and action buttons, and each is dimmed as the last step of its constructor. Nothing here
 * changes the menu: the buttons run the callbacks passed in, and a move the column reports leaves
 * the card as subcategoryMoved.
 */
#include "features/categories/categorycards.h"

#include "core/models/availabilitylabel.h"
#include "features/categories/reorderablecolumn.h"
#include "ui/theme.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

QWidget *textColumn(QWidget *title, QWidget *schedule)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(title);
    layout->addWidget(schedule);
    return column;
}

} // namespace

// The effect covers the widget with its children, so the rows inside a dimmed card fade along with
// it. An available widget returns early and keeps whatever effect it already has, which suits
// widgets that were just built.
void dimWhenUnavailable(QWidget *widget, bool shownAvailable)
{
    if (shownAvailable)
        return;
    auto *dim = new QGraphicsOpacityEffect(widget);
    dim->setOpacity(0.6);
    // The widget takes ownership of the effect.
    widget->setGraphicsEffect(dim);
}

SubcategoryRow::SubcategoryRow(const Subcategory &subcategory, bool shownAvailable, const CategoryActions &actions,
                               QWidget *parent)
    : QWidget(parent)
    , m_id(subcategory.id)
    , m_handle(new CategoryDragHandle(16))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->addWidget(m_handle);
    // Without a picture the row shows a bare chevron rather than a thumbnail's placeholder.
    if (subcategory.image) {
        layout->addWidget(makeCategoryThumbnail(subcategory.image, 32, 6, CategoryIcons::chevron));
    } else {
        auto *chevron = new QLabel;
        chevron->setPixmap(iconPixmap(CategoryIcons::chevron, 18, AppColor::mutedText, devicePixelRatioF()));
        layout->addWidget(chevron);
    }
    // Stretch 1 gives the text all spare width, which keeps the buttons at the right edge.
    layout->addWidget(textColumn(makeCategoryTitle(subcategory.name, 14, shownAvailable, true),
                                 makeCategoryScheduleLine(scheduleSummary(subcategory.availability), 10)),
                      1);
    layout->addWidget(makeCategoryRowActions(shownAvailable, actions));
    dimWhenUnavailable(this, shownAvailable);
}

void SubcategoryRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // A 1-pixel pen is centred on its path, so the half-pixel inset keeps the whole line inside
    // the widget; on the bare rect the outer half would be cut off.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter.fillPath(path, AppColor::fieldFill);
    painter.setPen(QPen(AppColor::withOpacity(AppColor::outline, 0.8), 1));
    painter.drawPath(path);
}

MainCategoryCard::MainCategoryCard(const MainCategory &main, int subcategoryCount, bool shownAvailable, bool wide,
                                   const CategoryActions &actions, QWidget *parent)
    : SectionCard(parent)
    , m_id(main.id)
    , m_handle(new CategoryDragHandle(20))
{
    setPadding(0);
    auto *band = new QWidget;
    auto *bandLayout = new QHBoxLayout(band);
    bandLayout->setContentsMargins(16, 14, 12, 14);
    bandLayout->setSpacing(12);
    bandLayout->addWidget(m_handle);
    bandLayout->addWidget(makeCategoryThumbnail(main.image, wide ? 48 : 40, 8, CategoryIcons::tree));
    // The count comes from the caller, not from the rows added later, so the two must agree: 3
    // gives "• 3 subcategories" after the schedule.
    const QString line = scheduleSummary(main.availability) + QStringLiteral(" • ") + QString::number(subcategoryCount)
                         + QStringLiteral(" subcategories");
    bandLayout->addWidget(textColumn(makeCategoryTitle(main.name, 16, shownAvailable, false),
                                     makeCategoryScheduleLine(line, 12)),
                          1);
    bandLayout->addWidget(makeCategoryRowActions(shownAvailable, actions));
    addWidget(band);
    dimWhenUnavailable(this, shownAvailable);
}

void MainCategoryCard::addSubcategoryRow(SubcategoryRow *row)
{
    // The column is connected once, with its creation. Connecting on every call would repeat
    // subcategoryMoved for a single move.
    if (!m_subcategories) {
        auto *inset = new QWidget;
        auto *insetLayout = new QVBoxLayout(inset);
        insetLayout->setContentsMargins(16, 0, 16, 16);
        m_subcategories = new ReorderableColumn(8);
        insetLayout->addWidget(m_subcategories);
        addWidget(inset);
        connect(m_subcategories, &ReorderableColumn::rowMoved, this, &MainCategoryCard::subcategoryMoved);
    }
    m_subcategories->addRow(row, row->dragHandle());
}

/*
 * Shows a titled ranking in a card that switches between a skeleton, an empty text and the list.
 * setRows picks the view and rebuilds the row widgets only when the rows differ from m_rows, which
 * mirrors the widgets now in the list layout. The rank is the position in the given list plus one;
 * nothing is sorted here, so the caller sets the order.
 */
#include "features/insights/toplistcard.h"

#include "features/insights/plainlabel.h"
#include "features/insights/viewstack.h"
#include "ui/skeletonlines.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// One ranked row on a lightly shaded rounded box.
class TopListRowView : public QWidget
{
public:
    TopListRowView(int rank, const TopListRow &row)
    {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(12, 8, 12, 8);
        layout->setSpacing(12);
        QLabel *rankLabel = plainLabel(QString::number(rank) + u'.', TextStyle::labelLarge);
        // One width for the rank column makes the names start at the same place in each row.
        rankLabel->setFixedWidth(28);
        rankLabel->setStyleSheet(QStringLiteral("color: %1").arg(AppColor::mutedText.name()));
        layout->addWidget(rankLabel);

        auto *text = new QVBoxLayout;
        text->setSpacing(2);
        QLabel *name = plainLabel(row.name, TextStyle::bodyMedium);
        name->setWordWrap(true);
        // Caps the name at two lines plus 2 spare units, for example 42 at a line spacing of 20;
        // further lines are cut off.
        name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
        // Ignoring the label's width hint keeps a long name from widening the card. The name gets
        // the width left over through the stretch of its column.
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        text->addWidget(name);
        if (!row.detail.isEmpty())
            text->addWidget(plainLabel(row.detail, TextStyle::bodySmall));
        layout->addLayout(text, 1);

        layout->addWidget(plainLabel(QString::number(row.count), TextStyle::titleSmall));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColor::withOpacity(AppColor::lightSurface, 0.6));
        painter.drawRoundedRect(rect(), 10, 10);
    }
};

} // namespace

TopListCard::TopListCard(const QString &title, const QString &emptyText, QWidget *parent)
    : SectionCard(parent)
    , m_stack(new ViewStack)
    , m_loading(new SkeletonLines(3, 36))
    , m_empty(plainLabel(emptyText, TextStyle::bodyMedium))
    , m_list(new QWidget)
    , m_listLayout(new QVBoxLayout(m_list))
{
    addWidget(plainLabel(title, TextStyle::titleMedium));
    contentLayout()->addSpacing(12);
    addWidget(m_stack);
    m_empty->setStyleSheet(QStringLiteral("color: %1").arg(AppColor::mutedText.name()));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setMinimumHeight(60);
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    m_listLayout->setSpacing(8);
    m_stack->addView(m_loading);
    m_stack->addView(m_empty);
    m_stack->addView(m_list);
}

void TopListCard::showLoading()
{
    m_stack->setCurrent(m_loading);
}

void TopListCard::setRows(const QList<TopListRow> &rows)
{
    // The list widgets and m_rows stay as they are here, so when the same rows come back they are
    // shown again without a rebuild.
    if (rows.isEmpty()) {
        m_stack->setCurrent(m_empty);
        return;
    }
    m_stack->setCurrent(m_list);
    // Compared only after the switch above: the same rows may arrive while the skeleton is
    // showing, and the list must still replace it.
    if (rows == m_rows)
        return;
    m_rows = rows;
    // takeAt only detaches the layout item, and deleting the item does not delete its widget, so
    // both are deleted here. The loop ends when takeAt returns null for the emptied layout.
    while (QLayoutItem *item = m_listLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (qsizetype i = 0; i < rows.size(); ++i)
        m_listLayout->addWidget(new TopListRowView(int(i + 1), rows.at(i)));
}

bool TopListCard::isLoadingShown() const
{
    return m_stack->current() == m_loading;
}

bool TopListCard::isEmptyShown() const
{
    return m_stack->current() == m_empty;
}

QStringList TopListCard::shownRows() const
{
    QStringList shown;
    // m_rows outlives a switch to the skeleton or the empty text, so without this check rows that
    // are not on screen would be reported.
    if (m_stack->current() != m_list)
        return shown;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const TopListRow &row = m_rows.at(i);
        // Gives for example "1. Tea · Drinks · 12". An empty detail still keeps the separators
        // around it.
        shown.append(QStringLiteral("%1. %2 · %3 · %4").arg(i + 1).arg(row.name, row.detail).arg(row.count));
    }
    return shown;
}

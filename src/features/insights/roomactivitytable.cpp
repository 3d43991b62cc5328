/*
 * Shows the stays of a period in a card whose stack holds four views: skeleton, error, empty text
 * and table. showLoading, showError and setRows each pick the current view, and the is...Shown
 * methods simply compare against it, so there is no separate state flag to keep in step. New rows
 * go to the model first, then the room column and the table height are fitted to them, and only
 * then does the table become current. Taps and retries leave through two callbacks, either of
 * which may be unset.
 */
#include "features/insights/roomactivitytable.h"

#include "features/insights/plainlabel.h"
#include "features/insights/roomactivitymodel.h"
#include "features/insights/viewstack.h"
#include "ui/emptystate.h"
#include "ui/skeletonlines.h"
#include "ui/theme.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>

namespace {

// Fixed widths: sizing to contents would measure every one of thousands of rows.
constexpr int columnWidths[RoomActivityModel::columns] = {120, 170, 130, 130, 110, 300, 160};
// Inside a cell: 12 on each side, and the item view's own text margins.
constexpr int cellPadding = 2 * 12 + 8;

} // namespace

RoomActivityTable::RoomActivityTable(QWidget *parent)
    : SectionCard(parent)
    , m_stack(new ViewStack)
    , m_loading(new SkeletonLines(3, 44))
    , m_error(new ErrorState(QString(), [this] {
        // The callback is looked up when retry is pressed, not when the view is built, so
        // setOnRetry can be called after construction.
        if (m_onRetry)
            m_onRetry();
    }))
    , m_empty(plainLabel(QStringLiteral("No room activity in this period yet."), TextStyle::bodyMedium))
    , m_table(new QTableView)
    , m_model(new RoomActivityModel(this))
{
    addWidget(plainLabel(QStringLiteral("Room-wise activity"), TextStyle::titleMedium));
    QLabel *hint = plainLabel(QStringLiteral("Tap a room to see its full itemized order + request history for the stay."),
                              TextStyle::bodySmall);
    hint->setWordWrap(true);
    addWidget(hint);
    contentLayout()->addSpacing(12);

    addWidget(m_stack);

    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setStyleSheet(QStringLiteral("color: %1").arg(AppColor::mutedText.name()));
    m_empty->setContentsMargins(0, 40, 0, 40);

    m_table->setModel(m_model);
    // The view does not take ownership of its delegate; the parent given here is what deletes it
    // with the table.
    m_table->setItemDelegate(new RoomActivityDelegate(m_table));
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setShowGrid(false);
    m_table->setWordWrap(false);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setCursor(Qt::PointingHandCursor);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->verticalHeader()->hide();
    // Fixed row heights spare the view from measuring rows, and fitHeight relies on them when it
    // multiplies the row count by rowHeight.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(RoomActivityDelegate::rowHeight);
    QHeaderView *header = m_table->horizontalHeader();
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setFont(appFont(11, 600));
    header->setMinimumSectionSize(60);
    for (int column = 0; column < RoomActivityModel::columns; ++column)
        header->resizeSection(column, columnWidths[column]);
    // The last column takes the width the others leave, so its entry in columnWidths is only a
    // starting value. With the first six at their 960 in total, a viewport of 1200 gives it 240
    // instead of 160.
    header->setStretchLastSection(true);
    m_table->setStyleSheet(QStringLiteral("QTableView { background: transparent; border: none; }"
                                          "QHeaderView::section { background: %2; color: %3; border: none;"
                                          " border-bottom: 1px solid %1; padding: 8px 12px; }")
                               .arg(AppColor::outline.name(), AppColor::pageBackground.name(), AppColor::mutedText.name()));
    // The clicked signal still arrives with selection switched off. The callback receives a
    // reference into the model's list, which holds only until the rows change; code that keeps the
    // row needs its own copy.
    connect(m_table, &QTableView::clicked, this, [this](const QModelIndex &index) {
        if (m_onSelect && index.isValid() && index.row() < m_model->rows().size())
            m_onSelect(m_model->rows().at(index.row()));
    });

    m_stack->addView(m_loading);
    m_stack->addView(m_error);
    m_stack->addView(m_empty);
    m_stack->addView(m_table);
}

void RoomActivityTable::setOnSelect(std::function<void(const RoomActivityRow &)> onSelect)
{
    m_onSelect = std::move(onSelect);
}

void RoomActivityTable::setOnRetry(std::function<void()> onRetry)
{
    m_onRetry = std::move(onRetry);
}

void RoomActivityTable::showLoading()
{
    // The model keeps its previous rows meanwhile, so model()->rows() does not tell what is on
    // screen.
    m_stack->setCurrent(m_loading);
}

void RoomActivityTable::showError(const QString &message)
{
    m_error->setMessage(message);
    m_stack->setCurrent(m_error);
}

void RoomActivityTable::setRows(const QList<RoomActivityRow> &rows)
{
    // The model is updated even for an empty list, so that old rows do not linger in it. The early
    // return below also means that the fitting methods run with at least one row, and
    // fitRoomColumn reads its font from row 0.
    m_model->setRows(rows);
    if (rows.isEmpty()) {
        m_stack->setCurrent(m_empty);
        return;
    }
    fitRoomColumn();
    fitHeight();
    m_stack->setCurrent(m_table);
}

void RoomActivityTable::fitRoomColumn()
{
    // Only the room labels are measured, one line each, so that a long one is not cut.
    const QFontMetrics metrics(m_model->index(0, RoomActivityModel::room).data(Qt::FontRole).value<QFont>());
    int widest = 0;
    for (int row = 0; row < m_model->rowCount(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(m_model->index(row, RoomActivityModel::room).data().toString()));
    // Starts from the default width each time, so the column shrinks back once a long label is
    // gone. A widest label of 80 needs 112 and leaves the column at 120; one of 100 widens it to
    // 132.
    m_table->horizontalHeader()->resizeSection(RoomActivityModel::room,
                                               std::max(columnWidths[RoomActivityModel::room], widest + cellPadding));
}

void RoomActivityTable::fitHeight()
{
    // Three rows take 3 × 48 = 144, while twenty are capped at 12 × 48 = 576 and scroll inside the
    // table. The height of the horizontal scroll bar is added whether or not it is showing, so
    // that it does not cover the last row when it appears.
    const int rows = std::min<int>(visibleRows, m_model->rowCount());
    const int scrollBar = m_table->horizontalScrollBar()->sizeHint().height();
    m_table->setFixedHeight(m_table->horizontalHeader()->sizeHint().height() + rows * RoomActivityDelegate::rowHeight
                            + scrollBar + 2);
}

bool RoomActivityTable::isLoadingShown() const
{
    return m_stack->current() == m_loading;
}

bool RoomActivityTable::isErrorShown() const
{
    return m_stack->current() == m_error;
}

bool RoomActivityTable::isEmptyShown() const
{
    return m_stack->current() == m_empty;
}

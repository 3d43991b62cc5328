#pragma once

#include "core/models/insights.h"

#include <QAbstractTableModel>
#include <QFontMetrics>
#include <QList>
#include <QStyledItemDelegate>

// The room-wise activity table: one row per stay the backend reports, in its order.
class RoomActivityModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { room, guest, foodOrders, foodSpend, requests, byCategory, lastActivity };
    static constexpr int columns = lastActivity + 1;
    // The chip texts of the "BY CATEGORY" cell ("Housekeeping · 2"), as a QStringList.
    static constexpr int chipsRole = Qt::UserRole + 1;

    explicit RoomActivityModel(QObject *parent = nullptr);

    void setRows(QList<RoomActivityRow> rows);
    const QList<RoomActivityRow> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<RoomActivityRow> m_rows;
};

// One chip per request category with requests, in the categories' order; other keys and
// categories without requests give none.
QStringList roomCategoryChips(const CategoryCounts &requestsByCategory);

// A chip of a "BY CATEGORY" cell as drawn: its text and its span from the cell's inner left.
struct PlacedChip
{
    QString text;
    int x;
    int width;
    bool operator==(const PlacedChip &) const = default;
};
// Lays chips out left to right, 6 apart, within width; when they do not all fit, the last of
// them give way to one "+N" chip for the N left out, so that nothing crosses into the next
// column.
QList<PlacedChip> placeRoomChips(const QStringList &chips, const QFontMetrics &metrics, int width);

// Paints the "BY CATEGORY" cells as outlined chips; the other cells as text.
class RoomActivityDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    static constexpr int rowHeight = 48;
};

#pragma once

#include "core/models/stays.h"
#include "ui/tallcontent.h"
#include "ui/textadvances.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QStyledItemDelegate>

class PastStaysRows;

// The stays of the history, one row each: "Room 101 · Priya Sharma" and the two times.
class PastStaysModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { timesRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    void setStays(QList<Stay> stays);

    int rowCount(const QModelIndex &parent = {}) const override;
    // Display: the room and guest; timesRole: check-in and check-out joined by " → ".
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<Stay> m_stays;
    // Each row's times once formatted: a long history is measured at every width it is laid
    // out at, and formatting the times costs far more than the rest of a row.
    mutable QList<QString> m_times;
};

// Paints a history row: a light rounded box with the room and guest at its start and the
// times at its end, the times on a second line when both do not fit on one.
class PastStayDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit PastStayDelegate(QObject *parent = nullptr);

    static constexpr int gap = 8; // between rows

    // The height of a row (its gap included) at a given width.
    int rowHeight(const QString &who, const QString &times, int width) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    bool fitsOnOneLine(const QString &who, const QString &times, int width) const;

    TextAdvances m_who;
    TextAdvances m_times;
    int m_whoLine;   // line heights, asked for at every row measured
    int m_timesLine;
};

// The history as a list as tall as its rows, which the page scrolls: only the rows in view are
// painted, and every row can be scrolled to however long the history, as the list is a
// TallContent that shows its rows from windowTop() on. The rows are measured only while the
// list shows: a closed history costs nothing, however long.
class PastStaysView : public TallContent
{
    Q_OBJECT
public:
    explicit PastStaysView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model);
    // Where the row of index is painted, in this widget's coordinates.
    QRect visualRect(const QModelIndex &index) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void windowMoved() override;

private:
    void showRows(QAbstractItemModel *model);
    void fitHeight();

    PastStayDelegate *m_delegate;
    PastStaysRows *m_list;
    QPointer<QAbstractItemModel> m_rows; // shown while the list shows
    int m_fittedWidth = -1;
};

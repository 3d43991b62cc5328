#pragma once

#include <QHash>
#include <QListView>
#include <QPersistentModelIndex>
#include <QPointer>

#include <functional>

// A list whose rows are widgets of one kind, however many rows there are. The view is as tall
// as its rows (the page around it scrolls), paints each row in view from one hidden prototype
// widget, and gives a real widget only to the row under the mouse, the row holding the
// keyboard focus and a row whose action is still running. Tab and Backtab walk through the
// rows' controls as if every row were built.
//
// The model gives each row a key (keyRole, unique in the model) that follows the record
// through a new filter or read, and a height key (heightKeyRole): rows with equal height keys
// are measured once per width. Rows whose height depends on the width in a way the model
// cannot key alone (texts that wrap) get their key at each width from RowWidgets::heightKey.
class WidgetRowView : public QListView
{
    Q_OBJECT
public:
    enum Role { keyRole = Qt::UserRole + 100, heightKeyRole };

    struct RowWidgets
    {
        std::function<QWidget *()> create;                                   // an empty row
        // Shows a model row; called again for a live row at every reset, busy or not.
        std::function<void(QWidget *row, const QModelIndex &index)> fill;
        std::function<bool(QWidget *row)> isBusy;                            // an action of it runs
        // The row's height key at a width, asked of the never shown row that measures them;
        // heightKeyRole when unset.
        std::function<QString(const QWidget *measure, const QModelIndex &index, int width)> heightKey;
    };

    WidgetRowView(RowWidgets rows, int gap, QWidget *parent = nullptr);
    ~WidgetRowView() override;

    // Row keys for records' ids in list order: a repeated id gets a key of its own, so every
    // row keeps its place.
    static QStringList uniqueKeys(const QStringList &ids);

    void setModel(QAbstractItemModel *model) override;

    // The real widget of a row, built now when it has none (as the mouse over it would).
    QWidget *liveRow(int row);
    // The row's real widget when it has one.
    QWidget *liveRowOf(const QString &key) const;
    int liveRowCount() const { return int(m_live.size()); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void updateGeometries() override;

private:
    class Delegate;
    friend class Delegate;

    int rowHeight(const QModelIndex &index) const;
    void fillPrototype(const QModelIndex &index, int width) const;
    void paintRow(QPainter *painter, const QRect &rect, const QModelIndex &index) const;
    bool isLive(const QModelIndex &index) const;

    void relayout();
    void onModelReset();
    void placeLiveRows();
    void showLiveRow(const QModelIndex &index);
    void releaseIdleRows(const QString &keep);
    bool isHeld(QWidget *row) const;
    int rowOfKey(const QString &key) const;
    void focusRowEdge(int row, bool first);
    void leaveList(bool next);

    RowWidgets m_rows;
    int m_gap;
    QWidget *m_prototype;
    int m_fittedWidth = -1;
    mutable QHash<QString, int> m_heights; // by height key, at m_heightsWidth
    mutable int m_heightsWidth = -1;
    QList<int> m_rowHeights; // of the model's rows, at the last layout
    QHash<QString, QPointer<QWidget>> m_live; // by row key
    QString m_hovered;
};

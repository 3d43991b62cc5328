#pragma once

#include "core/models/insights.h"
#include "ui/sectioncard.h"

#include <functional>

class ErrorState;
class QLabel;
class ViewStack;
class QTableView;
class RoomActivityModel;
class SkeletonLines;

// "Room-wise activity": one row per stay of the period; a tap on a row opens its history.
class RoomActivityTable : public SectionCard
{
    Q_OBJECT

public:
    explicit RoomActivityTable(QWidget *parent = nullptr);

    void setOnSelect(std::function<void(const RoomActivityRow &)> onSelect);
    void setOnRetry(std::function<void()> onRetry);

    void showLoading();
    void showError(const QString &message);
    void setRows(const QList<RoomActivityRow> &rows);

    QTableView *table() const { return m_table; }
    RoomActivityModel *model() const { return m_model; }
    bool isLoadingShown() const;
    bool isErrorShown() const;
    bool isEmptyShown() const;
    ErrorState *errorState() const { return m_error; }

    // The table shows at most this many rows at once and scrolls the rest.
    static constexpr int visibleRows = 12;

private:
    void fitRoomColumn();
    void fitHeight();

    ViewStack *m_stack;
    SkeletonLines *m_loading;
    ErrorState *m_error;
    QLabel *m_empty;
    QTableView *m_table;
    RoomActivityModel *m_model;
    std::function<void(const RoomActivityRow &)> m_onSelect;
    std::function<void()> m_onRetry;
};

#pragma once

#include <QWidget>

class AppContext;
class InsightsOverviewView;
class QStackedLayout;
class RoomActivityDetailView;

// "/dashboard/insights": the overview of a period, or the history of the room chosen in its
// table until "Back" (or the window's back action, Alt+Left) returns to the overview.
class InsightsPage : public QWidget
{
    Q_OBJECT

public:
    explicit InsightsPage(AppContext &context, QWidget *parent = nullptr);

    InsightsOverviewView *overview() const { return m_overview; }
    // Null while the overview shows.
    RoomActivityDetailView *detail() const { return m_detail; }

private:
    void showSelection();

    AppContext &m_context;
    QStackedLayout *m_stack;
    InsightsOverviewView *m_overview;
    RoomActivityDetailView *m_detail = nullptr;
};

#pragma once

#include "core/models/insights.h"
#include "core/query/watchedquery.h"
#include "ui/pagescaffold.h"

class AppButton;
class AppContext;
class QLabel;
class QVBoxLayout;

// One stay's history in place of the insights overview: "Back", the room, the stay's totals
// and every order and request, latest first.
class RoomActivityDetailView : public PageScaffold
{
    Q_OBJECT

public:
    RoomActivityDetailView(AppContext &context, const RoomActivityRow &row, QWidget *parent = nullptr);

    AppButton *backButton() const { return m_back; }
    QLabel *summaryLabel() const { return m_summary; }
    // The entries shown, "order:<id>" or "request:<id>", latest first.
    QStringList shownEntries() const { return m_shown; }
    bool isLoadingShown() const;
    bool isErrorShown() const;

    // "3 orders · ₹1,200 spend · 2 service requests".
    static QString summaryText(const RoomActivityDetail &detail);

private:
    void rebuild();
    void setBody(QWidget *body);

    AppContext &m_context;
    RoomActivityRow m_row;
    WatchedQuery<RoomActivityDetail> m_detail;
    AppButton *m_back;
    QLabel *m_summary;
    QWidget *m_body = nullptr;
    QStringList m_shown;
};

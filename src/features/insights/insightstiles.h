#pragma once

#include "core/models/insights.h"

#include <QWidget>

#include <optional>

class StatTile;

// The four headline figures of the period: food orders, revenue, service requests and the
// average acknowledge / complete times.
class InsightsTiles : public QWidget
{
    Q_OBJECT

public:
    explicit InsightsTiles(QWidget *parent = nullptr);

    // "—" everywhere while the first read runs.
    void showLoading();
    // An absent overview (a failure without an earlier value) shows zeros and "—".
    void showOverview(const std::optional<InsightsOverview> &overview);

    QStringList values() const;

private:
    StatTile *m_orders;
    StatTile *m_revenue;
    StatTile *m_requests;
    StatTile *m_times;
};

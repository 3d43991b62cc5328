#pragma once

#include "core/dashboard/menuoverview.h"
#include "ui/sectioncard.h"

#include <QList>

class ChoiceChip;
class OverviewTileView;
class QLabel;

// The list opened from a counter: its title, "Manage" (which asks for route), the All /
// Active / Inactive chips with their counts and the entries that pass the chosen chip.
class DashboardOverviewSection : public SectionCard
{
    Q_OBJECT

public:
    DashboardOverviewSection(const QString &title, const QString &route, QWidget *parent = nullptr);

    void setEntries(QList<OverviewEntry> entries);
    void setFilter(OverviewFilter filter);
    OverviewFilter filter() const { return m_filter; }

    QString title() const { return m_title; }
    ChoiceChip *chip(OverviewFilter filter) const;
    OverviewTileView *tiles() const { return m_tiles; }
    // "Nothing here.", shown while no entry passes the filter.
    QLabel *nothingLabel() const { return m_nothing; }

Q_SIGNALS:
    void routeRequested(const QString &route);

private:
    void showEntries();

    QString m_title;
    QList<OverviewEntry> m_entries;
    OverviewFilter m_filter = OverviewFilter::all;
    QList<ChoiceChip *> m_chips;
    OverviewTileView *m_tiles;
    QLabel *m_nothing;
};

#pragma once

#include "core/menu/menuqueries.h"
#include "core/query/watchedquery.h"

#include <QWidget>

class AppDropdown;
struct AppDropdownItem;

// "Editing menu for [outlet]": the one place where the user picks the outlet whose menu the
// categories and items pages edit (selectedOutletIdProvider). It shows only while the hotel
// has two outlets or more, and never reports a failure of the outlet list itself.
class OutletSelector : public QWidget
{
    Q_OBJECT
public:
    explicit OutletSelector(AppContext &context, QWidget *parent = nullptr);

    AppDropdown *dropdown() const { return m_dropdown; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    State<OutletKey> &m_selected;
    WatchedQuery<QList<Outlet>> m_outlets;
    AppDropdown *m_dropdown;
};

// One option per outlet in list order; the main outlet is labelled " (Main)" and stands for
// none (an invalid value), every other outlet for its id.
QList<AppDropdownItem> outletSelectorItems(const QList<Outlet> &outlets);

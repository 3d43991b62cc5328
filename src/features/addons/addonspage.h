#pragma once

#include "core/models/menu.h"
#include "core/query/watchedquery.h"
#include "ui/namedlistpage.h"

#include <QCoroTask>

class AppContext;
class MenuRepository;

// "Add-Ons": the hotel's priced extras, which staff attach to categories and items.
class AddOnsPage : public NamedListPage
{
    Q_OBJECT
public:
    explicit AddOnsPage(AppContext &context, QWidget *parent = nullptr);

    // Ends when the form closes; a save re-reads the list and says so.
    QCoro::Task<> openAddOnForm(std::optional<AddOn> addOn);
    void deleteAddOnWithConfirm(const AddOn &addOn);

    // The add-ons of the shown cards, in order.
    QList<AddOn> shownAddOns() const;

private:
    void refresh();
    QWidget *buildCard(const AddOn &addOn);

    AppContext &m_context;
    MenuRepository &m_menu;
    WatchedQuery<QList<AddOn>> m_addOns;
};

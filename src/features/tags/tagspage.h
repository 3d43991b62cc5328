#pragma once

#include "core/models/menu.h"
#include "core/query/watchedquery.h"
#include "ui/namedlistpage.h"

#include <QCoroTask>

class AppContext;
class MenuRepository;

// "Tags": the hotel's coloured labels with which staff organise and filter menu items.
class TagsPage : public NamedListPage
{
    Q_OBJECT
public:
    explicit TagsPage(AppContext &context, QWidget *parent = nullptr);

    // Ends when the form closes; a save re-reads the list and says so.
    QCoro::Task<> openTagForm(std::optional<MenuTag> tag);
    // tags: the whole list the page holds, which the rest are renumbered over.
    void deleteTagWithConfirm(const MenuTag &tag, const QList<MenuTag> &tags);

    QList<MenuTag> shownTags() const;

private:
    void refresh();
    QWidget *buildCard(const MenuTag &tag);

    AppContext &m_context;
    MenuRepository &m_menu;
    WatchedQuery<QList<MenuTag>> m_tags;
};

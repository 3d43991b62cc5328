#pragma once

#include "core/models/staff.h"
#include "ui/pagescaffold.h"

#include <QList>

#include <functional>
#include <memory>

class AppContext;
class QueryContent;
template <typename T>
class Query;

// One role: its name, its access and its alerts, with "Edit" and "Delete".
class RoleCard : public QWidget
{
    Q_OBJECT
public:
    RoleCard(const Role &role, std::function<void()> onEdit, std::function<void()> onDelete, QWidget *parent = nullptr);
};

// "/dashboard/roles": the hotel's roles as cards, and the editor that creates and changes them.
class RolesPage : public PageScaffold
{
    Q_OBJECT
public:
    explicit RolesPage(AppContext &context, QWidget *parent = nullptr);

    void openRoleEditor(const std::optional<Role> &role);
    void confirmDeleteRole(const Role &role);

    QueryContent *rolesView() const { return m_view; }

private:
    void rebuild();

    AppContext &m_context;
    std::shared_ptr<Query<QList<Role>>> m_roles;
    QueryContent *m_view;
};

#pragma once

#include "core/models/staff.h"
#include "ui/pagescaffold.h"

#include <QJsonObject>
#include <QList>

#include <memory>

class AppContext;
class QueryContent;
class StaffRow;
template <typename T>
class Query;

// "/dashboard/staff": the hotel's staff accounts, each with its role, sign-in switch and
// actions, and the form that adds one.
class StaffPage : public PageScaffold
{
    Q_OBJECT
public:
    explicit StaffPage(AppContext &context, QWidget *parent = nullptr);

    void openAddStaff();
    void openStaffAccess(const StaffMember &member);
    void resetStaffPasswordFlow(const StaffMember &member);
    void confirmRemoveStaff(const StaffMember &member);
    void updateStaffMember(const StaffMember &member, QJsonObject body);

    QueryContent *staffView() const { return m_view; }
    QList<StaffRow *> rows() const;

private:
    void rebuild();
    QList<Role> loadedRoles() const;

    AppContext &m_context;
    std::shared_ptr<Query<QList<StaffMember>>> m_staff;
    std::shared_ptr<Query<QList<Role>>> m_roles;
    QueryContent *m_view;
};

#pragma once

#include "core/models/staff.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>

class ApiClient;

// The backend calls of roles and staff accounts. Failures reach the caller as the client
// throws them; the bodies that carry passwords are never logged.
class StaffRepository
{
public:
    explicit StaffRepository(ApiClient &client);

    // GET /roles; an answer that is no list reads as no roles.
    QCoro::Task<QList<Role>> listRoles();
    // POST /roles {name trimmed, permissions, notifyScopes}.
    QCoro::Task<Role> createRole(QString name, QStringList notifyScopes, QStringList permissions);
    QCoro::Task<Role> updateRole(QString id, QJsonObject body);
    QCoro::Task<> deleteRole(QString id);

    // GET /staff; an answer that is no list reads as no staff.
    QCoro::Task<QList<StaffMember>> listStaff();
    // POST /staff {name and email trimmed, password as typed, roleId}.
    QCoro::Task<StaffMember> createStaff(QString email, QString name, QString password, QString roleId);
    QCoro::Task<StaffMember> updateStaff(QString id, QJsonObject body);
    QCoro::Task<> deleteStaff(QString id);
    // POST /staff/<id>/password {password}; the answer is not read.
    QCoro::Task<> resetStaffPassword(QString id, QString password);

private:
    ApiClient &m_client;
};

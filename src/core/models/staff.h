#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// A staff role, from GET /roles.
struct Role
{
    QString id;
    QString name;
    QStringList permissions; // permission keys such as "orders.view"
    QStringList notifyScopes; // alert scopes such as "orders"
    bool isPreset = false;

    static Role fromJson(const QJsonObject &object);
};

// A staff account, from GET /staff.
struct StaffMember
{
    QString id;
    QString name;
    QString email;
    bool active = true; // false: the member may not sign in
    std::optional<QString> roleId; // whether the backend sends the id or the whole role
    bool useCustomAccess = false; // the member's own lists replace the role's
    QStringList customPermissions;
    QStringList customNotifyScopes;

    static StaffMember fromJson(const QJsonObject &object);
};

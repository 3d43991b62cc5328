#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The two vocabularies of a staff member's access: permissions (what the console lets them
// see and do) and alert scopes (which new orders and requests alert them), with their labels
// in display order and the rules every editor of such a pair applies.

struct KeyLabel
{
    QString key;
    QString label;
};

// The twelve permission keys with their labels, in display order.
const QList<KeyLabel> &permissionLabels();
// The five alert scopes with their labels, in display order.
const QList<KeyLabel> &alertScopeLabels();
// The permissions that allow an alert scope; empty for a scope outside the table.
QStringList scopePermissions(const QString &scope);

// The table's label, or the key itself for a key the table does not know.
QString permissionLabel(const QString &key);
QString alertScopeLabel(const QString &scope);

// "orders" for the two order permissions, the rest of a "requests." key, else none. Not
// checked against the scope table.
std::optional<QString> scopeOfPermission(const QString &permission);
// True when a permission that allows scope is in permissions; never for an unknown scope.
bool isScopeAllowed(const QString &scope, const QStringList &permissions);

// The pair an editor holds. Each list is an insertion-ordered set: no key twice, keys in
// the order they entered, loaded keys first. Unknown keys are carried along untouched.
struct AccessLists
{
    QStringList permissions;
    QStringList alertScopes;

    bool operator==(const AccessLists &) const = default;
};

// A permission box changed by the user. On adds the permission and its scope's alerts; off
// removes it and every alert scope that no held permission allows any longer.
void togglePermission(AccessLists &access, const QString &permission, bool on);
// An alert-scope box changed by the user.
void toggleAlertScope(QStringList &alertScopes, const QString &scope, bool on);

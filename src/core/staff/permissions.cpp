/*
 * Two fixed tables drive this code: one pairs permission keys with labels, the other ties each
 * alert scope to the permissions that allow it. Label lookups and scope rules scan the tables,
 * while the toggles edit the caller's lists in place. togglePermission goes from permission to
 * scope through scopeOfPermission when switching on, and from scope back to permissions through
 * isScopeAllowed when switching off. The scope names derived from keys therefore have to match
 * those in the scope table, or the two directions disagree.
 */
#include "core/staff/permissions.h"

#include "core/session/authstate.h"

#include <algorithm>

namespace {

struct ScopeRule
{
    QString scope;
    QString label;
    // Alternatives, not a set of requirements: holding one of them is enough for the scope.
    QStringList allowedBy;
};

// The permission keys are the session's own, so the sidebar and the editors cannot drift apart.
const QList<KeyLabel> &permissionTable()
{
    using namespace PermissionKey;
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid for callers that hold it.
    static const QList<KeyLabel> table{
        {ordersView, QStringLiteral("View food orders")},
        {ordersManage, QStringLiteral("Manage food orders")},
        {requestsHousekeeping, QStringLiteral("Housekeeping requests")},
        {requestsMaintenance, QStringLiteral("Maintenance requests")},
        {requestsFrontdesk, QStringLiteral("Front-desk requests")},
        {requestsConcierge, QStringLiteral("Concierge requests")},
        {menuManage, QStringLiteral("Manage menu")},
        {servicesManage, QStringLiteral("Manage services")},
        {attractionsManage, QStringLiteral("Manage attractions")},
        {analyticsView, QStringLiteral("View analytics")},
        {settingsManage, QStringLiteral("Manage settings")},
        {staffManage, QStringLiteral("Manage staff & roles")},
    };
    return table;
}

const QList<ScopeRule> &scopeTable()
{
    using namespace PermissionKey;
    static const QList<ScopeRule> table{
        {QStringLiteral("orders"), QStringLiteral("Food orders"), {ordersView, ordersManage}},
        {QStringLiteral("housekeeping"), QStringLiteral("Housekeeping"), {requestsHousekeeping}},
        {QStringLiteral("maintenance"), QStringLiteral("Maintenance"), {requestsMaintenance}},
        {QStringLiteral("frontdesk"), QStringLiteral("Front desk"), {requestsFrontdesk}},
        {QStringLiteral("concierge"), QStringLiteral("Concierge"), {requestsConcierge}},
    };
    return table;
}

QString labelIn(const QList<KeyLabel> &table, const QString &key)
{
    for (const KeyLabel &entry : table) {
        if (entry.key == key)
            return entry.label;
    }
    return key;
}

void addOnce(QStringList &set, const QString &key)
{
    if (!set.contains(key))
        set.append(key);
}

} // namespace

const QList<KeyLabel> &permissionLabels()
{
    return permissionTable();
}

const QList<KeyLabel> &alertScopeLabels()
{
    // The lambda runs once, on the first call, and copies scope and label from scopeTable, so a
    // scope added there appears here in the same position.
    static const QList<KeyLabel> labels = [] {
        QList<KeyLabel> list;
        for (const ScopeRule &rule : scopeTable())
            list.append({rule.scope, rule.label});
        return list;
    }();
    return labels;
}

QStringList scopePermissions(const QString &scope)
{
    for (const ScopeRule &rule : scopeTable()) {
        if (rule.scope == scope)
            return rule.allowedBy;
    }
    // The empty list makes any_of in isScopeAllowed false, which is how an unknown scope ends up
    // not allowed.
    return {};
}

QString permissionLabel(const QString &key)
{
    return labelIn(permissionLabels(), key);
}

QString alertScopeLabel(const QString &scope)
{
    return labelIn(alertScopeLabels(), scope);
}

std::optional<QString> scopeOfPermission(const QString &permission)
{
    if (permission == PermissionKey::ordersView || permission == PermissionKey::ordersManage)
        return QStringLiteral("orders");
    static const QString requestsPrefix = QStringLiteral("requests.");
    // The prefix has nine characters, so "requests.spa" gives "spa", whether or not the scope
    // table has such an entry. A new requests permission needs a scope row named after the rest of
    // its key.
    if (permission.startsWith(requestsPrefix))
        return permission.mid(requestsPrefix.size());
    return std::nullopt;
}

bool isScopeAllowed(const QString &scope, const QStringList &permissions)
{
    const QStringList allowedBy = scopePermissions(scope);
    return std::any_of(allowedBy.cbegin(), allowedBy.cend(),
                       [&permissions](const QString &key) { return permissions.contains(key); });
}

void togglePermission(AccessLists &access, const QString &permission, bool on)
{
    if (on) {
        addOnce(access.permissions, permission);
        if (const std::optional<QString> scope = scopeOfPermission(permission))
            addOnce(access.alertScopes, *scope);
        return;
    }
    // The permission has to go first, because the pruning below tests each scope against what is
    // still held. With both order permissions held, switching off one keeps "orders", since the
    // other still allows it; switching off the second removes it.
    access.permissions.removeAll(permission);
    access.alertScopes.removeIf(
        [&access](const QString &scope) { return !isScopeAllowed(scope, access.permissions); });
}

// Works on the scope list alone and does not consult the held permissions. isScopeAllowed answers
// that question, and the next permission switched off prunes scopes that nothing allows.
void toggleAlertScope(QStringList &alertScopes, const QString &scope, bool on)
{
    if (on)
        addOnce(alertScopes, scope);
    else
        alertScopes.removeAll(scope);
}

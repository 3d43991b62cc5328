/*
 * Checks the permission and alert-scope tables, the label lookups, the mapping from a permission
 * to its alert scope, and the way switching a permission changes the alerts. A slot ending in
 * _data fills a table, and QtTest then runs the slot of the same name once per row, which fetches
 * the columns by name. The toggling test is the one that carries state from step to step: it edits
 * a copy of an AccessLists through togglePermission and toggleAlertScope, then compares both
 * lists, order included.
 */
#include "core/staff/permissions.h"

#include <QTest>

#include <optional>

// addColumn and QFETCH pass values through Qt's meta-type system, so the column types are declared
// to it. The macro has to stand at global scope, ahead of the tests that use the types.
Q_DECLARE_METATYPE(AccessLists)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestPermissions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Whole lists are compared, so adding, removing or moving a key in either table means changing
    // this test too. The scopes keep the order in which the permissions that lead to them first
    // appear.
    void tablesHoldTheKeysInDisplayOrder()
    {
        QStringList permissionKeys;
        for (const KeyLabel &entry : permissionLabels())
            permissionKeys.append(entry.key);
        QCOMPARE(permissionKeys,
                 (QStringList{"orders.view", "orders.manage", "requests.housekeeping", "requests.maintenance",
                              "requests.frontdesk", "requests.concierge", "menu.manage", "services.manage",
                              "attractions.manage", "analytics.view", "settings.manage", "staff.manage"}));
        QStringList scopes;
        for (const KeyLabel &entry : alertScopeLabels())
            scopes.append(entry.key);
        QCOMPARE(scopes, (QStringList{"orders", "housekeeping", "maintenance", "frontdesk", "concierge"}));
    }

    // isScope picks the lookup, because the two tables word the same area differently:
    // "requests.frontdesk" reads "Front-desk requests" as a permission, while "frontdesk" reads
    // "Front desk" as a scope.
    void labels_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("isScope");
        QTest::addColumn<QString>("label");
        QTest::newRow("first permission") << "orders.view" << false << "View food orders";
        QTest::newRow("front-desk permission") << "requests.frontdesk" << false << "Front-desk requests";
        QTest::newRow("last permission") << "staff.manage" << false << "Manage staff & roles";
        // A key outside the table comes back unchanged instead of empty, so a stored key that the
        // table lacks still has text to show.
        QTest::newRow("unknown permission is its key") << "reports.view" << false << "reports.view";
        QTest::newRow("permission in other case matches nothing") << "Orders.View" << false << "Orders.View";
        QTest::newRow("orders scope") << "orders" << true << "Food orders";
        QTest::newRow("front-desk scope") << "frontdesk" << true << "Front desk";
        QTest::newRow("unknown scope is its key") << "spa" << true << "spa";
    }
    void labels()
    {
        QFETCH(QString, key);
        QFETCH(bool, isScope);
        QFETCH(QString, label);
        QCOMPARE(isScope ? alertScopeLabel(key) : permissionLabel(key), label);
    }

    // Both order permissions share the scope "orders". A key starting with "requests." gives the
    // text after that prefix, and other keys give nullopt, which is not the same as an empty
    // scope.
    void scopeOfPermission_data()
    {
        QTest::addColumn<QString>("permission");
        QTest::addColumn<std::optional<QString>>("scope");
        QTest::newRow("viewing orders") << "orders.view" << std::optional<QString>("orders");
        QTest::newRow("managing orders") << "orders.manage" << std::optional<QString>("orders");
        QTest::newRow("a request category") << "requests.frontdesk" << std::optional<QString>("frontdesk");
        // The scope is cut from the key without a look at the scope table, so "spa" comes back
        // although alertScopeLabels() has no such entry. Refusing it is left to isScopeAllowed.
        QTest::newRow("a request category outside the table") << "requests.spa" << std::optional<QString>("spa");
        QTest::newRow("a permission without alerts") << "menu.manage" << std::optional<QString>();
        QTest::newRow("other letter case") << "Requests.frontdesk" << std::optional<QString>();
    }
    void scopeOfPermission()
    {
        QFETCH(QString, permission);
        QFETCH(std::optional<QString>, scope);
        // The leading :: is needed: inside the class the plain name finds this slot, which takes
        // no arguments and hides the free function.
        QCOMPARE(::scopeOfPermission(permission), scope);
    }

    // One matching permission is enough to allow a scope. For "orders" either "orders.view" or
    // "orders.manage" will do, while a request scope needs the permission of its own category.
    void isScopeAllowed_data()
    {
        QTest::addColumn<QString>("scope");
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("orders by viewing") << "orders" << QStringList{"orders.view"} << true;
        QTest::newRow("orders by managing") << "orders" << QStringList{"orders.manage"} << true;
        QTest::newRow("orders without either") << "orders" << QStringList{"menu.manage"} << false;
        QTest::newRow("concierge by its requests") << "concierge" << QStringList{"requests.concierge"} << true;
        QTest::newRow("concierge by another category") << "concierge" << QStringList{"requests.maintenance"} << false;
        // "requests.spa" does map to "spa", yet the answer is false: a scope must also be in the
        // table, whatever permissions are held.
        QTest::newRow("an unknown scope never") << "spa" << QStringList{"requests.spa"} << false;
        QTest::newRow("a scope in other letter case") << "Orders" << QStringList{"orders.view"} << false;
        QTest::newRow("a permission in other letter case") << "orders" << QStringList{"Orders.View"} << false;
    }
    void isScopeAllowed()
    {
        QFETCH(QString, scope);
        QFETCH(QStringList, permissions);
        QFETCH(bool, allowed);
        QCOMPARE(::isScopeAllowed(scope, permissions), allowed);
    }

    // Each row starts from a pair, applies the user's changes in turn and checks the pair.
    void toggling_data()
    {
        QTest::addColumn<AccessLists>("start");
        QTest::addColumn<QStringList>("changes"); // "p+key", "p-key", "a+scope", "a-scope"
        QTest::addColumn<AccessLists>("end");
        QTest::newRow("a permission with a scope turns its alerts on")
            << AccessLists{} << QStringList{"p+requests.maintenance"}
            << AccessLists{{"requests.maintenance"}, {"maintenance"}};
        QTest::newRow("a permission without a scope leaves the alerts")
            << AccessLists{{"orders.view"}, {}} << QStringList{"p+menu.manage"}
            << AccessLists{{"orders.view", "menu.manage"}, {}};
        // The start pair has the permission with its alert switched off. Going off and on again
        // does not bring that choice back; turning on adds "frontdesk" as if for the first time.
        QTest::newRow("turning a permission on again turns its alerts on again")
            << AccessLists{{"requests.frontdesk"}, {}} << QStringList{"p-requests.frontdesk", "p+requests.frontdesk"}
            << AccessLists{{"requests.frontdesk"}, {"frontdesk"}};
        // A scope stays as long as some remaining permission maps to it; here "orders.manage"
        // still gives "orders".
        QTest::newRow("orders stay alerted while one order permission holds")
            << AccessLists{{"orders.view", "orders.manage"}, {"orders"}} << QStringList{"p-orders.view"}
            << AccessLists{{"orders.manage"}, {"orders"}};
        QTest::newRow("the last order permission takes the alert with it")
            << AccessLists{{"orders.view", "orders.manage"}, {"orders"}}
            << QStringList{"p-orders.view", "p-orders.manage"} << AccessLists{{}, {}};
        QTest::newRow("an alert off leaves its permission")
            << AccessLists{{"requests.frontdesk"}, {"frontdesk"}} << QStringList{"a-frontdesk"}
            << AccessLists{{"requests.frontdesk"}, {}};
        // Switching on appends: {"orders", "frontdesk"} becomes {"frontdesk"} and then
        // {"frontdesk", "orders"}. The old position is not remembered.
        QTest::newRow("an alert on again goes last")
            << AccessLists{{"orders.view", "requests.frontdesk"}, {"orders", "frontdesk"}}
            << QStringList{"a-orders", "a+orders"}
            << AccessLists{{"orders.view", "requests.frontdesk"}, {"frontdesk", "orders"}};
        // Turning a permission on only adds, so scopes that no permission covers are left alone.
        QTest::newRow("a loaded scope without permission stays until a permission goes off")
            << AccessLists{{}, {"concierge"}} << QStringList{"p+menu.manage"}
            << AccessLists{{"menu.manage"}, {"concierge"}};
        // Turning any permission off checks the whole scope list against the permissions left.
        // "menu.manage" has no scope of its own, but its removal still drops "concierge".
        QTest::newRow("a permission on and off drops a loaded scope without permission")
            << AccessLists{{}, {"concierge"}} << QStringList{"p+menu.manage", "p-menu.manage"}
            << AccessLists{{}, {}};
        QTest::newRow("unknown keys travel along until a permission goes off")
            << AccessLists{{"reports.view"}, {"spa"}} << QStringList{"p+orders.view"}
            << AccessLists{{"reports.view", "orders.view"}, {"spa", "orders"}};
        // "spa" goes in that same check, while "orders" stays because "orders.view" is still held.
        QTest::newRow("an unknown scope is dropped when any permission goes off")
            << AccessLists{{"reports.view", "orders.view"}, {"spa", "orders"}} << QStringList{"p-reports.view"}
            << AccessLists{{"orders.view"}, {"orders"}};
        QTest::newRow("stored order first, then the order of turning on")
            << AccessLists{{"staff.manage", "orders.view"}, {}} << QStringList{"p+menu.manage"}
            << AccessLists{{"staff.manage", "orders.view", "menu.manage"}, {}};
        // Three ways to a duplicate: a permission already held, a second permission with the same
        // scope, and a scope already on. Each leaves a single entry.
        QTest::newRow("a key never twice")
            << AccessLists{{"orders.view"}, {"orders"}} << QStringList{"p+orders.view", "p+orders.manage", "a+orders"}
            << AccessLists{{"orders.view", "orders.manage"}, {"orders"}};
    }
    void toggling()
    {
        QFETCH(AccessLists, start);
        QFETCH(QStringList, changes);
        QFETCH(AccessLists, end);
        AccessLists access = start;
        // The first character picks the list, the second the direction, and the key starts at
        // index 2: "p+requests.maintenance" turns on the permission "requests.maintenance". The
        // changes build on each other in access, so their order matters.
        for (const QString &change : std::as_const(changes)) {
            const QString key = change.mid(2);
            const bool on = change.at(1) == u'+';
            if (change.startsWith(u'p'))
                togglePermission(access, key, on);
            else
                toggleAlertScope(access.alertScopes, key, on);
        }
        // The lists are compared one by one, so a failure tells which of the two went wrong.
        QCOMPARE(access.permissions, end.permissions);
        QCOMPARE(access.alertScopes, end.alertScopes);
    }
};

QTEST_GUILESS_MAIN(TestPermissions)
#include "tst_permissions.moc"

/*
 * Checks how roles and staff members are read from JSON, including missing and mistyped fields.
 * Literals go through jsonObject into Role::fromJson or StaffMember::fromJson, and the result is
 * compared field by field. A member keeps only the id of its role, whichever form the role arrives
 * in, so the two types are tested separately.
 */
#include "core/models/staff.h"

#include "support/jsonfixture.h"

#include <QTest>

class TestStaff : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsRole()
    {
        // The number among the permissions is turned into the text "3" and keeps its place; one
        // odd entry neither drops out nor spoils the list.
        const Role role = Role::fromJson(jsonObject(R"({"_id": "r1", "name": "Chef",
            "permissions": ["orders.view", "orders.manage", 3], "notifyScopes": ["orders"], "isPreset": true})"));
        QCOMPARE(role.id, QStringLiteral("r1"));
        QCOMPARE(role.name, QStringLiteral("Chef"));
        QCOMPARE(role.permissions, QStringList({"orders.view", "orders.manage", "3"}));
        QCOMPARE(role.notifyScopes, QStringList({"orders"}));
        QCOMPARE(role.isPreset, true);
    }

    void roleDefaults()
    {
        // Text where a list is wanted gives an empty list, not a list with that one entry, so
        // "orders.view" grants nothing here. Null does the same.
        const Role role = Role::fromJson(jsonObject(R"({"permissions": "orders.view", "notifyScopes": null})"));
        QCOMPARE(role.id, QString());
        QCOMPARE(role.name, QString());
        QVERIFY(role.permissions.isEmpty());
        QVERIFY(role.notifyScopes.isEmpty());
        QCOMPARE(role.isPreset, false);
    }

    // The role comes as a whole object, of which the member takes the "_id" as roleId. Active and
    // useCustomAccess are set against their defaults so that both are seen to be read.
    void readsStaffMember()
    {
        const StaffMember member = StaffMember::fromJson(jsonObject(R"({"_id": "u1", "name": "Kiran",
            "email": "kiran@example.com", "active": false, "role": {"_id": "r1", "name": "Chef"},
            "useCustomAccess": true, "customPermissions": ["requests.housekeeping"],
            "customNotifyScopes": ["housekeeping"], "createdAt": "2026-01-01T00:00:00Z"})"));
        QCOMPARE(member.id, QStringLiteral("u1"));
        QCOMPARE(member.name, QStringLiteral("Kiran"));
        QCOMPARE(member.email, QStringLiteral("kiran@example.com"));
        QCOMPARE(member.active, false);
        QCOMPARE(member.roleId, QStringLiteral("r1"));
        QCOMPARE(member.useCustomAccess, true);
        QCOMPARE(member.customPermissions, QStringList({"requests.housekeeping"}));
        QCOMPARE(member.customNotifyScopes, QStringList({"housekeeping"}));
    }

    void staffDefaults()
    {
        const StaffMember member = StaffMember::fromJson(QJsonObject());
        QCOMPARE(member.id, QString());
        QCOMPARE(member.name, QString());
        QCOMPARE(member.email, QString());
        QCOMPARE(member.active, true);
        // No role is an absent value and not an empty id.
        QVERIFY(!member.roleId);
        QCOMPARE(member.useCustomAccess, false);
        QVERIFY(member.customPermissions.isEmpty());
        QVERIFY(member.customNotifyScopes.isEmpty());
    }

    // A role may arrive as a bare id or as an object holding one, and both forms give "r1". A
    // numeric id becomes text, while null and a missing key give no role.
    void role_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<std::optional<QString>>("roleId");
        QTest::newRow("absent") << QByteArray("{}") << std::optional<QString>();
        QTest::newRow("null") << QByteArray(R"({"role": null})") << std::optional<QString>();
        QTest::newRow("bare id") << QByteArray(R"({"role": "r1"})") << std::optional<QString>(QStringLiteral("r1"));
        QTest::newRow("object") << QByteArray(R"({"role": {"_id": "r1", "name": "Chef"}})")
                                << std::optional<QString>(QStringLiteral("r1"));
        QTest::newRow("numeric id") << QByteArray(R"({"role": 12})") << std::optional<QString>(QStringLiteral("12"));
    }
    void role()
    {
        QFETCH(QByteArray, json);
        QFETCH(std::optional<QString>, roleId);
        QCOMPARE(StaffMember::fromJson(jsonObject(json.constData())).roleId, roleId);
    }

    // Null leaves active at its default of true, the text "true" is accepted for a boolean, and an
    // object in place of a permission list gives an empty list.
    void mistypedStaffFields()
    {
        const StaffMember member = StaffMember::fromJson(jsonObject(R"({"active": null, "useCustomAccess": "true",
            "customPermissions": {"a": 1}, "email": false})"));
        QCOMPARE(member.active, true);
        QCOMPARE(member.useCustomAccess, true);
        QVERIFY(member.customPermissions.isEmpty());
        QCOMPARE(member.email, QStringLiteral("false"));
    }
};

QTEST_GUILESS_MAIN(TestStaff)
#include "tst_staff.moc"

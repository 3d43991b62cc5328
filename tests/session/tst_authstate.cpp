/*
 * Pins down the plain data side of the session: how Profile and AuthResult are read from JSON,
 * which defaults apply, and how permission checks decide. The tests need no server or event loop,
 * since they parse small JSON texts or build states by hand and compare results directly. Many
 * rows feed missing or wrongly typed fields, which must fall back to defaults. The permission
 * table runs hasAnyPermission on every row and hasPermission where a row has a single key.
 */
#include "core/session/authstate.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Malformed text or a top-level value that is not an object gives an empty object, so a typo in a
// row's JSON behaves like "{}" and does not stop the test by itself.
QJsonObject parse(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

AuthState signedInWith(std::optional<Profile> profile)
{
    // Aggregate initialisation depends on the field order of AuthState: status, profile, user,
    // message.
    return {AuthStatus::signedIn, std::move(profile), std::nullopt, std::nullopt};
}

// Fields not set here keep their defaults, as the permission rows vary only ownership and the key
// list.
Profile member(QStringList permissions, bool isOwner = false)
{
    Profile profile;
    profile.isOwner = isOwner;
    profile.permissions = std::move(permissions);
    return profile;
}

} // namespace

Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<Profile>)

class TestAuthState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The numeric values themselves are fixed, so inserting or reordering an enumerator fails here
    // even if all code using the names still compiles.
    void statusOrderIsFixed()
    {
        QCOMPARE(int(AuthStatus::unknown), 0);
        QCOMPARE(int(AuthStatus::signedOut), 1);
        QCOMPARE(int(AuthStatus::signedIn), 2);
        QCOMPARE(int(AuthStatus::needsSetup), 3);
    }

    void initialStateIsUndecidedAndEmpty()
    {
        const AuthState state;
        QCOMPARE(state.status, AuthStatus::unknown);
        QVERIFY(!state.profile && !state.user && !state.message);
    }

    void profileFromFullAnswer()
    {
        const Profile profile = Profile::fromJson(parse(R"({
            "_id": "u1", "name": "Asha", "email": "asha@example.com", "isOwner": true,
            "role": {"_id": "r1", "name": "Manager"},
            "permissions": ["orders.view", "menu.manage"],
            "notifyScopes": ["orders"], "restaurantName": "Lake View"})"));
        QCOMPARE(profile.name, QStringLiteral("Asha"));
        QCOMPARE(profile.email, QStringLiteral("asha@example.com"));
        QVERIFY(profile.isOwner);
        QCOMPARE(profile.roleName, std::optional<QString>(QStringLiteral("Manager")));
        QCOMPARE(profile.permissions, (QStringList{"orders.view", "menu.manage"}));
        QCOMPARE(profile.notifyScopes, QStringList{"orders"});
        QCOMPARE(profile.restaurantName, QStringLiteral("Lake View"));
    }

    void profileDefaults()
    {
        const Profile profile = Profile::fromJson({});
        // Equality with a default Profile covers all compared fields at once. The checks below
        // then pin what those defaults are, which the comparison alone would not show.
        QCOMPARE(profile, Profile());
        QVERIFY(profile.name.isEmpty() && profile.email.isEmpty());
        QVERIFY(!profile.isOwner);
        QVERIFY(!profile.roleName);
        QVERIFY(profile.permissions.isEmpty() && profile.notifyScopes.isEmpty());
    }

    void profileRoleName_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<std::optional<QString>>("roleName");
        QTest::newRow("object with name") << QByteArray(R"({"role": {"name": "Chef"}})")
                                          << std::optional<QString>(QStringLiteral("Chef"));
        QTest::newRow("object without name") << QByteArray(R"({"role": {"_id": "r1"}})")
                                             << std::optional<QString>();
        // Text is not accepted as a role name: only an object with a name field sets roleName, and
        // every other shape leaves it unset.
        QTest::newRow("plain text") << QByteArray(R"({"role": "Chef"})") << std::optional<QString>();
        QTest::newRow("null") << QByteArray(R"({"role": null})") << std::optional<QString>();
        QTest::newRow("absent") << QByteArray("{}") << std::optional<QString>();
    }
    void profileRoleName()
    {
        QFETCH(QByteArray, json);
        QFETCH(std::optional<QString>, roleName);
        QCOMPARE(Profile::fromJson(parse(json)).roleName, roleName);
    }

    void profileLooseKinds_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("isOwner");
        QTest::addColumn<QStringList>("permissions");
        // Ownership accepts more than a JSON boolean: the text "true" and the number 1 count as
        // true, while "yes" falls back to false.
        QTest::newRow("owner as text") << QByteArray(R"({"isOwner": "true"})") << true << QStringList();
        QTest::newRow("owner as other text") << QByteArray(R"({"isOwner": "yes"})") << false << QStringList();
        QTest::newRow("owner as number") << QByteArray(R"({"isOwner": 1})") << true << QStringList();
        // A lone string is not wrapped into a one-element list; anything but an array gives no
        // permissions.
        QTest::newRow("permissions not a list")
            << QByteArray(R"({"permissions": "orders.view"})") << false << QStringList();
        QTest::newRow("permissions null") << QByteArray(R"({"permissions": null})") << false << QStringList();
    }
    void profileLooseKinds()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, isOwner);
        QFETCH(QStringList, permissions);
        const Profile profile = Profile::fromJson(parse(json));
        QCOMPARE(profile.isOwner, isOwner);
        QCOMPARE(profile.permissions, permissions);
    }

    void authResultFromAnswer_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("refreshToken");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::newRow("full") << QByteArray(R"({"token": "t", "refreshToken": "r",
                                  "user": {"_id": "u", "name": "N", "email": "e@x"}})")
                              << "t" << "r" << "N" << "e@x";
        QTest::newRow("empty") << QByteArray("{}") << "" << "" << "" << "";
        // A malformed user must not spoil the rest: the token "t" is still read, and name and
        // email come out empty.
        QTest::newRow("user not an object") << QByteArray(R"({"token": "t", "user": "u1"})")
                                            << "t" << "" << "" << "";
        QTest::newRow("user without fields") << QByteArray(R"({"refreshToken": "r", "user": {}})")
                                             << "" << "r" << "" << "";
    }
    void authResultFromAnswer()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, token);
        QFETCH(QString, refreshToken);
        QFETCH(QString, name);
        QFETCH(QString, email);
        const AuthResult result = AuthResult::fromJson(parse(json));
        QCOMPARE(result.token, token);
        QCOMPARE(result.refreshToken, refreshToken);
        QCOMPARE(result.user, (AuthUser{name, email}));
    }

    void permissionKeys()
    {
        // Size, first and last entry pin the extent of the list and both of its ends.
        const QStringList keys = PermissionKey::all();
        QCOMPARE(keys.size(), 12);
        QCOMPARE(keys.first(), QStringLiteral("orders.view"));
        QCOMPARE(keys.last(), QStringLiteral("staff.manage"));
        QVERIFY(keys.contains(QStringLiteral("requests.frontdesk")));
        // A set collapses repeats, so one duplicated key would make it 11 against 12.
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
        // List comparison includes order, so these four keys must also stay in this sequence.
        QCOMPARE(PermissionKey::anyRequests(),
                 (QStringList{"requests.housekeeping", "requests.maintenance",
                              "requests.frontdesk", "requests.concierge"}));
    }

    void permissionTests_data()
    {
        QTest::addColumn<std::optional<Profile>>("profile");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("allowed");

        using P = std::optional<Profile>;
        const QStringList menu{"menu.manage"};
        // A missing profile allows everything, even with an empty key list. Permissions restrict
        // only once a profile is present.
        QTest::newRow("no profile") << P() << menu << true;
        QTest::newRow("no profile, no keys") << P() << QStringList() << true;
        // Ownership wins over the key list: an owner with no permissions passes, and the next row
        // shows that an empty request passes too.
        QTest::newRow("owner without keys") << P(member({}, true)) << menu << true;
        QTest::newRow("owner, empty list") << P(member({}, true)) << QStringList() << true;
        QTest::newRow("member holding key") << P(member({"orders.view", "menu.manage"})) << menu << true;
        QTest::newRow("member lacking key") << P(member({"orders.view"})) << menu << false;
        // For a member who is not the owner, an empty list contains nothing that could match, so
        // the answer is false, unlike the two empty-list rows above.
        QTest::newRow("member, empty list") << P(member({"orders.view"})) << QStringList() << false;
        // One match out of the four request keys is enough; the member need not hold them all.
        QTest::newRow("member, one of several")
            << P(member({"requests.concierge"})) << PermissionKey::anyRequests() << true;
        QTest::newRow("member, none of several")
            << P(member({"orders.view"})) << PermissionKey::anyRequests() << false;
        // "Menu.Manage" does not grant "menu.manage", as keys are case-sensitive.
        QTest::newRow("keys compare exactly") << P(member({"Menu.Manage"})) << menu << false;
    }
    void permissionTests()
    {
        QFETCH(std::optional<Profile>, profile);
        QFETCH(QStringList, keys);
        QFETCH(bool, allowed);
        const AuthState state = signedInWith(profile);
        QCOMPARE(hasAnyPermission(state, keys), allowed);
        // hasPermission takes one key, so it can be held to the same answer only in single-key
        // rows. The size check also keeps first() away from an empty list.
        if (keys.size() == 1)
            QCOMPARE(hasPermission(state, keys.first()), allowed);
    }
};

QTEST_GUILESS_MAIN(TestAuthState)
#include "tst_authstate.moc"

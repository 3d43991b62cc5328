/*
 * Drives a Router on its own, with no widgets. Tests build a State<AuthState>, hand it to a
 * Router, and then move the router in one of two ways: by changing the session, which it follows
 * by itself, or by calling go(). What comes out is read from location(), redirectFailed() and the
 * locationChanged signal. The session is declared before the router that uses it, so it is
 * destroyed after it.
 */
#include "app/router/router.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The profile is not marked as owner, so what it may open rests on the permissions given here.
Profile memberWith(QStringList permissions)
{
    Profile profile;
    profile.permissions = std::move(permissions);
    return profile;
}

} // namespace

class TestRouter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsAtSplash_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::newRow("empty") << QString();
        QTest::newRow("root") << "/";
        QTest::newRow("deep link while undecided") << "/dashboard/orders";
    }
    void startsAtSplash()
    {
        QFETCH(QString, initial);
        // A default AuthState has nothing decided yet, so even the deep link row has to wait at
        // /splash.
        State<AuthState> session;
        Router router(session, initial);
        QCOMPARE(router.location(), QStringLiteral("/splash"));
        QVERIFY(!router.redirectFailed());
    }

    void followsTheSessionThroughASignIn()
    {
        State<AuthState> session;
        Router router(session);
        QStringList visited;
        // Connected after construction, so the router's starting location is not in the list.
        connect(&router, &Router::locationChanged, this, [&](const QString &location) { visited.append(location); });

        session.set({AuthStatus::signedOut, {}, {}, {}});
        QCOMPARE(router.location(), QStringLiteral("/login"));

        router.go(QStringLiteral("/register"));
        router.go(QStringLiteral("/login"));

        // Signed in: the dashboard at once, then the profile of a waiter arrives.
        session.set({AuthStatus::signedIn, {}, AuthUser{"W", "w@x"}, {}});
        // No profile has arrived, so permissions cannot be judged yet and the dashboard stays
        // open.
        QCOMPARE(router.location(), QStringLiteral("/dashboard"));
        // The session change alone moves the router: "orders.view" does not cover the dashboard it
        // is standing on.
        session.update([](AuthState &state) { state.profile = memberWith({"orders.view"}); });
        QCOMPARE(router.location(), QStringLiteral("/dashboard/no-access"));

        // "Check again" reloads the same profile: the router stays.
        session.update([](AuthState &state) { state.profile->name = QStringLiteral("Waiter"); });
        QCOMPARE(router.location(), QStringLiteral("/dashboard/no-access"));

        // "orders.view" opens the orders page, but settings is refused and ends at
        // /dashboard/no-access.
        router.go(QStringLiteral("/dashboard/orders"));
        router.go(QStringLiteral("/dashboard/settings"));
        QCOMPARE(router.location(), QStringLiteral("/dashboard/no-access"));

        session.set({AuthStatus::signedOut, {}, {}, {}});
        // The exact list shows that redirects are resolved before the signal: /dashboard/settings
        // never appears, only the location it ended at. The reload at /dashboard/no-access adds no
        // entry either.
        QCOMPARE(visited, (QStringList{"/login", "/register", "/login", "/dashboard", "/dashboard/no-access",
                                       "/dashboard/orders", "/dashboard/no-access", "/login"}));
    }

    void ownerStaysOnDashboardWhenProfileArrives()
    {
        State<AuthState> session({AuthStatus::signedIn, {}, {}, {}});
        Router router(session);
        QCOMPARE(router.location(), QStringLiteral("/dashboard"));
        QSignalSpy spy(&router, &Router::locationChanged);
        Profile owner;
        owner.isOwner = true;
        // The arriving profile makes the router judge its location again; an owner may stay, so
        // there is nothing to announce.
        session.update([&](AuthState &state) { state.profile = owner; });
        QCOMPARE(router.location(), QStringLiteral("/dashboard"));
        QCOMPARE(spy.count(), 0);
    }

    void needsSetupHoldsEveryLocation()
    {
        State<AuthState> session({AuthStatus::needsSetup, {}, {}, {}});
        Router router(session);
        QCOMPARE(router.location(), QStringLiteral("/setup"));
        router.go(QStringLiteral("/dashboard/account"));
        QCOMPARE(router.location(), QStringLiteral("/setup"));

        // The hotel is created and the owner's profile loads: home.
        Profile owner;
        owner.isOwner = true;
        // Status and profile change in a single set(), so the router goes from /setup straight to
        // the dashboard with the owner already known.
        session.set({AuthStatus::signedIn, owner, {}, {}});
        QCOMPARE(router.location(), QStringLiteral("/dashboard"));
    }

    void goHomeFromAnUnknownLocation()
    {
        State<AuthState> session({AuthStatus::signedIn, memberWith({"orders.view"}), {}, {}});
        Router router(session, QStringLiteral("/dashboard/orders"));
        // An unknown location is kept as it is, not redirected; showing something for it is left
        // to the view.
        router.go(QStringLiteral("/no/such/page"));
        QCOMPARE(router.location(), QStringLiteral("/no/such/page"));
        // Once signed in, /splash leads to the home route, which for a member with only
        // "orders.view" is /dashboard/orders.
        router.go(QStringLiteral("/splash"));
        QCOMPARE(router.location(), QStringLiteral("/dashboard/orders"));
        router.go(QString());
        QCOMPARE(router.location(), QStringLiteral("/dashboard/orders"));
    }

    void redirectLoopShowsTheErrorPage()
    {
        State<AuthState> session({AuthStatus::signedIn, {}, {}, {}});
        // Replaces the standard redirect rules. Returning nullopt accepts the location, while "/a"
        // and "/b" send the router back and forth without ever settling.
        const auto pingPong = [](const AuthState &, const QString &location) -> std::optional<QString> {
            if (location == "/a")
                return "/b";
            if (location == "/b")
                return "/a";
            return std::nullopt;
        };
        Router router(session, QStringLiteral("/dashboard"), pingPong);
        QVERIFY(!router.redirectFailed());
        QSignalSpy spy(&router, &Router::locationChanged);

        router.go(QStringLiteral("/a"));
        QVERIFY(router.redirectFailed());
        // When no redirect settles, the router keeps the location that was asked for and still
        // announces it once.
        QCOMPARE(router.location(), QStringLiteral("/a"));
        QCOMPARE(spy.count(), 1);

        // The failure belongs to one navigation: the next one that settles clears it.
        router.go(QStringLiteral("/dashboard"));
        QVERIFY(!router.redirectFailed());
        QCOMPARE(spy.count(), 2);
    }

    void sameLocationIsNotAnnouncedAgain()
    {
        State<AuthState> session({AuthStatus::signedIn, {}, {}, {}});
        Router router(session, QStringLiteral("/dashboard/tags"));
        QSignalSpy spy(&router, &Router::locationChanged);
        router.go(QStringLiteral("/dashboard/tags"));
        // A change to an unrelated field also reaches the router, but the outcome is the same
        // location, so no signal follows.
        session.update([](AuthState &state) { state.message = QStringLiteral("hello"); });
        QCOMPARE(spy.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestRouter)
#include "tst_router.moc"

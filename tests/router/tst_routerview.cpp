/*
 * Checks which widgets RouterView shows for a location. Tests fill a PageRegistry with page
 * factories, build the view on an AppContext, then change the auth state or call go() and look at
 * page() and shell(). Session and router are read from the same context the view was given, so
 * test and view share them. Tests that expect an old widget to be gone run the pending deletes
 * first.
 */
#include "app/errorpanel.h"
#include "app/router/notfoundpage.h"
#include "app/router/router.h"
#include "app/router/routerview.h"
#include "app/router/shellframe.h"
#include "app/shell/comingsoonpage.h"
#include "ui/appbutton.h"

#include <QLabel>
#include <QTest>

namespace {

// Pages that say which route built them, counting how often each was built.
class LabelPages
{
public:
    // The factories capture this LabelPages, so it must outlive any view that may still call them;
    // the tests declare it before the view.
    PageRegistry registry(const QStringList &routes)
    {
        PageRegistry pages;
        for (const QString &route : routes) {
            pages.setPage(route, [this, route](AppContext &) -> QWidget * {
                // A missing key starts at zero, so the first build of a route counts as 1.
                ++built[route];
                auto *label = new QLabel(route);
                // The route doubles as the object name, which nameOf() reads back to tell the
                // pages apart.
                label->setObjectName(route);
                return label;
            });
        }
        return pages;
    }

    QHash<QString, int> built;
};

// Accepts null, so a comparison against a view without a page fails with a readable name instead
// of crashing.
QString nameOf(const QWidget *page)
{
    return page ? page->objectName() : QStringLiteral("(none)");
}

// deleteLater() only takes effect when its event is delivered, and these tests do not return to an
// event loop in between. A null receiver delivers the pending deletes of all objects.
void processDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Profile owner()
{
    Profile profile;
    profile.isOwner = true;
    return profile;
}

} // namespace

class TestRouterView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void standalonePagesFillTheView()
    {
        AppContext context;
        LabelPages pages;
        RouterView view(context, pages.registry({"/splash", "/login", "/register"}));
        QCOMPARE(nameOf(view.page()), QStringLiteral("/splash"));
        QVERIFY(!view.shell());

        auto &session = context.read(authStateProvider);
        session.set({AuthStatus::signedOut, {}, {}, {}});
        // QPointer becomes null when the widget dies, which is how the test sees that the replaced
        // page was really deleted.
        QPointer<QWidget> login = view.page();
        QCOMPARE(nameOf(login), QStringLiteral("/login"));

        context.read(routerProvider).go(QStringLiteral("/register"));
        QCOMPARE(nameOf(view.page()), QStringLiteral("/register"));
        processDeletes();
        QVERIFY(!login);
    }

    void shellStaysWhileDashboardPagesSwap()
    {
        AppContext context;
        LabelPages pages;
        RouterView view(context, pages.registry({"/splash", "/login", "/dashboard", "/dashboard/orders"}));
        auto &session = context.read(authStateProvider);
        auto &router = context.read(routerProvider);

        session.set({AuthStatus::signedIn, owner(), {}, {}});
        // Holds the first shell, so the later checks can tell that the same object survived the
        // page swaps and not merely that some shell exists.
        QPointer<ShellFrame> shell = view.shell();
        QVERIFY(shell);
        QCOMPARE(nameOf(view.page()), QStringLiteral("/dashboard"));
        // The factory made the label without a parent; the view has placed it directly under the
        // shell.
        QCOMPARE(view.page()->parentWidget(), shell.data());

        QPointer<QWidget> dashboard = view.page();
        router.go(QStringLiteral("/dashboard/orders"));
        processDeletes();
        QCOMPARE(view.shell(), shell.data());
        QCOMPARE(nameOf(view.page()), QStringLiteral("/dashboard/orders"));
        QVERIFY(!dashboard);

        // Built afresh each time its location is shown.
        router.go(QStringLiteral("/dashboard"));
        // Once at sign-in and once on coming back: leaving the dashboard deleted its first page,
        // so nothing was cached.
        QCOMPARE(pages.built.value("/dashboard"), 2);
        QCOMPARE(view.shell(), shell.data());

        // /login lies outside the shell, so signing out removes both the page and the shell around
        // it.
        session.set({AuthStatus::signedOut, {}, {}, {}});
        processDeletes();
        QVERIFY(!shell);
        QVERIFY(!view.shell());
        QCOMPARE(nameOf(view.page()), QStringLiteral("/login"));

        // A new session starts a new shell.
        session.set({AuthStatus::signedIn, owner(), {}, {}});
        QVERIFY(view.shell());
    }

    void unbuiltPagesComeSoon()
    {
        AppContext context;
        // Uses the application's own registry instead of labels, so these routes are checked as
        // they are really registered.
        RouterView view(context, standardPages());
        context.read(authStateProvider).set({AuthStatus::signedIn, owner(), {}, {}});
        for (const QString &route : QStringList{"/dashboard/whatsapp", "/dashboard/meta-ads"}) {
            context.read(routerProvider).go(route);
            QVERIFY2(qobject_cast<ComingSoonPage *>(view.page()), qPrintable(route));
            QVERIFY(view.shell());
        }
    }

    void redirectLoopShowsNotFound()
    {
        AppContext context;
        // The override has to be in place before the view is built, because the view takes its
        // router from the context.
        context.override(routerProvider, [](AppContext &context) {
            const auto loop = [](const AuthState &, const QString &location) -> std::optional<QString> {
                // Every location is redirected: /dashboard goes to /dashboard/orders and anything
                // else to /dashboard, so no location is ever accepted.
                return location == "/dashboard" ? std::optional<QString>("/dashboard/orders") : std::optional<QString>("/dashboard");
            };
            return std::make_shared<Router>(context.read(authStateProvider), QString(), loop);
        });
        LabelPages pages;
        RouterView view(context, pages.registry({"/dashboard", "/dashboard/orders"}));
        QVERIFY(qobject_cast<NotFoundPage *>(view.page()));
        // The failed redirect is noticed before a factory is chosen, so neither registered page
        // gets built.
        QVERIFY(pages.built.isEmpty());
    }

    void pageThatFailsToBuildShowsTheErrorPanel()
    {
        AppContext context;
        LabelPages pages;
        PageRegistry registry = pages.registry({"/dashboard/orders"});
        // The explicit return type is needed: a body that only throws would be deduced as void and
        // would not fit a page factory.
        registry.setPage("/dashboard", [](AppContext &) -> QWidget * { throw std::runtime_error("broken page"); });
        RouterView view(context, registry);
        context.read(authStateProvider).set({AuthStatus::signedIn, owner(), {}, {}});

        QVERIFY(qobject_cast<ErrorPanel *>(view.page()));
        QPointer<ShellFrame> shell = view.shell();
        // Only the page failed, so the error panel takes its place inside a working shell, and the
        // next route reuses that shell.
        QVERIFY(shell);
        context.read(routerProvider).go(QStringLiteral("/dashboard/orders"));
        QCOMPARE(nameOf(view.page()), QStringLiteral("/dashboard/orders"));
        QCOMPARE(view.shell(), shell.data());
    }

    void shellThatFailsToBuildShowsTheErrorPanel()
    {
        AppContext context;
        LabelPages pages;
        PageRegistry registry = pages.registry({"/dashboard", "/login"});
        registry.setShell([](AppContext &) -> ShellFrame * { throw std::runtime_error("broken shell"); });
        RouterView view(context, registry);
        auto &session = context.read(authStateProvider);
        session.set({AuthStatus::signedIn, owner(), {}, {}});
        // Without a shell the error panel becomes the view's page by itself. The page factory was
        // not called, so the shell is built first.
        QVERIFY(qobject_cast<ErrorPanel *>(view.page()));
        QVERIFY(!view.shell());
        QVERIFY(pages.built.isEmpty());

        // A location outside the shell does not need the broken factory, so the view recovers.
        session.set({AuthStatus::signedOut, {}, {}, {}});
        QCOMPARE(nameOf(view.page()), QStringLiteral("/login"));
    }

    void unknownLocationShowsNotFoundOutsideTheShell()
    {
        AppContext context;
        LabelPages pages;
        RouterView view(context, pages.registry({"/dashboard/orders"}));
        Profile waiter;
        waiter.permissions = {"orders.view"};
        context.read(authStateProvider).set({AuthStatus::signedIn, waiter, {}, {}});
        auto &router = context.read(routerProvider);
        router.go(QStringLiteral("/dashboard/orders"));
        QVERIFY(view.shell());

        // The /dashboard prefix alone does not bring the shell: an unknown location drops the one
        // that was showing.
        router.go(QStringLiteral("/dashboard/nowhere"));
        QVERIFY(qobject_cast<NotFoundPage *>(view.page()));
        QVERIFY(!view.shell());

        // "Go home" goes on to the home route of the loaded profile.
        auto *goHome = view.page()->findChild<AppButton *>(QStringLiteral("goHome"));
        QVERIFY(goHome);
        QCOMPARE(goHome->text(), QStringLiteral("Go home"));
        // click() runs its handlers before it returns, so the new location can be checked at once.
        goHome->click();
        QCOMPARE(router.location(), QStringLiteral("/dashboard/orders"));
        QCOMPARE(nameOf(view.page()), QStringLiteral("/dashboard/orders"));
        // The click replaced the page that holds the clicked button; pending deletes run here
        // while the view still exists.
        processDeletes();
    }
};

// Creates a QApplication, which widgets need; a guiless main would not do.
QTEST_MAIN(TestRouterView)
#include "tst_routerview.moc"

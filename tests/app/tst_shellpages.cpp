/*
 * Drives the splash page, the dashboard shell and the no-access page as real widgets, either shown
 * alone or reached through the router. Routed tests build an AppContext, put a RouterView with the
 * standard pages on it and look at what the view holds. The no-access test hands its page a reload
 * coroutine that it can hold open, so the button can be checked while the reload is still running.
 */
#include "app/router/pageregistry.h"
#include "app/router/router.h"
#include "app/router/routerview.h"
#include "app/shell/noaccesspage.h"
#include "app/shell/splashpage.h"
#include "core/session/authstateprovider.h"
#include "ui/appbutton.h"
#include "ui/applogo.h"
#include "ui/emptystate.h"
#include "ui/spinner.h"
#include "ui/theme.h"

#include "app/shell/dashboardshell.h"
#include "core/live/livefeedprovider.h"
#include "core/platformproviders.h"
#include "support/deferred.h"
#include "support/fakesecurestorage.h"
#include "support/livefeedfixture.h"

#include <QDir>
#include <QLabel>
#include <QTest>

class TestShellPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the tests, so the widgets below are created under the app
    // theme.
    void initTestCase() { applyAppTheme(*qApp); }

    void splashShowsLogoSpinnerAndMessage()
    {
        SplashPage page;
        page.resize(1280, 820);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        QVERIFY(page.findChild<AppLogo *>()->markHeight() == 44);
        auto *spinner = page.findChild<ButtonSpinner *>();
        QVERIFY(spinner && spinner->isVisible());
        QCOMPARE(spinner->sizeHint(), QSize(22, 22));
        auto *label = page.findChild<QLabel *>();
        QCOMPARE(label->text(), QStringLiteral("Connecting to server…"));
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0x62, 0x6E, 0x84));
        // Centred: the logo's middle is the page's.
        const QRect logo(page.findChild<AppLogo *>()->mapTo(&page, QPoint()), page.findChild<AppLogo *>()->size());
        // One pixel of slack covers integer rounding: a 200 px wide logo centred in 1280 spans 540
        // to 739, whose QRect centre is 639, not 640.
        QVERIFY(qAbs(logo.center().x() - page.width() / 2) <= 1);
        QVERIFY(logo.top() > page.height() / 4);
        saveScreenshot(page, QStringLiteral("splash"));
    }

    void routerStartsOnTheSplash()
    {
        AppContext context;
        RouterView view(context, standardPages());
        QVERIFY(qobject_cast<SplashPage *>(view.page()));
    }

    void dashboardPagesShowInsideTheShell()
    {
        LiveFeedFixture live;
        FakeSecureStorage storage;
        AppContext context;
        // The overrides go in before the view is built, so what it reads from the context already
        // resolves to the fakes. The fakes are declared first and so outlive both context and
        // view.
        context.overrideWith(authStateProvider, live.auth);
        context.overrideWith(liveFeedProvider, *live.feed);
        context.overrideWith(connectivityProvider, live.connectivity);
        context.overrideWith(secureStorageProvider, storage);
        RouterView view(context, standardPages());
        live.signIn(ownerProfile());

        context.read(routerProvider).go(QStringLiteral("/dashboard/no-access"));
        auto *shell = qobject_cast<DashboardShell *>(view.shell());
        QVERIFY(shell);
        QVERIFY(qobject_cast<NoAccessPage *>(view.page()));
        QCOMPARE(shell->location(), QStringLiteral("/dashboard/no-access"));

        // Moving between dashboard pages keeps the shell and its state.
        context.read(routerProvider).go(QStringLiteral("/dashboard/whatsapp"));
        QCOMPARE(view.shell(), shell);
        QCOMPARE(shell->location(), QStringLiteral("/dashboard/whatsapp"));
    }

    void noAccessPageReloadsTheProfile()
    {
        int reloads = 0;
        Deferred<bool> answer;
        NoAccessPage page([&]() -> QCoro::Task<> {
            // The count goes up before the wait, so it shows a started reload; the task then stays
            // suspended until answer is resolved.
            ++reloads;
            co_await answer;
        });
        page.resize(1000, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        QCOMPARE(page.emptyState()->title(), QStringLiteral("No access yet"));
        QCOMPARE(page.emptyState()->message(),
                 QStringLiteral("Your account hasn't been given access to this section. Ask your hotel admin to "
                                "update your role."));
        AppButton *button = page.checkAgainButton();
        QCOMPARE(button->text(), QStringLiteral("Check again"));
        QCOMPARE(button->variant(), AppButtonVariant::secondary);
        QCOMPARE(button->buttonSize(), AppButtonSize::h40);
        QVERIFY(button->isVisible());

        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(reloads, 1);
        QVERIFY(button->isRunning());
        // A second press while the reload runs does not start another.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(reloads, 1);
        answer.resolve(true);
        // resolve() resumes the waiting reload on the spot, so the button is already idle here
        // without a wait.
        QVERIFY(!button->isRunning());
        saveScreenshot(page, QStringLiteral("no-access"));
    }

private:
    // Does nothing unless the variable names a folder. A failed save is recorded against the
    // running test, but QVERIFY returns just from this helper, so the caller carries on.
    static void saveScreenshot(QWidget &widget, const QString &name)
    {
        const QString folder = qEnvironmentVariable("QUORVANE_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        // save() does not create folders; mkpath() does, and accepts one that already exists.
        QDir().mkpath(folder);
        QVERIFY(widget.grab().save(QDir(folder).filePath(name + QStringLiteral(".png"))));
    }
};

QTEST_MAIN(TestShellPages)
#include "tst_shellpages.moc"

#include "app/adminapp.h"
#include "app/gates/applockgate.h"
#include "app/gates/forcedupdategate.h"
#include "app/router/router.h"
#include "app/router/routerview.h"
#include "app/textscale.h"
#include "app/theme.h"
#include "core/platformproviders.h"
#include "core/query/querycache.h"
#include "ui/toast.h"

#include "support/faketime.h"

#include <QLabel>
#include <QTest>

namespace {

// The session controller's part as the root sees it.
struct FakeSession
{
    explicit FakeSession(State<AuthState> &state)
        : state(state)
    {
    }

    SessionActions actions()
    {
        return {[this] { ++restores; },
                [this] {
                    ++clears;
                    state.update([](AuthState &s) { s.message.reset(); });
                }};
    }

    State<AuthState> &state;
    int restores = 0;
    int clears = 0;
};

PageRegistry labelPages()
{
    PageRegistry pages;
    for (const QString &route : {QStringLiteral("/splash"), QStringLiteral("/login")}) {
        pages.setPage(route, [route](AppContext &) -> QWidget * {
            auto *label = new QLabel(route);
            label->setObjectName(route);
            return label;
        });
    }
    return pages;
}

} // namespace

class TestAdminApp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pagesSitInsideTheGates()
    {
        AppContext context;
        FakeSession session(context.read(authStateProvider));
        AdminApp app(context, session.actions(), labelPages());

        RouterView *view = app.routerView();
        QVERIFY(qobject_cast<AppLockGate *>(view->parentWidget()));
        QVERIFY(qobject_cast<ForcedUpdateGate *>(view->parentWidget()->parentWidget()));
        QCOMPARE(view->parentWidget()->parentWidget()->parentWidget(), &app);
        QCOMPARE(view->page()->objectName(), QStringLiteral("/splash"));
        QCOMPARE(app.windowTitle(), QStringLiteral("Quorvane Admin"));
    }

    void restoreStartsOnceAfterTheSplashIsShown()
    {
        AppContext context;
        FakeSession session(context.read(authStateProvider));
        AdminApp app(context, session.actions(), labelPages());
        QCoreApplication::processEvents();
        QCOMPARE(session.restores, 0);

        app.show();
        QCOMPARE(session.restores, 0);
        QVERIFY(app.routerView()->page()->isVisible());
        QCOMPARE(app.routerView()->page()->objectName(), QStringLiteral("/splash"));
        QCoreApplication::processEvents();
        QCOMPARE(session.restores, 1);

        app.hide();
        app.show();
        QCoreApplication::processEvents();
        QCOMPARE(session.restores, 1);
    }

    void oneShotMessageShownOnceThenCleared()
    {
        AppContext context;
        auto &state = context.read(authStateProvider);
        FakeSession session(state);
        FakeTimerService timers;
        context.overrideWith(timerServiceProvider, timers);
        AdminApp app(context, session.actions(), labelPages());
        ToastHost *host = ToastHost::appHost();
        QVERIFY(host);
        QStringList toasts;
        const auto collect = [&] {
            while (host->current()) {
                QVERIFY(!host->current()->isError);
                QVERIFY(host->current()->detail.isEmpty());
                toasts.append(host->current()->title);
                timers.advance(std::chrono::seconds(5));
            }
        };

        state.set({AuthStatus::signedOut, {}, {}, QStringLiteral("Your session has ended. Please sign in again.")});
        collect();
        QCOMPARE(toasts, QStringList{"Your session has ended. Please sign in again."});
        QVERIFY(!state.value().message);
        QCOMPARE(state.value().status, AuthStatus::signedOut);
        QCOMPARE(app.routerView()->page()->objectName(), QStringLiteral("/login"));

        state.update([](AuthState &s) { s.user = AuthUser{"A", "a@x"}; });
        collect();
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(session.clears, 1);

        // The same text again later is a new message.
        state.update([](AuthState &s) { s.message = QStringLiteral("Your session has ended. Please sign in again."); });
        collect();
        QCOMPARE(toasts.size(), 2);
    }

    void toastHostLivesWithTheRoot()
    {
        AppContext context;
        FakeSession session(context.read(authStateProvider));
        {
            AdminApp app(context, session.actions(), labelPages());
            QVERIFY(ToastHost::appHost());
        }
        QVERIFY(!ToastHost::appHost());
    }

    void themeInstalledWithCappedTextScale()
    {
        AppContext context;
        FakeSession session(context.read(authStateProvider));
        AdminApp app(context, session.actions(), labelPages());
        QCOMPARE(appTextScale(), limitTextScale(platformTextScale()));
        QCOMPARE(QApplication::palette().color(QPalette::Highlight), AppColor::brand);
    }

    void usEnglishWhateverTheSystemLocale()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        AppContext context;
        FakeSession session(context.read(authStateProvider));
        AdminApp app(context, session.actions(), labelPages());
        QCOMPARE(QLocale().name(), QStringLiteral("en_US"));
        QCOMPARE(QLocale().toString(QDate(2026, 3, 5), QStringLiteral("d MMM")), QStringLiteral("5 Mar"));
    }

    void textScaleFromThePlatformFont_data()
    {
        QTest::addColumn<qreal>("pointSize");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<qreal>("limited");
        QTest::newRow("standard") << 9.0 << 1.0 << 1.0;
        QTest::newRow("larger text") << 9.9 << 1.1 << 1.1;
        QTest::newRow("smaller text") << 8.1 << 0.9 << 0.9;
        QTest::newRow("double") << 18.0 << 2.0 << 1.3;
    }
    void textScaleFromThePlatformFont()
    {
        QFETCH(qreal, pointSize);
        QFETCH(qreal, scale);
        QFETCH(qreal, limited);
        QFont font;
        font.setPointSizeF(pointSize);
        QCOMPARE(textScaleOf(font, 9.0), scale);
        QCOMPARE(limitTextScale(textScaleOf(font, 9.0)), limited);
    }

    void textScaleWithoutPointSize()
    {
        QFont font;
        font.setPixelSize(12);
        QCOMPARE(textScaleOf(font, 9.0), 1.0);
    }

    void signOutClearsTheCachedLists()
    {
        AppContext context;
        auto &state = context.read(authStateProvider);
        FakeSession session(state);
        AdminApp app(context, session.actions(), labelPages());
        auto &cache = context.read(queryCacheProvider);

        state.set({AuthStatus::signedIn, {}, {}, {}});
        cache.query<int>(QStringLiteral("/orders"), []() -> QCoro::Task<int> { co_return 3; });
        QVERIFY(cache.contains(QStringLiteral("/orders")));
        state.set({AuthStatus::signedOut, {}, {}, {}});
        QVERIFY(!cache.contains(QStringLiteral("/orders")));
    }
};

QTEST_MAIN(TestAdminApp)
#include "tst_adminapp.moc"

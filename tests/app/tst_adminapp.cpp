/*
 * Builds the admin app's root widget over a context with fake timers and storage, and checks how
 * it reacts to session and update state. Pages are plain labels named after their routes, so the
 * page's object name tells where the router stands. Tests change the shared state objects through
 * the context and look at the widgets right afterwards. Where the session restore matters, the app
 * is shown first and the event loop run, since the restore waits for both.
 */
#include "app/adminapp.h"
#include "app/gates/applockgate.h"
#include "app/gates/forcedupdategate.h"
#include "app/router/router.h"
#include "app/router/routerview.h"
#include "app/textscale.h"
#include "core/platformproviders.h"
#include "core/query/querycache.h"
#include "core/session/sessionproviders.h"
#include "ui/confirmdialog.h"
#include "ui/daterangepicker.h"
#include "ui/modaloverlay.h"
#include "ui/theme.h"
#include "core/update/updateproviders.h"
#include "ui/toast.h"

#include "support/fakesecurestorage.h"
#include "support/faketime.h"

#include <QDialog>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QTest>

namespace {

// A context whose device services are fakes; nothing is stored, so a restore signs out at once.
struct Fixture
{
    // The overrides come before any provider is read, so that whatever the app creates later picks
    // up the fakes.
    Fixture()
    {
        context.overrideWith(timerServiceProvider, timers);
        context.overrideWith(secureStorageProvider, storage);
    }

    State<AuthState> &session() { return context.read(authStateProvider); }

    // Declared before the context and so destroyed after it: services held by the context can use
    // the fakes to the end.
    FakeTimerService timers;
    FakeSecureStorage storage;
    AppContext context;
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
        Fixture f;
        AdminApp app(f.context, labelPages());

        // From the outside in, the order is app, update gate, lock gate, router view. With the
        // update gate outermost, its screen covers the lock screen as well as the pages.
        RouterView *view = app.routerView();
        QVERIFY(qobject_cast<AppLockGate *>(view->parentWidget()));
        QVERIFY(qobject_cast<ForcedUpdateGate *>(view->parentWidget()->parentWidget()));
        QCOMPARE(view->parentWidget()->parentWidget()->parentWidget(), &app);
        QCOMPARE(view->page()->objectName(), QStringLiteral("/splash"));
        QCOMPARE(app.windowTitle(), QStringLiteral("Quorvane Admin"));
    }

    void restoreStartsOnceAfterTheSplashIsShown()
    {
        Fixture f;
        AdminApp app(f.context, labelPages());
        QCoreApplication::processEvents();
        // Construction alone starts no restore, even with events run; the auth service does not
        // exist until the window is shown.
        QVERIFY(!f.context.isCreated(authProvider));

        app.show();
        QCOMPARE(app.routerView()->page()->objectName(), QStringLiteral("/splash"));
        QVERIFY(app.routerView()->page()->isVisible());
        // show() has returned but the event loop has not run since, so the splash is on screen
        // while the status is still unknown.
        QCOMPARE(f.session().value().status, AuthStatus::unknown);

        // Nothing stored: signed out at once, and the router leaves for the sign-in page.
        QCoreApplication::processEvents();
        QCOMPARE(f.storage.completed, QStringList{"read tavrik.refreshToken"});
        QCOMPARE(f.session().value().status, AuthStatus::signedOut);
        QCOMPARE(app.routerView()->page()->objectName(), QStringLiteral("/login"));

        app.hide();
        app.show();
        QCoreApplication::processEvents();
        QCOMPARE(f.storage.completed.size(), 1);
    }

    void updateGateCoversTheSignInScreen()
    {
        Fixture f;
        const UpdateManifest manifest = *UpdateManifest::fromJson(QJsonObject{
            {QStringLiteral("windows"), QJsonObject{{QStringLiteral("version"), QStringLiteral("1.9")},
                                                    {QStringLiteral("url"), QStringLiteral("https://updates.test/s.exe")},
                                                    {QStringLiteral("minimum"), QStringLiteral("1.8")}}}});
        State<UpdateState> &updates = f.context.read(updateStateProvider);
        updates.update([&manifest](UpdateState &state) {
            // 1.2.1 is below the listed minimum of 1.8, since the second numbers decide, 2 against
            // 8. That makes the update forced and not just offered.
            state.current = AppVersion::parse(QStringLiteral("1.2.1"));
            state.manifest = manifest;
        });
        AdminApp app(f.context, labelPages());
        app.resize(1000, 700);
        app.show();
        QCoreApplication::processEvents();
        QCOMPARE(app.routerView()->page()->objectName(), QStringLiteral("/login"));

        auto *gate = qobject_cast<ForcedUpdateGate *>(app.routerView()->parentWidget()->parentWidget());
        QVERIFY(gate);
        QVERIFY(gate->isBlocking());
        QVERIFY(gate->blockingScreen()->isVisible());
        QVERIFY(!app.routerView()->page()->isVisible());

        // A later check that lists nothing newer lifts it.
        updates.update([](UpdateState &state) { state.manifest.reset(); });
        // No events are run between the change and this check, so the gate has to react within the
        // update call.
        QVERIFY(app.routerView()->page()->isVisible());
    }

    void oneShotMessageShownOnceThenCleared()
    {
        Fixture f;
        auto &state = f.session();
        AdminApp app(f.context, labelPages());
        ToastHost *host = ToastHost::appHost();
        QVERIFY(host);
        QStringList toasts;
        // Drains the host: the shown toast is recorded, then five seconds pass so that it expires
        // and the next can take its place. A toast that lasted longer would be recorded twice. The
        // checks also require a plain notice, not an error, with no detail text.
        const auto collect = [&] {
            while (host->current()) {
                QVERIFY(!host->current()->isError);
                QVERIFY(host->current()->detail.isEmpty());
                toasts.append(host->current()->title);
                f.timers.advance(std::chrono::seconds(5));
            }
        };

        state.set({AuthStatus::signedOut, {}, {}, QStringLiteral("Your session has ended. Please sign in again.")});
        collect();
        QCOMPARE(toasts, QStringList{"Your session has ended. Please sign in again."});
        // Showing the message clears it from the state and leaves the status alone. Left in place,
        // it could be shown again at the next change to the session.
        QVERIFY(!state.value().message);
        QCOMPARE(state.value().status, AuthStatus::signedOut);
        QCOMPARE(app.routerView()->page()->objectName(), QStringLiteral("/login"));

        state.update([](AuthState &s) { s.user = AuthUser{"A", "a@x"}; });
        collect();
        QCOMPARE(toasts.size(), 1);

        // The same text again later is a new message.
        state.update([](AuthState &s) { s.message = QStringLiteral("Your session has ended. Please sign in again."); });
        collect();
        QCOMPARE(toasts.size(), 2);
        QVERIFY(!state.value().message);
    }

    void toastHostLivesWithTheRoot()
    {
        Fixture f;
        {
            // The inner scope destroys the app, after which the global accessor must return null
            // and not a dangling host.
            AdminApp app(f.context, labelPages());
            QVERIFY(ToastHost::appHost());
        }
        QVERIFY(!ToastHost::appHost());
    }

    void signOutClearsTheCachedLists()
    {
        Fixture f;
        auto &state = f.session();
        AdminApp app(f.context, labelPages());
        auto &cache = f.context.read(queryCacheProvider);

        state.set({AuthStatus::signedIn, {}, {}, {}});
        // The entry exists from the moment of the query, so the fetched value plays no part. It is
        // made while signed in, because the sign-out that follows is what must remove it.
        cache.query<int>(QStringLiteral("/orders"), []() -> QCoro::Task<int> { co_return 3; });
        QVERIFY(cache.contains(QStringLiteral("/orders")));
        state.set({AuthStatus::signedOut, {}, {}, {}});
        QVERIFY(!cache.contains(QStringLiteral("/orders")));
    }

    // Queued alerts name the last session's rooms and guests; its questions act on its pages.
    void signOutDropsTheSessionsToastsAndQuestions()
    {
        Fixture f;
        auto &state = f.session();
        AdminApp app(f.context, labelPages());
        app.resize(800, 600);
        app.show();
        state.set({AuthStatus::signedIn, {}, {}, {}});
        ToastHost *host = ToastHost::appHost();
        showToast(QStringLiteral("New order"), QStringLiteral("Room 204 · Asha"));
        showToast(QStringLiteral("New request"), QStringLiteral("Room 310 · Towels"));
        QCOMPARE(host->waitingCount(), 1);
        auto *card = new QWidget(app.routerView()->page());
        bool answered = false;
        showConfirmDialog(card, {.title = QStringLiteral("Cancel this order?")}, [&](bool) { answered = true; });
        QVERIFY(app.findChild<ModalOverlay *>()->isVisible());

        state.set({AuthStatus::signedOut, {}, {}, QStringLiteral("Your session has ended. Please sign in again.")});

        // The sign-out itself answers the question, so its caller is not left waiting. Which
        // answer it gets is not checked here.
        QVERIFY(answered);
        // The new message is current at once, which needs the old toasts dropped before it is
        // shown. Kept, they would hold it back; dropped afterwards, they would take it along.
        QCOMPARE(host->current()->title, QStringLiteral("Your session has ended. Please sign in again."));
        QCOMPARE(host->waitingCount(), 0);
        f.timers.advance(std::chrono::seconds(5));
        QVERIFY(!host->current());
    }

    // A refused refresh ends the session under an open range picker: it goes with the session,
    // not over the sign-in screen.
    void sessionEndDismissesAnOpenPicker()
    {
        Fixture f;
        auto &state = f.session();
        AdminApp app(f.context, labelPages());
        app.resize(800, 600);
        app.show();
        state.set({AuthStatus::signedIn, {}, {}, {}});
        CalendarRangePicker picker;
        QList<std::optional<DateRange>> answers;
        picker.pick(app.routerView()->page(), QDate(2026, 3, 5), std::nullopt,
                    [&answers](std::optional<DateRange> picked) { answers.append(picked); });
        // A guarded pointer, because the dialog may be deleted when the session ends; gone and
        // hidden are both accepted below.
        QPointer<QDialog> dialog = app.findChild<QDialog *>();
        QVERIFY(dialog && dialog->isVisible());

        state.set({AuthStatus::signedOut, {}, {}, QStringLiteral("Your session has ended. Please sign in again.")});

        QVERIFY(!dialog || !dialog->isVisible());
        QVERIFY(answers.size() <= 1);
        // value(0) gives nullopt for an empty list too, so no answer and an answer without a range
        // both pass, while a picked range fails.
        QVERIFY(!answers.value(0));
    }

    void themeInstalledWithCappedTextScale()
    {
        Fixture f;
        AdminApp app(f.context, labelPages());
        QCOMPARE(appTextScale(), limitTextScale(platformTextScale()));
        QCOMPARE(QApplication::palette().color(QPalette::Highlight), AppColor::brand);
    }

    void usEnglishWhateverTheSystemLocale()
    {
        // German is made the default first, so that US English afterwards can come from the app
        // alone and not from the machine's settings.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Fixture f;
        AdminApp app(f.context, labelPages());
        QCOMPARE(QLocale().name(), QStringLiteral("en_US"));
        QCOMPARE(QLocale().toString(QDate(2026, 3, 5), QStringLiteral("d MMM")), QStringLiteral("5 Mar"));
    }

    void textScaleFromThePlatformFont_data()
    {
        QTest::addColumn<qreal>("pointSize");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<qreal>("limited");
        // The scale is the point size over a base of 9: 9.9 / 9 = 1.1 and 18 / 9 = 2. The limit
        // cuts 2 to 1.3 and leaves 1.1 and 0.9 as they are.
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
        // A font sized in pixels reports a point size of -1, which would give a negative scale, so
        // 1.0 is expected instead.
        font.setPixelSize(12);
        QCOMPARE(textScaleOf(font, 9.0), 1.0);
    }
};

QTEST_MAIN(TestAdminApp)
#include "tst_adminapp.moc"

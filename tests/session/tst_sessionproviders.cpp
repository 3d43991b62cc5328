/*
 * Checks the session providers against fakes: the built-in backend origin must pass the origin
 * check, and a refused token refresh must end the session exactly once. The second test replaces
 * the origin, clock, timers, randomness and storage in an AppContext, then drives authProvider
 * through restoreSession() and reads the outcome from authStateProvider.
 */
#include "core/platformproviders.h"
#include "core/session/authstateprovider.h"
#include "core/session/sessionproviders.h"
#include "support/faketime.h"
#include "support/fakesecurestorage.h"
#include "support/scriptedhttpserver.h"
#include "support/taskprobe.h"

#include <QJsonObject>
#include <QTest>

class TestSessionProviders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultOriginIsAccepted()
    {
        QVERIFY(acceptedBackendOrigin(QStringLiteral(QUORVANE_BACKEND_ORIGIN)));
    }

    // The context wires a rejected refresh back to the session controller, which signs
    // out once with the one-shot message.
    void rejectedRefreshSignsOutThroughTheContext()
    {
        ScriptedHttpServer server;
        QVERIFY(server.listen());
        server.route("POST", "/api/auth/refresh", ScriptedReply::json(401, QJsonObject{}));
        FakeClock clock;
        FakeTimerService timers(&clock);
        ScriptedRandom random;
        FakeSecureStorage storage;
        storage.values.insert(TokenStore::refreshTokenKey, QStringLiteral("r0"));
        // Declared after the fakes, so it is destroyed before them and no override can refer to a
        // dead object.
        AppContext context;
        context.override(backendOriginProvider, [&](AppContext &) { return std::make_shared<QString>(server.origin()); });
        context.overrideWith(clockProvider, clock);
        context.overrideWith(timerServiceProvider, timers);
        context.overrideWith(randomProvider, random);
        context.overrideWith(secureStorageProvider, storage);
        int published = 0;
        // Connected before the restore starts, so a second publication would raise the count above
        // 1.
        QObject::connect(&context.read(authStateProvider), &StateNotifier::changed, [&] { ++published; });

        VoidTaskProbe restored(context.read(authProvider).restoreSession());
        // The refresh goes over a loopback connection, so the event loop has to run before the
        // task can finish.
        QTRY_VERIFY(restored.isDone());

        const AuthState &state = context.read(authStateProvider).value();
        QCOMPARE(state.status, AuthStatus::signedOut);
        QCOMPARE(state.message, std::optional(AuthController::sessionEndedMessage));
        QCOMPARE(published, 1);
        QVERIFY(!storage.values.contains(TokenStore::refreshTokenKey));
    }
};

QTEST_GUILESS_MAIN(TestSessionProviders)
#include "tst_sessionproviders.moc"

/*
 * Checks how a token store reads an access token's expiry and keeps its copy in memory in step
 * with slow or failing storage. The storage tests share one pattern: a FakeSecureStorage is set to
 * hold or fail, a TokenStore runs over it, and a task probe shows whether the call has finished.
 * Memory must change at once, storage operations must run one after another, and a storage error
 * must be logged without failing the caller's task.
 */
#include "core/session/tokenstore.h"
#include "support/debuglines.h"
#include "support/fakesecurestorage.h"
#include "support/taskprobe.h"

#include <QTest>

Q_DECLARE_METATYPE(std::optional<QDateTime>)

namespace {

// Joins a fixed header, the encoded payload and a fixed signature with dots. The signature is not
// computed from the payload, so the rows that expect a date rely on the expiry being read without
// verifying it.
QString jwtWithPayload(const QByteArray &payload)
{
    const QByteArray encoded = payload.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    return QStringLiteral("eyJhbGciOiJIUzI1NiJ9.") + QString::fromLatin1(encoded) + QStringLiteral(".c2ln");
}

const QString key = TokenStore::refreshTokenKey;

} // namespace

class TestTokenStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void jwtExpiry_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<std::optional<QDateTime>>("expiry");

        // QDateTime equality compares instants, not time specs, so these rows would also pass for
        // a UTC result; knownExpiryInstant() checks the local time spec separately.
        const auto at = [](qint64 seconds) {
            return std::optional(QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toLocalTime());
        };
        const std::optional<QDateTime> none;
        QTest::newRow("integer exp") << jwtWithPayload(R"({"exp":1700000000})") << at(1'700'000'000);
        // Rounding instead of truncating would give 1700000001 here.
        QTest::newRow("fraction dropped") << jwtWithPayload(R"({"exp":1700000000.9})") << at(1'700'000'000);
        // Bytes chosen so that the encoding needs "-", "_" and dropped padding.
        QTest::newRow("url alphabet without padding") << jwtWithPayload(R"({"sub":">>>???","exp":1700000000})")
                                                      << at(1'700'000'000);
        // A number written as text is not converted; it counts as no expiry.
        QTest::newRow("exp as text") << jwtWithPayload(R"({"exp":"1700000000"})") << none;
        QTest::newRow("exp missing") << jwtWithPayload(R"({"sub":"u1"})") << none;
        QTest::newRow("payload a list") << jwtWithPayload(R"([1700000000])") << none;
        QTest::newRow("payload not json") << jwtWithPayload("exp=1") << none;
        // The byte 0xff never occurs in valid UTF-8, so the whole payload is refused although its
        // exp is a plain number.
        QTest::newRow("payload bad utf-8") << jwtWithPayload("{\"exp\":1,\"n\":\"\xff\"}") << none;
        // This row and the next use the same middle part, so only the number of parts differs from
        // a well-formed token.
        QTest::newRow("two parts") << "a.eyJleHAiOjF9" << none;
        QTest::newRow("four parts") << "a.eyJleHAiOjF9.b.c" << none;
        QTest::newRow("bad base64") << "a.!!!.c" << none;
        // 1e300 is a valid JSON number but far outside a 64-bit integer, so it must be ruled out
        // before any conversion to seconds.
        QTest::newRow("beyond any date") << jwtWithPayload(R"({"exp":1e300})") << none;
        QTest::newRow("empty") << "" << none;
    }
    void jwtExpiry()
    {
        QFETCH(QString, token);
        QFETCH(std::optional<QDateTime>, expiry);
        QCOMPARE(readJwtExpiry(token), expiry);
    }

    // Pins one timestamp to a calendar date written by hand, because the table derives its
    // expected values from epoch seconds.
    void knownExpiryInstant()
    {
        const auto expiry = readJwtExpiry(jwtWithPayload(R"({"exp":1700000000})"));
        QVERIFY(expiry);
        QCOMPARE(expiry->toUTC(), QDateTime(QDate(2023, 11, 14), QTime(22, 13, 20), Qt::UTC));
        QCOMPARE(expiry->timeSpec(), Qt::LocalTime);
    }

    void saveSetsMemoryAtOnceAndStoresRefreshToken()
    {
        FakeSecureStorage storage;
        storage.setHolding(true);
        TokenStore tokens(storage);
        const QString access = jwtWithPayload(R"({"exp":1700000000})");

        // The storage holds the write, so whatever the store reports before finishOldest() can
        // only come from memory.
        VoidTaskProbe saved(tokens.save(access, QStringLiteral("r1")));

        QCOMPARE(tokens.accessToken(), std::optional(access));
        QCOMPARE(tokens.refreshToken(), std::optional(QStringLiteral("r1")));
        QVERIFY(tokens.accessExpiry());
        QVERIFY(!saved.isDone());
        storage.finishOldest();
        QVERIFY(saved.isDone());
        QCOMPARE(storage.values.value(key), QStringLiteral("r1"));
    }

    // A sign-out's delete must never land before the write of the session it ends, or
    // the session comes back at the next launch.
    void storageOperationsRunInCallOrder()
    {
        FakeSecureStorage storage;
        storage.setHolding(true);
        TokenStore tokens(storage);

        // Four operations are started without waiting for any of them; the first reaches the
        // storage and the others have to queue behind it.
        VoidTaskProbe saved(tokens.save(QStringLiteral("a1"), QStringLiteral("r1")));
        VoidTaskProbe cleared(tokens.clear());
        VoidTaskProbe savedAgain(tokens.save(QStringLiteral("a2"), QStringLiteral("r2")));
        VoidTaskProbe clearedAgain(tokens.clear());

        // Memory already reflects the last call although no storage operation has completed yet.
        QCOMPARE(tokens.refreshToken(), std::nullopt);
        QCOMPARE(tokens.accessToken(), std::nullopt);
        // Only one operation reaches the storage at a time, however the test finishes them.
        while (storage.waitingCount() > 0) {
            QCOMPARE(storage.waitingCount(), 1);
            // Finishing the newest would reverse the order if several operations were waiting.
            // With one at a time, each resume lets the next one in, so the loop runs four times.
            storage.finishNewest();
        }

        QVERIFY(saved.isDone() && cleared.isDone() && savedAgain.isDone() && clearedAgain.isDone());
        QCOMPARE(storage.completed, QStringList({"write " + key, "remove " + key, "write " + key, "remove " + key}));
        // Had the last write and remove changed places, "r2" would still be stored here.
        QVERIFY(!storage.values.contains(key));
    }

    void failedWriteKeepsSessionInMemory()
    {
        FakeSecureStorage storage;
        storage.setFailing(true);
        TokenStore tokens(storage);

        // Has to be registered before save(), and the test fails if the message never arrives.
        // Nothing is held, so the write fails and the task completes within the call, with no
        // event loop.
        QTest::ignoreMessage(QtDebugMsg,
                             "keystore write failed, session kept in memory only: no secret service");
        VoidTaskProbe saved(tokens.save(QStringLiteral("secret-access"), QStringLiteral("secret-refresh")));

        QVERIFY(saved.isDone());
        QVERIFY(!saved.failed());
        QCOMPARE(tokens.accessToken(), std::optional(QStringLiteral("secret-access")));
        QVERIFY(tokens.hasRefreshToken());
        QVERIFY(storage.values.isEmpty());
    }

    void storageFailuresAreLoggedUnderTheSession()
    {
        FakeSecureStorage storage;
        storage.setFailing(true);
        TokenStore tokens(storage);
        // Must exist before the calls, since it sees only what is logged during its lifetime.
        DebugLines debug;
        VoidTaskProbe saved(tokens.save(QStringLiteral("secret-access"), QStringLiteral("secret-refresh")));
        VoidTaskProbe cleared(tokens.clear());

        QVERIFY(saved.isDone() && cleared.isDone());
        QCOMPARE(debug.categories(), QStringList({"quorvane.session", "quorvane.session"}));
        // The failure is named; the tokens never are.
        for (const QString &line : debug.lines())
            QVERIFY2(!line.contains(QStringLiteral("secret-")), qPrintable(line));
    }

    void failedDeleteStillClearsMemory()
    {
        FakeSecureStorage storage;
        storage.values.insert(key, QStringLiteral("r0"));
        TokenStore tokens(storage);
        // Puts "r0" in memory while the storage still works; without it the later check that
        // memory is empty would prove nothing.
        VoidTaskProbe loaded(tokens.load());
        storage.setFailing(true);

        QTest::ignoreMessage(QtDebugMsg, "keystore delete failed: no secret service");
        VoidTaskProbe cleared(tokens.clear());

        QVERIFY(cleared.isDone() && !cleared.failed());
        QVERIFY(!tokens.hasRefreshToken());
        // The fake throws before it removes anything, so the stored token outlives the failed
        // delete.
        QCOMPARE(storage.values.value(key), QStringLiteral("r0"));
    }

    void load_data()
    {
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<bool>("failing");
        QTest::addColumn<std::optional<QString>>("loaded");
        QTest::addColumn<bool>("hasRefreshToken");

        const std::optional<QString> none;
        QTest::newRow("nothing stored") << none << false << none << false;
        // An empty stored text loads as a present but empty value, yet does not count as having a
        // refresh token, so the two getters can disagree.
        QTest::newRow("empty text") << std::optional<QString>("") << false << std::optional<QString>("") << false;
        QTest::newRow("stored") << std::optional<QString>("r9") << false << std::optional<QString>("r9") << true;
        // A token is stored, but the read error is swallowed: load() succeeds and the store looks
        // as if nothing had been saved.
        QTest::newRow("storage fails") << std::optional<QString>("r9") << true << none << false;
    }
    void load()
    {
        QFETCH(std::optional<QString>, stored);
        QFETCH(bool, failing);
        QFETCH(std::optional<QString>, loaded);
        QFETCH(bool, hasRefreshToken);

        FakeSecureStorage storage;
        if (stored)
            storage.values.insert(key, *stored);
        storage.setFailing(failing);
        TokenStore tokens(storage);

        VoidTaskProbe done(tokens.load());

        QVERIFY(done.isDone() && !done.failed());
        QCOMPARE(tokens.refreshToken(), loaded);
        QCOMPARE(tokens.hasRefreshToken(), hasRefreshToken);
        // Only the refresh token comes back from storage; an access token has to be obtained anew
        // after a load.
        QCOMPARE(tokens.accessToken(), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestTokenStore)
#include "tst_tokenstore.moc"

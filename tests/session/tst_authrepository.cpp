/*
 * Checks how AuthRepository turns method calls into HTTP requests and reads the answers. A data
 * table pairs each call with the path, JSON body and use of the access token it must produce, and
 * one test body runs every row against a fresh scripted server. A second test covers the values
 * returned to callers, including answers of an unexpected shape.
 */
#include "core/session/authrepository.h"
#include "support/apitestrig.h"
#include "support/taskprobe.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using Call = std::function<QCoro::Task<>(AuthRepository &)>;
// Storing the calls as std::function values in a QTest column lets one test body run methods with
// different arguments and return types.
Q_DECLARE_METATYPE(Call)

namespace {

// Runs a call whose answer is not needed here.
template<typename T>
QCoro::Task<> discard(QCoro::Task<T> task)
{
    // Awaiting drops only the value. An exception from the inner task still passes through, so the
    // probe's failed() check keeps its meaning.
    co_await task;
}

} // namespace

class TestAuthRepository : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Arguments carry stray spaces on purpose. Emails, codes and the name are expected trimmed,
    // while passwords and the verify token must be sent exactly as given.
    void endpoints_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<bool>("withToken");

        QTest::newRow("login") << Call([](AuthRepository &r) { return discard(r.login(" a@b.c ", " pw ")); })
                               << "/api/auth/login" << QJsonObject{{"email", "a@b.c"}, {"password", " pw "}} << false;
        QTest::newRow("request signup code") << Call([](AuthRepository &r) { return r.requestSignupCode(" a@b.c"); })
                                             << "/api/auth/register/request" << QJsonObject{{"email", "a@b.c"}} << false;
        QTest::newRow("resend signup code") << Call([](AuthRepository &r) { return r.resendSignupCode("a@b.c "); })
                                            << "/api/auth/register/resend" << QJsonObject{{"email", "a@b.c"}} << false;
        QTest::newRow("verify signup code")
            << Call([](AuthRepository &r) { return discard(r.verifySignupCode(" a@b.c", " 123456 ")); })
            << "/api/auth/register/verify" << QJsonObject{{"email", "a@b.c"}, {"otp", "123456"}} << false;
        // Three rules meet in this row: " Asha " becomes "Asha", but " pw" and " vt " keep their
        // spaces.
        QTest::newRow("signup") << Call([](AuthRepository &r) { return discard(r.signup(" Asha ", " pw", " vt ")); })
                                << "/api/auth/signup"
                                << QJsonObject{{"verifyToken", " vt "}, {"password", " pw"}, {"name", "Asha"}} << false;
        QTest::newRow("request reset code") << Call([](AuthRepository &r) { return r.requestPasswordResetCode(" a@b.c"); })
                                            << "/api/auth/forgot" << QJsonObject{{"email", "a@b.c"}} << false;
        QTest::newRow("verify reset code")
            << Call([](AuthRepository &r) { return discard(r.verifyPasswordResetCode("a@b.c", " 654321")); })
            << "/api/auth/forgot/verify" << QJsonObject{{"email", "a@b.c"}, {"otp", "654321"}} << false;
        QTest::newRow("reset password") << Call([](AuthRepository &r) { return r.resetPassword(" new ", "rt"); })
                                        << "/api/auth/reset-password"
                                        << QJsonObject{{"resetToken", "rt"}, {"newPassword", " new "}} << false;
        // This row and the next are the ones that need the access token; the calls above must go
        // out without it.
        QTest::newRow("logout") << Call([](AuthRepository &r) { return r.logout("r1"); }) << "/api/auth/logout"
                                << QJsonObject{{"refreshToken", "r1"}} << true;
        QTest::newRow("change password") << Call([](AuthRepository &r) { return discard(r.changePassword(" new")); })
                                         << "/api/me/password" << QJsonObject{{"newPassword", " new"}} << true;
    }
    void endpoints()
    {
        QFETCH(Call, call);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        QFETCH(bool, withToken);
        ApiTestRig rig;
        // Tokens are saved for every row, so an absent authorization header shows that the call
        // left it out, not that there was none to send.
        VoidTaskProbe saved(rig.tokens.save(QStringLiteral("a1"), QStringLiteral("r1")));
        // An empty object is enough for every call, including those that read fields from the
        // answer: missing fields must not make them fail.
        rig.server.route("POST", path, ScriptedReply::json(200, QJsonObject{}));
        AuthRepository repository(*rig.client);

        VoidTaskProbe done(call(repository));
        QTRY_VERIFY(done.isDone());

        QVERIFY(!done.failed());
        // value(0) gives a default request when nothing reached this path, so the comparisons
        // below fail without reading past the end of the list.
        const RecordedRequest sent = rig.server.requestsTo("POST", path).value(0);
        QCOMPARE(sent.jsonBody(), QJsonValue(body));
        QCOMPARE(sent.header("authorization"), withToken ? QByteArray("Bearer a1") : QByteArray());
    }

    void answersAreRead()
    {
        ApiTestRig rig;
        rig.server.route("POST", "/api/auth/register/verify", ScriptedReply::json(200, QJsonObject{{"verifyToken", "vt"}}));
        // An array where an object is expected must give an empty reset token, not a failed task.
        rig.server.route("POST", "/api/auth/forgot/verify", ScriptedReply::json(200, QJsonArray{}));
        // A role sent as plain text has no name field to read, so roleName stays unset.
        rig.server.route("GET", "/api/me", ScriptedReply::json(200, QJsonObject{{"name", "Asha"}, {"role", "manager"}}));
        AuthRepository repository(*rig.client);

        // The three calls overlap, but each has its own route, so the order in which replies
        // arrive does not matter.
        TaskProbe verifyToken(repository.verifySignupCode("a@b.c", "1"));
        TaskProbe resetToken(repository.verifyPasswordResetCode("a@b.c", "1"));
        TaskProbe profile(repository.fetchProfile());
        QTRY_VERIFY(verifyToken.isDone() && resetToken.isDone() && profile.isDone());

        QCOMPARE(verifyToken.value(), QStringLiteral("vt"));
        QCOMPARE(resetToken.value(), QString());
        QCOMPARE(profile.value().name, QStringLiteral("Asha"));
        QCOMPARE(profile.value().roleName, std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestAuthRepository)
#include "tst_authrepository.moc"

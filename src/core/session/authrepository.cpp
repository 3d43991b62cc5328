/*
 * Turns each auth operation into one request and its JSON answer into a typed result, without
 * keeping any session state itself. Calls made before a sign-in go through postWithoutAuth(),
 * while logout, the profile and the password change use the client's default options. Sign-up and
 * password reset each run in three steps: request a code, exchange it for a token, then send that
 * token with the new password. The caller carries the token from one step to the next.
 */
#include "core/session/authrepository.h"

#include "core/api/apiclient.h"
#include "core/models/json.h"

namespace {

QJsonObject emailBody(const QString &email)
{
    return {{QStringLiteral("email"), email.trimmed()}};
}

// Shared by both verification calls. Trimming lets a pasted " 123456 " go out as "123456".
QJsonObject codeBody(const QString &email, const QString &code)
{
    return {{QStringLiteral("email"), email.trimmed()}, {QStringLiteral("otp"), code.trimmed()}};
}

} // namespace

AuthRepository::AuthRepository(ApiClient &api)
    : m_api(api)
{
}

// Path and body are taken by value so that the coroutine owns them and they outlive the caller's
// temporaries while the request runs.
QCoro::Task<QJsonObject> AuthRepository::postWithoutAuth(QString path, QJsonObject body)
{
    auto sent = m_api.post(std::move(path), std::move(body), noAuthOptions());
    const QJsonValue answer = co_await sent;
    co_return asJsonMap(answer);
}

// Tokens in the result are only returned; storing them is up to the caller.
QCoro::Task<AuthResult> AuthRepository::login(QString email, QString password)
{
    auto sent = postWithoutAuth(QStringLiteral("/auth/login"),
                                {{QStringLiteral("email"), email.trimmed()}, {QStringLiteral("password"), password}});
    const QJsonObject answer = co_await sent;
    co_return AuthResult::fromJson(answer);
}

QCoro::Task<> AuthRepository::requestSignupCode(QString email)
{
    auto sent = postWithoutAuth(QStringLiteral("/auth/register/request"), emailBody(email));
    co_await sent;
}

// Sends the same body as the first request, only to a different path.
QCoro::Task<> AuthRepository::resendSignupCode(QString email)
{
    auto sent = postWithoutAuth(QStringLiteral("/auth/register/resend"), emailBody(email));
    co_await sent;
}

// The token returned here is what signup() expects as its last argument.
QCoro::Task<QString> AuthRepository::verifySignupCode(QString email, QString code)
{
    auto sent = postWithoutAuth(QStringLiteral("/auth/register/verify"), codeBody(email, code));
    const QJsonObject answer = co_await sent;
    co_return jsonString(answer, QLatin1StringView("verifyToken"));
}

// Carries no address: the verify token is the only link to the email confirmed earlier. The name
// is trimmed, the password is not.
QCoro::Task<AuthResult> AuthRepository::signup(QString name, QString password, QString verifyToken)
{
    auto sent = postWithoutAuth(QStringLiteral("/auth/signup"), {{QStringLiteral("verifyToken"), verifyToken},
                                                                 {QStringLiteral("password"), password},
                                                                 {QStringLiteral("name"), name.trimmed()}});
    const QJsonObject answer = co_await sent;
    co_return AuthResult::fromJson(answer);
}

QCoro::Task<> AuthRepository::requestPasswordResetCode(QString email)
{
    auto sent = postWithoutAuth(QStringLiteral("/auth/forgot"), emailBody(email));
    co_await sent;
}

// The token returned here goes into resetPassword(), which sends neither address nor code.
QCoro::Task<QString> AuthRepository::verifyPasswordResetCode(QString email, QString code)
{
    auto sent = postWithoutAuth(QStringLiteral("/auth/forgot/verify"), codeBody(email, code));
    const QJsonObject answer = co_await sent;
    co_return jsonString(answer, QLatin1StringView("resetToken"));
}

QCoro::Task<> AuthRepository::resetPassword(QString newPassword, QString resetToken)
{
    auto sent = postWithoutAuth(QStringLiteral("/auth/reset-password"),
                                {{QStringLiteral("resetToken"), resetToken}, {QStringLiteral("newPassword"), newPassword}});
    co_await sent;
}

// The answer's content is ignored, but a failure still reaches the caller through co_await.
QCoro::Task<> AuthRepository::logout(QString refreshToken)
{
    auto sent = m_api.post(QStringLiteral("/auth/logout"), QJsonObject{{QStringLiteral("refreshToken"), refreshToken}});
    co_await sent;
}

QCoro::Task<Profile> AuthRepository::fetchProfile()
{
    auto sent = m_api.get(QStringLiteral("/me"));
    const QJsonValue answer = co_await sent;
    co_return Profile::fromJson(asJsonMap(answer));
}

// The answer has the same form as a sign-in's, with tokens and user, so a caller that drops the
// result also drops those tokens.
QCoro::Task<AuthResult> AuthRepository::changePassword(QString newPassword)
{
    auto sent = m_api.post(QStringLiteral("/me/password"), QJsonObject{{QStringLiteral("newPassword"), newPassword}});
    const QJsonValue answer = co_await sent;
    co_return AuthResult::fromJson(asJsonMap(answer));
}

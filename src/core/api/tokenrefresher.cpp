/*
 * Runs one refresh request at a time per stored refresh token and hands its outcome to each caller
 * that asks meanwhile. The stored token is compared again once the answer arrives, so an answer
 * for an earlier session changes nothing. A rejection empties the store; a transport error with
 * another status, or without a response, leaves it alone.
 */
#include "core/api/tokenrefresher.h"

#include "core/api/httpclient.h"
#include "core/session/tokenstore.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

bool isRejection(const TransportError &error)
{
    // An error without a response becomes status 0, so a lost connection is no rejection and does
    // not end the session.
    const int status = error.response() ? error.response()->statusCode : 0;
    return status == 400 || status == 401 || status == 403;
}

std::optional<QString> nonEmptyText(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString() || value.toString().isEmpty())
        return std::nullopt;
    return value.toString();
}

} // namespace

TokenRefresher::TokenRefresher(TokenStore &tokens, HttpClient &plainClient, QObject *parent)
    : QObject(parent)
    , m_tokens(tokens)
    , m_plainClient(plainClient)
{
}

QCoro::Task<std::optional<QString>> TokenRefresher::refresh()
{
    // A refresh still running for an earlier session's token is not this session's to share.
    const QString refreshToken = m_tokens.refreshToken().value_or(QString());
    if (!m_pending || m_pending->refreshToken != refreshToken) {
        SharedResult<std::optional<QString>> started(performRefresh());
        // With no refresh token the task ends at once. Storing it would let whenSettled empty
        // m_pending before its result is read below.
        if (started.isFinished())
            co_return co_await started;
        const quint64 run = ++m_runs;
        m_pending = Pending{run, refreshToken, started};
        // The run number keeps an old refresh from dropping a newer one: if run 2 has replaced run
        // 1, the end of run 1 leaves m_pending alone.
        started.whenSettled([this, run] {
            if (m_pending && m_pending->run == run)
                m_pending.reset();
        });
    }
    // A copy, because m_pending is reset before the awaiters resume.
    const auto pending = m_pending->result;
    co_return co_await pending;
}

QCoro::Task<std::optional<QString>> TokenRefresher::performRefresh()
{
    const std::optional<QString> refreshToken = m_tokens.refreshToken();
    if (!refreshToken || refreshToken->isEmpty())
        co_return std::nullopt;

    HttpRequest request;
    request.method = "POST";
    request.path = QStringLiteral("/auth/refresh");
    request.setHeader("Content-Type", "application/json");
    request.body = QJsonDocument(QJsonObject{{QStringLiteral("refreshToken"), *refreshToken}})
                       .toJson(QJsonDocument::Compact);

    // Carries the verdict out of the handler, where co_await is not allowed.
    bool rejected = false;
    std::optional<HttpResponse> response;
    try {
        auto sent = m_plainClient.send(request);
        response = co_await sent;
    } catch (const TransportError &error) {
        rejected = isRejection(error);
    }

    if (m_tokens.refreshToken() != refreshToken)
        co_return std::nullopt;
    if (rejected) {
        auto cleared = m_tokens.clear();
        co_await cleared;
        Q_EMIT sessionEnded();
        co_return std::nullopt;
    }
    if (!response || !response->body.isObject())
        co_return std::nullopt;

    // An empty text is no token: saving it would drop the session at the next launch.
    const QJsonObject body = response->body.toObject();
    const auto accessToken = nonEmptyText(body, QLatin1StringView("token"));
    const auto newRefreshToken = nonEmptyText(body, QLatin1StringView("refreshToken"));
    if (!accessToken || !newRefreshToken)
        co_return std::nullopt;
    auto saved = m_tokens.save(*accessToken, *newRefreshToken);
    co_await saved;
    co_return accessToken;
}

/*
 * Adds the bearer token to backend requests and answers a 401 by getting a usable token and
 * replaying the request once. Failures take turns before the token store is consulted, so a token
 * renewed for one failed request can serve the next. When no replay is possible, the caller
 * receives the first failure unchanged.
 */
#include "core/api/authinterceptor.h"

#include "core/api/tokenrefresher.h"
#include "core/session/tokenstore.h"

namespace {

QByteArray bearer(const QString &token)
{
    return "Bearer " + token.toUtf8();
}

// An empty stored token is treated as no token, so no bare "Bearer " header is sent.
std::optional<QString> usable(std::optional<QString> token)
{
    if (token && token->isEmpty())
        return std::nullopt;
    return token;
}

} // namespace

AuthInterceptor::AuthInterceptor(QUrl backendOrigin, TokenStore &tokens, TokenRefresher &refresher,
                                 HttpClient &plainClient)
    : m_backendOrigin(std::move(backendOrigin))
    , m_tokens(tokens)
    , m_refresher(refresher)
    , m_plainClient(plainClient)
{
}

bool AuthInterceptor::isForBackend(const HttpRequest &request, const QUrl &baseUrl) const
{
    // The origin check keeps the token from going to another host when a request resolves outside
    // the backend.
    return isSameOrigin(resolveRequestUrl(baseUrl, request), m_backendOrigin);
}

bool AuthInterceptor::shouldRefresh(const HttpRequest &request, const TransportError &error) const
{
    return error.response() && error.response()->statusCode == 401
        && !request.flag(RequestFlag::noAuth) && !request.flag(RequestFlag::retried)
        && m_tokens.hasRefreshToken() && isForBackend(request, m_plainClient.baseUrl());
}

QCoro::Task<HttpResponse> AuthInterceptor::intercept(HttpRequest request, HttpNext next)
{
    const auto accessToken = usable(m_tokens.accessToken());
    if (!request.flag(RequestFlag::noAuth) && accessToken && isForBackend(request, m_plainClient.baseUrl()))
        request.setHeader("Authorization", bearer(*accessToken));

    // co_await is not allowed inside a catch handler, so the failure is stored here and handled
    // after it.
    std::exception_ptr failure;
    std::optional<TransportError> error;
    try {
        auto sent = next(request);
        co_return co_await sent;
    } catch (const TransportError &caught) {
        failure = std::current_exception();
        error = caught;
    }

    const auto turn = co_await m_failureTurn.nextTurn();
    if (!shouldRefresh(request, *error))
        std::rethrow_exception(failure);

    const auto held = usable(m_tokens.accessToken());
    std::optional<QString> token = held;
    // If the request went out with token A and the store now holds B, the refresh has already
    // happened and B is used directly. A refresh is needed when the tokens are equal or none is
    // held.
    if (!held || bearer(*held) == request.header("Authorization")) {
        auto refresh = m_refresher.refresh();
        const std::optional<QString> refreshed = co_await refresh;
        token = usable(refreshed);
    }
    if (!token)
        std::rethrow_exception(failure);

    request.setHeader("Authorization", bearer(*token));
    // The flag makes shouldRefresh() refuse this request from now on, and the plain client keeps
    // the replay out of this interceptor; a failed replay goes straight to the caller.
    request.flags.insert(QLatin1String(RequestFlag::retried), true);
    auto replay = m_plainClient.send(request);
    co_return co_await replay;
}

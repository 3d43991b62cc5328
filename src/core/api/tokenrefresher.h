#pragma once

#include "core/api/sharedresult.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class HttpClient;
class TokenStore;

// Trades the refresh token for a new access token, one refresh at a time: concurrent
// callers share the running one. A refresh the server rejects ends the session. An answer
// only acts on the session whose refresh token it was sent for: one that lands after a
// sign-out (and maybe another sign-in) saves, clears and ends nothing.
class TokenRefresher
{
public:
    using SessionEnded = std::function<QCoro::Task<>()>;

    TokenRefresher(TokenStore &tokens, HttpClient &plainClient, SessionEnded onSessionEnded);

    // The new access token, or none (no refresh token, rejected, or failed otherwise).
    QCoro::Task<std::optional<QString>> refresh();
    QCoro::Task<std::optional<QString>> performRefresh();

private:
    TokenStore &m_tokens;
    HttpClient &m_plainClient;
    SessionEnded m_onSessionEnded;
    struct Pending
    {
        quint64 run = 0;
        QString refreshToken;
        SharedResult<std::optional<QString>> result;
    };

    std::optional<Pending> m_pending;
    quint64 m_runs = 0;
};

#pragma once

#include "core/api/sharedresult.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

class HttpClient;
class TokenStore;

// Trades the refresh token for a new access token, one refresh at a time: concurrent
// callers share the running one. A refresh the server rejects clears the tokens and ends
// the session: sessionEnded tells whoever keeps the session (the session controller).
class TokenRefresher : public QObject
{
    Q_OBJECT
public:
    TokenRefresher(TokenStore &tokens, HttpClient &plainClient, QObject *parent = nullptr);

    // The new access token, or none (no refresh token, rejected, or failed otherwise).
    QCoro::Task<std::optional<QString>> refresh();
    QCoro::Task<std::optional<QString>> performRefresh();

Q_SIGNALS:
    // The server rejected the refresh token; the tokens are already cleared.
    void sessionEnded();

private:
    TokenStore &m_tokens;
    HttpClient &m_plainClient;
    std::optional<SharedResult<std::optional<QString>>> m_pending;
};

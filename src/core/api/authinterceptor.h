#pragma once

#include "core/api/httpclient.h"
#include "platform/serialqueue.h"

class TokenRefresher;
class TokenStore;

// Attaches the bearer token to requests for the backend origin and answers a 401 by one
// shared token refresh and one replay on the plain client. Failures are handled one at a
// time in arrival order, so a burst of 401s costs one refresh: later ones find the newer
// token and replay with it at once.
class AuthInterceptor final : public HttpInterceptor
{
public:
    AuthInterceptor(QUrl backendOrigin, TokenStore &tokens, TokenRefresher &refresher, HttpClient &plainClient);

    QCoro::Task<HttpResponse> intercept(HttpRequest request, HttpNext next) override;

private:
    bool isForBackend(const HttpRequest &request, const QUrl &baseUrl) const;
    bool shouldRefresh(const HttpRequest &request, const TransportError &error) const;

    QUrl m_backendOrigin;
    TokenStore &m_tokens;
    TokenRefresher &m_refresher;
    HttpClient &m_plainClient;
    SerialQueue m_failureTurn;
};

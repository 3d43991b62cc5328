#pragma once

#include "core/api/httpclient.h"
#include "core/api/sharedresult.h"
#include "core/api/tokenrefresher.h"

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>

#include <memory>

class Clock;
class Random;
class TokenStore;

// Per-request options of a call (its flags, which travel with retries and replays).
struct RequestOptions
{
    QVariantMap flags;
};

// No bearer token and no refresh on 401: the sign-in, registration and reset calls.
RequestOptions noAuthOptions();

// Accepts https origins, and http only for loopback hosts; none for anything else.
std::optional<QUrl> acceptedBackendOrigin(const QString &origin);
// The key under which identical GETs in flight share one request.
QString requestKey(const QString &path, const QueryMap &query);

// The one road to the backend's JSON REST interface under origin + "/api". Every call
// gives the decoded answer body or throws ApiException (any other error unchanged).
class ApiClient
{
public:
    using HttpStep = std::function<QCoro::Task<HttpResponse>(HttpClient &)>;

    struct Services
    {
        TokenStore &tokens;
        TimerService &timers;
        Random &random;
        const Clock &clock;
    };

    // Throws std::invalid_argument for an origin that acceptedBackendOrigin refuses.
    ApiClient(const QString &backendOrigin, Services services, HttpTimeouts timeouts = {});
    ~ApiClient();
    ApiClient(const ApiClient &) = delete;
    ApiClient &operator=(const ApiClient &) = delete;

    // Identical GETs (same path and query) in flight share one request and its outcome.
    QCoro::Task<QJsonValue> get(QString path, QueryMap query = {});
    QCoro::Task<QJsonValue> post(QString path, std::optional<QJsonObject> data = std::nullopt,
                                 RequestOptions options = {});
    QCoro::Task<QJsonValue> put(QString path, std::optional<QJsonObject> data = std::nullopt);
    // The query travels as query parameters, never as a body.
    QCoro::Task<QJsonValue> del(QString path, QueryMap query = {});
    // Sends one request with step and gives the answer's body; a transport failure is
    // thrown as ApiException.
    QCoro::Task<QJsonValue> run(HttpStep step);

    // For requests of another shape (raw downloads, uploads): auth and retry apply.
    HttpClient &mainClient() { return *m_mainClient; }
    HttpClient &plainClient() { return *m_plainClient; }
    TokenRefresher &tokenRefresher() { return *m_refresher; }
    const QUrl &backendOrigin() const { return m_backendOrigin; }

private:
    QCoro::Task<QJsonValue> send(HttpRequest request);

    QUrl m_backendOrigin;
    QHash<QString, SharedResult<QJsonValue>> m_inFlight;
    std::unique_ptr<HttpClient> m_plainClient;
    std::unique_ptr<TokenRefresher> m_refresher;
    std::unique_ptr<HttpClient> m_mainClient;
};

/*
 * Turns calls into HttpRequests, sends them through the main client and hands back the decoded
 * body or the raw bytes. The JSON calls pass through send() and run(), getBytes() supplies its own
 * step, and both routes meet in exchange(), where a TransportError becomes an ApiException. The
 * main client carries the retry and auth interceptors; the plain client gets none here and serves
 * token refreshes and replays, which therefore cannot set off another refresh. GETs are also
 * entered in m_inFlight while they run, so that equal ones can join them.
 */
#include "core/api/apiclient.h"

#include "core/api/apiexception.h"
#include "core/api/authinterceptor.h"
#include "core/api/retryinterceptor.h"

#include <QHostAddress>
#include <QJsonDocument>

#include <stdexcept>

namespace {

HttpRequest jsonRequest(QByteArray method, QString path, const std::optional<QJsonObject> &data)
{
    HttpRequest request;
    request.method = std::move(method);
    request.path = std::move(path);
    // Without data the request has neither a body nor a Content-Type; an empty object still sends
    // "{}".
    if (data) {
        request.setHeader("Content-Type", "application/json");
        request.body = QJsonDocument(*data).toJson(QJsonDocument::Compact);
    }
    return request;
}

bool isLoopbackHost(const QString &host)
{
    // A host name that is not an IP literal gives a null QHostAddress, which is not loopback, so
    // "localhost" needs its own comparison.
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

} // namespace

RequestOptions noAuthOptions()
{
    return {{{QLatin1String(RequestFlag::noAuth), true}}};
}

std::optional<QUrl> acceptedBackendOrigin(const QString &origin)
{
    const QUrl url(origin, QUrl::StrictMode);
    // Anything beyond scheme, host and port is refused rather than dropped, user info included; a
    // single "/" as path is the one exception.
    if (!url.isValid() || url.host().isEmpty() || url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty())
        return std::nullopt;
    if (!url.path().isEmpty() && url.path() != QLatin1String("/"))
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && !(scheme == QLatin1String("http") && isLoopbackHost(url.host())))
        return std::nullopt;
    QUrl accepted = url;
    // Removing a lone "/" keeps the "/api" appended by the constructor from becoming "//api".
    accepted.setPath(QString());
    return accepted;
}

// For the path "/a" and a query of b = "1&c=2" the key is "/a?b=1%26c%3D2", distinct from the key
// for b = 1 and c = 2.
QString requestKey(const QString &path, const QueryMap &query)
{
    if (query.isEmpty())
        return path;
    // Keys and values are percent-encoded so that a value holding "&" or "=" can never
    // make two different queries share one answer.
    QStringList items;
    for (auto it = query.begin(); it != query.end(); ++it)
        items.append(queryComponent(it.key()) + u'=' + queryComponent(queryValueText(it.value())));
    return path + u'?' + items.join(u'&');
}

ApiClient::ApiClient(const QString &backendOrigin, Services services, HttpTimeouts timeouts)
{
    // The check comes before any client exists, so a refused origin leaves nothing half built.
    const auto origin = acceptedBackendOrigin(backendOrigin);
    if (!origin)
        throw std::invalid_argument("The backend origin must be https (http only on loopback).");
    m_backendOrigin = *origin;

    const HttpClientOptions options{QUrl(m_backendOrigin.toString() + QLatin1String("/api")), timeouts};
    // The order matters: the refresher takes a reference to the plain client, and the auth
    // interceptor takes references to both. Members are destroyed in reverse order of declaration,
    // so the main client goes first and the plain client last.
    m_plainClient = std::make_unique<HttpClient>(options, services.timers);
    m_refresher = std::make_unique<TokenRefresher>(services.tokens, *m_plainClient);
    m_mainClient = std::make_unique<HttpClient>(options, services.timers);
    // Retry wraps auth: auth sees each request last before it goes out and each failure
    // first, so a 401 is refreshed and replayed before the retry rule judges what is left.
    m_mainClient->addInterceptor(
        std::make_shared<RetryInterceptor>(*m_mainClient, services.timers, services.random, services.clock));
    m_mainClient->addInterceptor(
        std::make_shared<AuthInterceptor>(m_backendOrigin, services.tokens, *m_refresher, *m_plainClient));
}

ApiClient::~ApiClient() = default;

QCoro::Task<QJsonValue> ApiClient::get(QString path, QueryMap query)
{
    const QString key = requestKey(path, query);
    auto pending = m_inFlight.constFind(key);
    if (pending == m_inFlight.constEnd()) {
        HttpRequest request;
        request.path = path;
        request.query = query;
        SharedResult<QJsonValue> started(send(std::move(request)));
        // A request that has already ended is answered directly and not entered, so the map holds
        // no stale result that a later GET could pick up.
        if (started.isFinished())
            co_return co_await started;
        pending = m_inFlight.insert(key, started);
        // Removal on success and failure alike lets the next GET with this key ask the server
        // again.
        started.whenSettled([this, key] { m_inFlight.remove(key); });
    }
    // The copy is needed because the entry may be removed during the wait, which would leave the
    // iterator dangling.
    const SharedResult<QJsonValue> shared = *pending;
    co_return co_await shared;
}

QCoro::Task<QJsonValue> ApiClient::post(QString path, std::optional<QJsonObject> data, RequestOptions options)
{
    HttpRequest request = jsonRequest("POST", std::move(path), data);
    request.flags = std::move(options.flags);
    auto sent = send(std::move(request));
    co_return co_await sent;
}

QCoro::Task<QJsonValue> ApiClient::put(QString path, std::optional<QJsonObject> data)
{
    auto sent = send(jsonRequest("PUT", std::move(path), data));
    co_return co_await sent;
}

QCoro::Task<QJsonValue> ApiClient::del(QString path, QueryMap query)
{
    HttpRequest request = jsonRequest("DELETE", std::move(path), std::nullopt);
    request.query = std::move(query);
    auto sent = send(std::move(request));
    co_return co_await sent;
}

QCoro::Task<QByteArray> ApiClient::getBytes(QString path, QueryMap query)
{
    HttpRequest request;
    request.path = std::move(path);
    request.query = std::move(query);
    // The caller wants the body's bytes as they came, so the answer is read from rawBody below
    // instead of the decoded body.
    request.rawAnswer = true;
    request.setHeader("Accept", "*/*");
    auto answered = exchange([request = std::move(request)](HttpClient &client) { return client.send(request); });
    const HttpResponse response = co_await answered;
    co_return response.rawBody;
}

QCoro::Task<QJsonValue> ApiClient::run(HttpStep step)
{
    auto answered = exchange(std::move(step));
    const HttpResponse response = co_await answered;
    co_return response.body;
}

QCoro::Task<HttpResponse> ApiClient::exchange(HttpStep step)
{
    // The try spans both the call of step and the wait, so a TransportError from either is
    // converted. step is a by-value parameter, which keeps its captured request alive in this
    // coroutine until the answer is in.
    try {
        auto exchanged = step(*m_mainClient);
        const HttpResponse response = co_await exchanged;
        co_return response;
    } catch (const TransportError &error) {
        throw apiExceptionFromTransportError(error);
    }
}

QCoro::Task<QJsonValue> ApiClient::send(HttpRequest request)
{
    auto sent = run([request = std::move(request)](HttpClient &client) { return client.send(request); });
    co_return co_await sent;
}

#pragma once

#include "core/api/httptypes.h"

#include <QCoroTask>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class TimerService;

// The rest of the chain below an interceptor: sends the request on and gives its answer.
using HttpNext = std::function<QCoro::Task<HttpResponse>(HttpRequest)>;

// A layer around the sending of every request of one client. It may change the request,
// answer by itself, or catch the failure of next and resolve it (replay, retry) or rethrow.
class HttpInterceptor
{
public:
    virtual ~HttpInterceptor() = default;
    virtual QCoro::Task<HttpResponse> intercept(HttpRequest request, HttpNext next) = 0;
};

struct HttpClientOptions
{
    QUrl baseUrl;
    HttpTimeouts timeouts;
};

// An HTTP client over QNetworkAccessManager: a 2xx answer is the result, anything else
// is thrown as TransportError (a non-2xx answer as BadResponse with the decoded body).
class HttpClient
{
public:
    HttpClient(HttpClientOptions options, TimerService &timers);
    ~HttpClient();
    HttpClient(const HttpClient &) = delete;
    HttpClient &operator=(const HttpClient &) = delete;

    // The first interceptor added is the outermost: it sees the request first and a
    // failure last.
    void addInterceptor(std::shared_ptr<HttpInterceptor> interceptor);

    QCoro::Task<HttpResponse> send(HttpRequest request);

    // Streams the body of a GET of url into sink, which must outlive the task, reporting
    // (bytes received, total bytes) as it arrives; the total is -1 when the server gives
    // none. No interceptor takes part, and no redirect leads from https to http. A non-2xx
    // answer is thrown as BadResponse with nothing of its body written; a body cut short or
    // a failed write is thrown as well.
    QCoro::Task<> download(QUrl url, QIODevice &sink, std::function<void(qint64, qint64)> onProgress);

    const QUrl &baseUrl() const { return m_options.baseUrl; }

private:
    QCoro::Task<HttpResponse> sendFrom(std::size_t index, HttpRequest request);
    QCoro::Task<HttpResponse> transmit(HttpRequest request);
    QNetworkReply *start(const QNetworkRequest &networkRequest, const HttpRequest &request);

    HttpClientOptions m_options;
    TimerService &m_timers;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::vector<std::shared_ptr<HttpInterceptor>> m_interceptors;
};

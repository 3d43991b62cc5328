/*
 * Sends HTTP requests through QNetworkAccessManager as coroutines and throws a TransportError when
 * no usable 2xx answer comes. A sent request walks the interceptors by index, each given a
 * continuation that starts one step further in, until the last step builds the network request,
 * awaits its reply and decodes the body. Downloads skip that chain and write chunks to the sink as
 * they arrive. Both paths run the reply under a deadline object, and both look at its verdict
 * before the HTTP status, since a reply aborted halfway may already have one.
 */
#include "core/api/httpclient.h"

#include "platform/timerservice.h"

#include <QCoroFuture>
#include <QCoroNetworkReply>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtConcurrent/QtConcurrentRun>

namespace {

using Kind = TransportError::Kind;

// Watches one transfer through its phases and aborts it when a phase is silent for too
// long: connecting (until the first byte is sent), sending a body (between upload steps)
// and receiving (between answer chunks).
class TransferDeadline
{
public:
    // The callbacks capture this and the reply is held by reference, so the object must stay where
    // it was built and end before the reply does.
    TransferDeadline(QNetworkReply &reply, TimerService &timers, const HttpTimeouts &timeouts, bool hasBody)
        : m_reply(reply)
        , m_timer(timers)
        , m_timeouts(timeouts)
    {
        // Qt signals that the request went out only for requests without a body, and
        // then reliably only for its standard verbs; a body is followed by its upload
        // progress instead.
        m_connections = {
            QObject::connect(&reply, &QNetworkReply::uploadProgress, [this](qint64 sent, qint64 total) {
                // With a body of 1000 bytes, a step at 400 restarts the send limit and the step at
                // 1000 starts the wait for the answer. Progress reported after the answer began
                // cannot take the phase back.
                if (sent > 0 && m_phase != Phase::Receiving)
                    enter(sent < total ? Phase::Sending : Phase::Receiving);
            }),
            QObject::connect(&reply, &QNetworkReply::requestSent, [this, hasBody] {
                if (!hasBody)
                    enter(Phase::Receiving);
            }),
            QObject::connect(&reply, &QNetworkReply::metaDataChanged, [this] { enter(Phase::Receiving); }),
            QObject::connect(&reply, &QNetworkReply::downloadProgress, [this] { enter(Phase::Receiving); }),
        };
        arm();
    }

    // The connections have no context object, so Qt would not drop them by itself; the reply lives
    // on after this object and could still call into it.
    ~TransferDeadline()
    {
        for (const auto &connection : m_connections)
            QObject::disconnect(connection);
    }

    std::optional<Kind> expired() const { return m_expired; }

private:
    enum class Phase { Connecting, Sending, Receiving };

    // Signals re-enter the current phase on purpose: each one restarts the limit, which therefore
    // measures silence and not total time. A transfer of several minutes passes a 45 s receive
    // limit if chunks keep coming.
    void enter(Phase phase)
    {
        m_phase = phase;
        arm();
    }

    void arm()
    {
        m_timer.start(limit(), [this] {
            // Recorded before the abort, because abort makes the reply finish and the waiting
            // coroutine then reads expired().
            m_expired = kind();
            m_reply.abort();
        });
    }

    std::chrono::milliseconds limit() const
    {
        switch (m_phase) {
        case Phase::Connecting:
            return m_timeouts.connect;
        case Phase::Sending:
            return m_timeouts.send;
        case Phase::Receiving:
            break;
        }
        return m_timeouts.receive;
    }

    Kind kind() const
    {
        switch (m_phase) {
        case Phase::Connecting:
            return Kind::ConnectionTimeout;
        case Phase::Sending:
            return Kind::SendTimeout;
        case Phase::Receiving:
            break;
        }
        return Kind::ReceiveTimeout;
    }

    QNetworkReply &m_reply;
    Timer m_timer;
    HttpTimeouts m_timeouts;
    Phase m_phase = Phase::Connecting;
    std::optional<Kind> m_expired;
    QList<QMetaObject::Connection> m_connections;
};

// A coroutine may resume from within one of the reply's own signals, where deleting the sender
// directly would pull it away under the running emission.
struct ReplyDeleter
{
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};

// Callers come here only after ruling out their own deadline, so Cancelled means an abort from
// elsewhere. Proxy failures count as connection errors, a kind that RetryInterceptor sends again.
Kind kindOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
        return Kind::ConnectionError;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return Kind::ReceiveTimeout;
    case QNetworkReply::SslHandshakeFailedError:
        return Kind::BadCertificate;
    case QNetworkReply::OperationCanceledError:
        return Kind::Cancelled;
    default:
        break;
    }
    return Kind::Unknown;
}

// Parameters are cut off first, so "application/json; charset=utf-8" matches, and the suffix test
// takes in types such as "application/problem+json".
bool isJsonContentType(const QByteArray &contentType)
{
    const QByteArray mime = contentType.split(';').first().trimmed().toLower();
    return mime == "application/json" || mime.endsWith("+json");
}

// Any JSON value, scalars included (a document holds only arrays and objects).
std::optional<QJsonValue> parseJson(const QByteArray &bytes)
{
    // A byte-order mark is allowed before JSON text, though nothing needs one.
    const QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    QJsonParseError error{};
    // The brackets make a scalar a valid document: 42 is parsed as [42] and taken out again. The
    // size test turns away an empty text (no element) and "1,2" (two elements), which the brackets
    // would otherwise let through.
    const QJsonDocument document = QJsonDocument::fromJson('[' + text + ']', &error);
    if (error.error != QJsonParseError::NoError || document.array().size() != 1)
        return std::nullopt;
    return document.array().first();
}

// Answers this long are decoded on a worker thread: a list of thousands of records would hold
// the window for a good part of a second.
constexpr qsizetype longAnswerBytes = 128 * 1024;

// The bytes are taken by value so that they live in the coroutine while the worker runs.
QCoro::Task<std::optional<QJsonValue>> decodeJson(QByteArray bytes)
{
    if (bytes.size() < longAnswerBytes)
        co_return parseJson(bytes);
    auto decoding = QtConcurrent::run(&parseJson, std::move(bytes));
    co_return co_await decoding;
}

bool isSuccess(int status)
{
    return status >= 200 && status <= 299;
}

int statusOf(const QNetworkReply &reply)
{
    // Gives 0 while no status has arrived, which isSuccess rejects.
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// Leaves the body empty: transmit fills it in afterwards, while download throws the response
// without one.
HttpResponse responseOf(QNetworkReply &reply, int status)
{
    HttpResponse response;
    response.statusCode = status;
    for (const auto &[name, value] : reply.rawHeaderPairs())
        response.headers.append({name, value});
    return response;
}

} // namespace

// The caller owns the returned reply. A GET or DELETE with a body falls through to the custom
// request, as the calls used for them here carry none.
QNetworkReply *HttpClient::start(const QNetworkRequest &networkRequest, const HttpRequest &request)
{
    const QByteArray method = request.method.toUpper();
    if (method == "GET" && request.body.isEmpty())
        return m_network->get(networkRequest);
    if (method == "HEAD")
        return m_network->head(networkRequest);
    if (method == "DELETE" && request.body.isEmpty())
        return m_network->deleteResource(networkRequest);
    if (method == "POST")
        return m_network->post(networkRequest, request.body);
    if (method == "PUT")
        return m_network->put(networkRequest, request.body);
    return m_network->sendCustomRequest(networkRequest, method, request.body);
}

HttpClient::HttpClient(HttpClientOptions options, TimerService &timers)
    : m_options(std::move(options))
    , m_timers(timers)
    , m_network(std::make_unique<QNetworkAccessManager>())
{
}

// Defined here because destroying the unique_ptr needs the complete QNetworkAccessManager, which
// the header only declares.
HttpClient::~HttpClient() = default;

void HttpClient::addInterceptor(std::shared_ptr<HttpInterceptor> interceptor)
{
    m_interceptors.push_back(std::move(interceptor));
}

QCoro::Task<HttpResponse> HttpClient::send(HttpRequest request)
{
    return sendFrom(0, std::move(request));
}

// With two interceptors, index 0 gets a next that continues at 1, whose next continues at 2, the
// size of the list, where the request is transmitted. An interceptor may call its next more than
// once; each call runs the rest of the chain anew. The client must outlive these continuations,
// which capture this.
QCoro::Task<HttpResponse> HttpClient::sendFrom(std::size_t index, HttpRequest request)
{
    // Each task is made in a statement of its own: g++ 12 destroys a by-value argument
    // twice when the call sits inside a co_await expression.
    if (index == m_interceptors.size()) {
        auto transmission = transmit(std::move(request));
        co_return co_await transmission;
    }
    HttpNext next = [this, index](HttpRequest nextRequest) { return sendFrom(index + 1, std::move(nextRequest)); };
    auto intercepted = m_interceptors[index]->intercept(std::move(request), std::move(next));
    co_return co_await intercepted;
}

QCoro::Task<HttpResponse> HttpClient::transmit(HttpRequest request)
{
    QNetworkRequest networkRequest(resolveRequestUrl(m_options.baseUrl, request));
    // Set before the request's own headers, since setRawHeader replaces: an Accept among them
    // wins, and of repeated names the last one counts.
    networkRequest.setRawHeader("Accept", "application/json");
    for (const auto &[name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    // A redirect elsewhere would carry the request's headers, the bearer token included.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);

    std::unique_ptr<QNetworkReply, ReplyDeleter> reply(start(networkRequest, request));
    std::optional<Kind> expired;
    {
        // The inner scope ends the deadline as soon as the reply has finished, so it cannot fire
        // during the decoding below.
        TransferDeadline deadline(*reply, m_timers, m_options.timeouts, !request.body.isEmpty());
        co_await reply.get();
        expired = deadline.expired();
    }
    if (expired)
        throw TransportError(*expired, QStringLiteral("The request timed out."));

    // Without a status no HTTP answer came and the reply's error is all there is to report. A 404
    // sets an error too, but has a status and must go on to become a BadResponse.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw TransportError(kindOf(reply->error()), reply->errorString());

    HttpResponse response = responseOf(*reply, status.toInt());
    const QByteArray bytes = reply->readAll();
    const bool json = isJsonContentType(reply->header(QNetworkRequest::ContentTypeHeader).toByteArray());
    // Gone before a decoding that may outlast this client and its network manager.
    reply.reset();
    // An error answer to a raw request is still decoded, so that its BadResponse carries a
    // readable body.
    if (request.rawAnswer && isSuccess(response.statusCode)) {
        response.rawBody = bytes;
    } else if (bytes.isEmpty()) {
        // Tested before the content type, because an empty text does not parse and a bodiless 204
        // labelled as JSON would fail.
        response.body = QJsonValue();
    } else if (json) {
        auto decoding = decodeJson(bytes);
        const std::optional<QJsonValue> value = co_await decoding;
        // Broken JSON is a failure only in a 2xx answer. In an error answer the status matters
        // more, so the text is kept as the body.
        if (!value && isSuccess(response.statusCode))
            throw TransportError(Kind::Unknown, QStringLiteral("The server's answer is not valid JSON."));
        response.body = value ? *value : QJsonValue(QString::fromUtf8(bytes));
    } else {
        response.body = QString::fromUtf8(bytes);
    }

    if (!isSuccess(response.statusCode)) {
        // Built in a statement of its own, because the response is moved in the throw below and
        // the order of evaluating arguments is not fixed.
        const QString description = QStringLiteral("The server answered with status %1.").arg(response.statusCode);
        throw TransportError(Kind::BadResponse, description, std::move(response));
    }
    co_return response;
}

QCoro::Task<> HttpClient::download(QUrl url, QIODevice &sink, std::function<void(qint64, qint64)> onProgress)
{
    QNetworkRequest networkRequest(url);
    // No header is set on this request, so a redirect to another origin takes no token along.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    std::unique_ptr<QNetworkReply, ReplyDeleter> reply(m_network->get(networkRequest));

    bool writeFailed = false;
    qint64 received = 0;
    // Error bodies never reach the sink. Progress is counted here: Qt's own progress signal
    // is held back while chunks arrive in quick succession.
    auto store = [&reply, &sink, &writeFailed, &received, &onProgress] {
        if (writeFailed || !isSuccess(statusOf(*reply)))
            return;
        const QByteArray chunk = reply->readAll();
        if (chunk.isEmpty())
            return;
        // A short write counts as failed. The flag is set before the abort, which can finish the
        // reply and lead back into this function.
        if (sink.write(chunk) != chunk.size()) {
            writeFailed = true;
            reply->abort();
            return;
        }
        received += chunk.size();
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        onProgress(received, length.isValid() ? length.toLongLong() : -1);
    };
    const QMetaObject::Connection connection = QObject::connect(reply.get(), &QNetworkReply::readyRead, store);
    std::optional<Kind> expired;
    {
        TransferDeadline deadline(*reply, m_timers, m_options.timeouts, false);
        co_await reply.get();
        expired = deadline.expired();
    }
    // Picks up what was still buffered when the reply finished. It has to run before writeFailed
    // is tested, as this last write can fail too.
    store();
    QObject::disconnect(connection);

    // The two causes that abort the reply from here are told first; otherwise they would surface
    // as a mere cancellation.
    if (expired)
        throw TransportError(*expired, QStringLiteral("The download timed out."));
    if (writeFailed)
        throw TransportError(Kind::Unknown, QStringLiteral("The download could not be written."));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw TransportError(kindOf(reply->error()), reply->errorString());
    if (!isSuccess(status.toInt())) {
        const QString description = QStringLiteral("The server answered with status %1.").arg(status.toInt());
        throw TransportError(Kind::BadResponse, description, responseOf(*reply, status.toInt()));
    }
    // A 2xx status with an error means that the body broke off. The part received so far has
    // already been written to the sink.
    if (reply->error() != QNetworkReply::NoError)
        throw TransportError(kindOf(reply->error()), reply->errorString());
}

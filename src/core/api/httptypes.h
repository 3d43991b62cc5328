#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

// Query parameters by name; keys are kept sorted, values rendered as text.
using QueryMap = QVariantMap;
using HeaderList = QList<std::pair<QByteArray, QByteArray>>;

// Per-request flags that travel with a request through replays and retries.
namespace RequestFlag {
inline constexpr auto noAuth = "noAuth";
inline constexpr auto retried = "tavrik.retried";
inline constexpr auto retryAttempt = "tavrik.retryAttempt";
inline constexpr auto noRetry = "tavrik.noRetry";
} // namespace RequestFlag

// The flags of one request. Every copy of the request made on its way through the
// interceptors shares the one map, so a flag set before a replay is still set when the
// replay's failure is retried.
class RequestFlags
{
public:
    RequestFlags(QVariantMap values = {});

    QVariant value(const QString &key) const { return m_values->value(key); }
    void insert(const QString &key, const QVariant &value) { m_values->insert(key, value); }

private:
    std::shared_ptr<QVariantMap> m_values;
};

// One outgoing request, kept whole (body as bytes) so that it can be sent again.
struct HttpRequest
{
    QByteArray method = "GET";
    // Relative to the client's base URL ("/orders"), or a whole URL used unchanged.
    QString path;
    QueryMap query;
    HeaderList headers;
    QByteArray body;
    RequestFlags flags;
    // A successful answer is kept as its bytes (files, exports) instead of being decoded.
    bool rawAnswer = false;

    QByteArray header(QByteArrayView name) const;
    // Replaces every header of that name (names compare without regard to case).
    void setHeader(const QByteArray &name, const QByteArray &value);
    bool flag(const char *name) const { return flags.value(QLatin1String(name)).toBool(); }
};

struct HttpResponse
{
    int statusCode = 0;
    HeaderList headers;
    // JSON when the answer says it is JSON, otherwise the text; null for an empty body.
    QJsonValue body;
    // The undecoded body of a successful answer to a request that asked for raw bytes.
    QByteArray rawBody;

    // Empty when absent; repeated headers are joined with ", ".
    QByteArray header(QByteArrayView name) const;
    int headerCount(QByteArrayView name) const;
};

// A request that did not end in a 2xx answer.
class TransportError : public std::exception
{
public:
    enum class Kind {
        ConnectionTimeout,
        SendTimeout,
        ReceiveTimeout,
        BadCertificate,
        BadResponse,
        Cancelled,
        ConnectionError,
        Unknown,
    };

    TransportError(Kind kind, QString description, std::optional<HttpResponse> response = std::nullopt);

    Kind kind() const { return m_kind; }
    // Set for BadResponse: the answer whose status was not 2xx.
    const std::optional<HttpResponse> &response() const { return m_response; }
    QString description() const { return m_description; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    Kind m_kind;
    QString m_description;
    std::optional<HttpResponse> m_response;
    QByteArray m_what;
};

struct HttpTimeouts
{
    std::chrono::milliseconds connect{25'000};
    std::chrono::milliseconds send{45'000};
    std::chrono::milliseconds receive{45'000};
};

// The address a request goes to: the base URL and the path, or the path when it is a
// whole URL; query values are percent-encoded.
QUrl resolveRequestUrl(const QUrl &baseUrl, const HttpRequest &request);
bool isWholeUrl(const QString &path);
bool isSameOrigin(const QUrl &a, const QUrl &b);
// The text form of a query value; null renders as "null".
QString queryValueText(const QVariant &value);
// Percent-encodes a query key or value ("" stays "").
QString queryComponent(const QString &value);
// Whether an outside value (an id, a key, a slug) can stand as one path segment: "", "."
// and ".." cannot, as a URL drops or climbs them ("/table/" + "" is the delete-all route).
bool isPathSegment(const QString &value);
// The value when it can be one path segment; otherwise throws ApiException, so that the
// request is never sent.
const QString &requirePathSegment(const QString &value);
// Percent-encodes an outside value (an id) as exactly one path segment (requirePathSegment).
QString pathSegment(const QString &value);

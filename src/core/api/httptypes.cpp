/*
 * Implements the plain values of the HTTP layer: headers looked up without regard to case, the
 * transport error, and the making of request URLs. Query keys and values are percent-encoded one
 * by one before being joined, and a path segment is checked before it is encoded, so that outside
 * text stays within its own parameter or segment.
 */
#include "core/api/httptypes.h"

#include "core/api/apiexception.h"

#include <QHostAddress>

#include <stdexcept>

namespace {

bool sameName(QByteArrayView a, QByteArrayView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// An absent header and one with an empty value both give an empty result; headerCount tells them
// apart.
QByteArray joinedHeader(const HeaderList &headers, QByteArrayView name)
{
    QByteArrayList values;
    for (const auto &[key, value] : headers) {
        if (sameName(key, name))
            values.append(value);
    }
    return values.join(", ");
}

int defaultPort(const QUrl &url)
{
    return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
}

} // namespace

// The map is made even when there are no flags, as value and insert use it untested. A moved-from
// object has lost its map and must not be asked again.
RequestFlags::RequestFlags(QVariantMap values)
    : m_values(std::make_shared<QVariantMap>(std::move(values)))
{
}

QByteArray HttpRequest::header(QByteArrayView name) const
{
    return joinedHeader(headers, name);
}

void HttpRequest::setHeader(const QByteArray &name, const QByteArray &value)
{
    headers.removeIf([&](const auto &entry) { return sameName(entry.first, name); });
    headers.append({name, value});
}

QByteArray HttpResponse::header(QByteArrayView name) const
{
    return joinedHeader(headers, name);
}

int HttpResponse::headerCount(QByteArrayView name) const
{
    return int(std::count_if(headers.begin(), headers.end(),
                             [&](const auto &entry) { return sameName(entry.first, name); }));
}

// The text is converted from the member, as the parameter is already moved from; this relies on
// m_description being declared before m_what.
TransportError::TransportError(Kind kind, QString description, std::optional<HttpResponse> response)
    : m_kind(kind)
    , m_description(std::move(description))
    , m_response(std::move(response))
    , m_what(m_description.toUtf8())
{
}

bool isWholeUrl(const QString &path)
{
    return path.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

QUrl resolveRequestUrl(const QUrl &baseUrl, const HttpRequest &request)
{
    // Joined as text, never resolved as a relative reference, so that a path such as
    // "//elsewhere" cannot leave the base URL.
    QUrl url = isWholeUrl(request.path)
        ? QUrl(request.path)
        : QUrl(baseUrl.toString(QUrl::StripTrailingSlash) + request.path);
    if (request.query.isEmpty())
        return url;

    QStringList items;
    // A query already in the path is kept in front: "/orders?a=1" with b set to "x y" ends in
    // "a=1&b=x%20y".
    if (url.hasQuery())
        items.append(url.query(QUrl::FullyEncoded));
    for (auto it = request.query.begin(); it != request.query.end(); ++it) {
        // A null value is sent as "b="; queryValueText alone would make it "b=null".
        const QString value = it.value().isNull() ? QString() : queryValueText(it.value());
        items.append(queryComponent(it.key()) + u'=' + queryComponent(value));
    }
    url.setQuery(items.join(u'&'), QUrl::StrictMode);
    return url;
}

bool isSameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
        && defaultPort(a) == defaultPort(b);
}

QString queryValueText(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("null");
    return value.toString();
}

QString queryComponent(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// Encoding cannot rescue the dot values, as dots stay unencoded, whereas "a/b" is accepted because
// pathSegment turns its slash into %2F.
bool isPathSegment(const QString &value)
{
    return !value.isEmpty() && value != QLatin1String(".") && value != QLatin1String("..");
}

// Returns its argument by reference, so the result lasts no longer than the value passed in.
const QString &requirePathSegment(const QString &value)
{
    // The action reports it as any other failure of its call; nothing is sent.
    if (!isPathSegment(value))
        throw toApiException(std::make_exception_ptr(std::invalid_argument("a value that cannot be one path segment")));
    return value;
}

QString pathSegment(const QString &value)
{
    return queryComponent(requirePathSegment(value));
}

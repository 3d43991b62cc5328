/*
 * Decodes data URIs and keeps the decoded bytes in a least-recently-used table keyed by the full
 * URI text. lookup() tries the table first and calls parseDataUri() only on a miss, storing
 * successful results alone.
 */
#include "ui/datauricache.h"

std::optional<QByteArray> parseDataUri(const QString &text)
{
    static const QString scheme = QStringLiteral("data:");
    if (!text.startsWith(scheme, Qt::CaseInsensitive))
        return std::nullopt;
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0)
        return std::nullopt;
    // For "data:image/png;base64,AAAA" the header is "image/png;base64", and its last part selects
    // base64. With "data:text/plain,a%20b" the content is returned as "a b".
    const QString header = text.mid(scheme.size(), comma - scheme.size());
    const bool base64 = header.section(QLatin1Char(';'), -1).trimmed().compare(QLatin1String("base64"), Qt::CaseInsensitive) == 0;
    // Percent escapes are undone before the base64 step, so an escaped "%2B" reaches the decoder
    // as "+".
    const QByteArray content = QByteArray::fromPercentEncoding(text.mid(comma + 1).toUtf8());
    if (!base64)
        return content;
    // Line breaks and blanks inside the base64 text are allowed; any other stray character
    // fails the whole URI.
    QByteArray compact = content;
    compact.removeIf([](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
    auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

DataUriImageCache::DataUriImageCache()
    : m_entries(maxEntries)
{
}

DataUriImageCache &DataUriImageCache::shared()
{
    static DataUriImageCache cache;
    return cache;
}

std::optional<QByteArray> DataUriImageCache::lookup(const QString &text)
{
    if (std::optional<QByteArray> bytes = m_entries.get(text))
        return bytes;
    // Counts failed parses too, so a bad URI raises it on every lookup.
    ++m_parseCount;
    std::optional<QByteArray> bytes = parseDataUri(text);
    if (bytes)
        m_entries.insert(text, *bytes);
    return bytes;
}

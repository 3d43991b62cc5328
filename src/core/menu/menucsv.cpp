#include "core/menu/menucsv.h"

#include "core/repositories/menurepository.h"

#include <QByteArrayMatcher>
#include <QList>

namespace {

constexpr QByteArrayView boundaryPrefix = "----QuorvaneFormBoundary";
constexpr qsizetype boundaryDigits = 8;

// The eight lower-case hexadecimal digits at the start of text as a number; none when
// there are fewer or others.
std::optional<quint32> hexSuffix(QByteArrayView text)
{
    if (text.size() < boundaryDigits)
        return std::nullopt;
    quint32 value = 0;
    for (const char c : text.first(boundaryDigits)) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + quint32(digit);
    }
    return value;
}

// The prefix and the lowest eight-digit hexadecimal number that follows no occurrence of the
// prefix in the content, so the content cannot hold the boundary. With k occurrences one of
// the numbers 0 to k is free: one pass marks those among them that are taken.
QByteArray boundaryOutside(const QByteArray &content)
{
    const QByteArrayMatcher prefix(boundaryPrefix.toByteArray());
    QList<qsizetype> occurrences;
    for (qsizetype at = prefix.indexIn(content); at >= 0; at = prefix.indexIn(content, at + 1))
        occurrences.append(at + boundaryPrefix.size());
    QList<bool> taken(occurrences.size() + 1, false);
    for (const qsizetype after : std::as_const(occurrences)) {
        if (const auto number = hexSuffix(QByteArrayView(content).sliced(after)); number && *number < taken.size())
            taken[*number] = true;
    }
    const qsizetype free = taken.indexOf(false);
    return boundaryPrefix.toByteArray() + QByteArray::number(free, 16).rightJustified(boundaryDigits, '0');
}

QByteArray quotedFileName(const QString &fileName)
{
    QByteArray name = fileName.toUtf8();
    name.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + name + '"';
}

} // namespace

MultipartForm multipartFileForm(const QByteArray &fieldName, const QString &fileName, const QByteArray &content)
{
    const QByteArray boundary = boundaryOutside(content);
    QByteArray body;
    body.reserve(content.size() + 256);
    body += "--" + boundary + "\r\n";
    body += "Content-Disposition: form-data; name=\"" + fieldName + "\"; filename=" + quotedFileName(fileName) + "\r\n";
    body += "Content-Type: text/csv\r\n\r\n";
    body += content;
    body += "\r\n--" + boundary + "--\r\n";
    return {"multipart/form-data; boundary=" + boundary, body};
}

HttpRequest menuImportRequest(const QByteArray &content, const QString &fileName,
                              const std::optional<QString> &outlet)
{
    MultipartForm form = multipartFileForm("file", fileName, content);
    HttpRequest request;
    request.method = "POST";
    request.path = QStringLiteral("/menu/import");
    request.query = outletQuery(outlet);
    request.setHeader("Content-Type", form.contentType);
    request.body = std::move(form.body);
    return request;
}

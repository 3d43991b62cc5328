#include "core/menu/menucsv.h"

#include "core/repositories/menurepository.h"

#include <QSet>

#include <algorithm>

namespace {

// The prefix and eight hexadecimal digits that follow no occurrence of the prefix in the
// content, so the content cannot hold the boundary. One pass notes what follows each
// occurrence; a file would need 16^8 of them to use up every suffix, so the lowest free
// one is found after at most as many tries as there are occurrences.
QByteArray boundaryOutside(const QByteArray &content)
{
    static constexpr QByteArrayView prefix = "----QuorvaneFormBoundary";
    constexpr int digits = 8;
    QSet<QByteArrayView> taken;
    for (qsizetype at = content.indexOf(prefix); at >= 0; at = content.indexOf(prefix, at + 1)) {
        const qsizetype after = at + prefix.size();
        taken.insert(QByteArrayView(content).sliced(after, std::min<qsizetype>(digits, content.size() - after)));
    }
    for (quint32 n = 0;; ++n) {
        const QByteArray suffix = QByteArray::number(n, 16).rightJustified(digits, '0');
        if (!taken.contains(suffix))
            return prefix.toByteArray() + suffix;
    }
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

#include "core/menu/menucsv.h"

#include "core/repositories/menurepository.h"

namespace {

QByteArray boundaryOutside(const QByteArray &content)
{
    QByteArray boundary = "----QuorvaneFormBoundary";
    for (int n = 0; content.contains(boundary); ++n)
        boundary = "----QuorvaneFormBoundary" + QByteArray::number(n);
    return boundary;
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
    const MultipartForm form = multipartFileForm("file", fileName, content);
    HttpRequest request;
    request.method = "POST";
    request.path = QStringLiteral("/menu/import");
    request.query = outletQuery(outlet);
    request.setHeader("Content-Type", form.contentType);
    request.body = form.body;
    return request;
}

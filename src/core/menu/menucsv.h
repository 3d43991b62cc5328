#pragma once

#include "core/api/httptypes.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A multipart/form-data body of one file field, with the Content-Type header that names its
// boundary.
struct MultipartForm
{
    QByteArray contentType;
    QByteArray body;
};

// The file's bytes pass through untouched; the boundary is chosen so that it never occurs in
// them. A `"`, CR or LF in the file name is written as %22, %0D or %0A, as browsers do, so the
// name cannot end the header or add one.
MultipartForm multipartFileForm(const QByteArray &fieldName, const QString &fileName, const QByteArray &content);

// POST /menu/import?outlet= with the file as the form field "file". The body is kept whole in
// the request, so a 401 replays it byte for byte; the retry rule leaves a POST alone, as an
// import that may have reached the backend must not run twice.
HttpRequest menuImportRequest(const QByteArray &content, const QString &fileName,
                              const std::optional<QString> &outlet);

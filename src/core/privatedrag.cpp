/*
 * Packs text into drag data behind a per-run prefix, and unpacks it again when that prefix
 * matches.
 */
#include "core/privatedrag.h"

#include <QMimeData>
#include <QUuid>

namespace {

// Created on the first call and kept until the process ends, so packing and unpacking compare the
// same bytes.
QByteArray runPrefix()
{
    static const QByteArray prefix = QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '\n';
    return prefix;
}

} // namespace

QMimeData *privateDragData(const char *mimeType, const QString &text)
{
    auto *data = new QMimeData;
    data->setData(QLatin1String(mimeType), runPrefix() + text.toUtf8());
    return data;
}

std::optional<QString> privateDragText(const QMimeData *data, const char *mimeType)
{
    if (!data || !data->hasFormat(QLatin1String(mimeType)))
        return std::nullopt;
    const QByteArray payload = data->data(QLatin1String(mimeType));
    if (!payload.startsWith(runPrefix()))
        return std::nullopt;
    // Dragged empty text comes back as an empty string, not as nullopt.
    return QString::fromUtf8(payload.mid(runPrefix().size()));
}

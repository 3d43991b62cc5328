#include "core/api/uricomponent.h"

#include <QUrl>

QString encodeUriComponent(const QString &text)
{
    // QUrl keeps letters, digits and - . _ ~ already.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("!*'()")));
}

#include "features/rooms/roomqrzip.h"

#include "core/api/apiexception.h"
#include "core/format.h"

#include <QBuffer>
#include <QSet>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

namespace {

// The "version made by" host of entries whose attributes carry Unix modes.
constexpr uint unixHost = 3;

[[noreturn]] void fail(const QString &what, int code)
{
    throw ApiException(QStringLiteral("%1 (zip error %2)").arg(what).arg(code));
}

} // namespace

QStringList roomQrZipEntryNames(const QList<RoomQr> &roomQrs)
{
    QStringList names;
    QSet<QString> used;
    for (const RoomQr &roomQr : roomQrs) {
        const QString slug = fileSlug(roomQr.label);
        QString name = slug + QStringLiteral("-qr.png");
        for (int k = 2; used.contains(name); ++k)
            name = slug + QStringLiteral("-qr-%1.png").arg(k);
        used.insert(name);
        names.append(name);
    }
    return names;
}

QByteArray zipRoomQrCards(const QList<RoomQrCard> &cards)
{
    QList<RoomQr> roomQrs;
    for (const RoomQrCard &card : cards)
        roomQrs.append(card.roomQr);
    const QStringList names = roomQrZipEntryNames(roomQrs);

    QByteArray archive;
    QBuffer buffer(&archive);
    QuaZip zip(&buffer);
    zip.setUtf8Enabled(true);
    zip.setOsCode(unixHost);
    if (!zip.open(QuaZip::mdCreate))
        fail(QStringLiteral("Could not start the archive"), zip.getZipError());
    for (qsizetype i = 0; i < cards.size(); ++i) {
        QuaZipNewInfo info(names[i]);
        info.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                            | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        info.uncompressedSize = ulong(cards[i].png.size());
        QuaZipFile entry(&zip);
        if (!entry.open(QIODevice::WriteOnly, info))
            fail(QStringLiteral("Could not add %1").arg(names[i]), entry.getZipError());
        if (entry.write(cards[i].png) != cards[i].png.size())
            fail(QStringLiteral("Could not write %1").arg(names[i]), entry.getZipError());
        entry.close();
        if (entry.getZipError() != 0)
            fail(QStringLiteral("Could not write %1").arg(names[i]), entry.getZipError());
    }
    zip.close();
    if (zip.getZipError() != 0)
        fail(QStringLiteral("Could not finish the archive"), zip.getZipError());
    return archive;
}

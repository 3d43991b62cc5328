/*
 * Packs rendered cards into one ZIP archive in memory, under file names made unique from the room
 * labels, through a writer function loaded from a separate module.
 */
#include "features/rooms/roomqrzip.h"

#include "core/api/apiexception.h"
#include "core/assets.h"
#include "core/format.h"
#include "platform/modules.h"

#include <QSet>

QStringList roomQrZipEntryNames(const QList<RoomQr> &roomQrs)
{
    QStringList names;
    QSet<QString> used;
    for (const RoomQr &roomQr : roomQrs) {
        const QString slug = fileSlug(roomQr.label);
        QString name = slug + QStringLiteral("-qr.png");
        // Three labels with the slug room-5 give room-5-qr.png, room-5-qr-2.png and
        // room-5-qr-3.png.
        for (int k = 2; used.contains(name); ++k)
            name = slug + QStringLiteral("-qr-%1.png").arg(k);
        used.insert(name);
        names.append(name);
    }
    return names;
}

QByteArray zipRoomQrCards(const QList<RoomQrCard> &cards)
{
    // Two parallel lists: names[i] belongs to pngs[i], since both keep the order of cards.
    QList<RoomQr> roomQrs;
    QList<QByteArray> pngs;
    for (const RoomQrCard &card : cards) {
        roomQrs.append(card.roomQr);
        pngs.append(card.png);
    }
    const QStringList names = roomQrZipEntryNames(roomQrs);

    // The ZIP writer and its libraries load with the first archive, not at start-up.
    QString error;
    const auto write = moduleEntry<Modules::WriteZipArchive>(modulePath(assetPath({}), Modules::zip),
                                                             Modules::writeZipArchive, &error);
    QByteArray archive;
    // The load and the write share one error string, which becomes the exception's text.
    if (!write || !write(names, pngs, &archive, &error))
        throw ApiException(error);
    return archive;
}

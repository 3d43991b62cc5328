#pragma once

#include "features/rooms/roomqrcard.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

// The archive entry name of each card in order: fileSlug(label) + "-qr.png", and for a name
// already taken in the archive "-qr-2.png", "-qr-3.png" and so on.
QStringList roomQrZipEntryNames(const QList<RoomQr> &roomQrs);

// A ZIP archive of the cards' PNGs under roomQrZipEntryNames: regular files with the Unix
// mode 0644 and UTF-8 names, written by the "zip" module. Throws ApiException with the
// writer's error text on failure, or the loader's when the module is missing.
QByteArray zipRoomQrCards(const QList<RoomQrCard> &cards);

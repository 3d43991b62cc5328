#pragma once

#include "core/models/roomqr.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <qrcodegen.hpp>

class QPainter;

// The printed card of a room's QR: the hotel's name, the QR in the brand colour (with the
// hotel's logo on a plate in its centre when there is one), the room's label and a short
// instruction, on a white card of cardWidth x cardHeight.
namespace RoomQrCardMetrics {
inline constexpr int cardWidth = 1024;
inline constexpr int cardHeight = 1200;
inline constexpr qreal qrSide = 720;
inline constexpr qreal maxTextWidth = 924;
} // namespace RoomQrCardMetrics

// A room QR with the guest link its code carries.
struct LinkedRoomQr
{
    RoomQr roomQr;
    QString link;
};

// One rendered card.
struct RoomQrCard
{
    RoomQr roomQr;
    QByteArray png;
};

// What one card shows, its QR already encoded.
struct RoomQrCardFace
{
    QString title;
    QString roomLabel;
    qrcodegen::QrCode code;

    // Throws ApiException, naming the room, when the link is too long for a QR code.
    static RoomQrCardFace make(const QString &link, const QString &title, const QString &roomLabel);
};

// Draws the QR in a qrSide square at the painter's origin and, when logo is not null, the
// white plate, its ring and the logo in the centre.
void paintRoomQr(QPainter &painter, const qrcodegen::QrCode &code, const QImage &logo);
// Draws the whole card at the painter's origin in card pixels. Any device serves: an image,
// or a PDF page where it stays vector.
void paintRoomQrCard(QPainter &painter, const RoomQrCardFace &face, const QImage &logo);
// The card as PNG bytes of an image of exactly cardWidth x cardHeight. Safe on any thread
// once the console's fonts are loaded. Throws as RoomQrCardFace::make does.
QByteArray renderRoomQrCardPng(const QString &link, const QString &title, const QString &roomLabel,
                               const QImage &logo);

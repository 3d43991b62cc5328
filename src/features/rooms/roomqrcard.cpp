/*
 * Encodes a guest link as a QR code and paints it, with title, label and instruction, onto a card
 * measured in card pixels. RoomQrCardFace::make does the encoding and is where a link that is too
 * long fails, before anything is drawn. paintRoomQrCard then places the texts and calls
 * paintRoomQr for the code and the optional logo, restoring the painter afterwards.
 * renderRoomQrCardPng runs both steps on an image and encodes the result.
 */
#include "features/rooms/roomqrcard.h"

#include "ui/theme.h"
#include "core/api/apiexception.h"
#include "ui/qrcodeview.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

using namespace RoomQrCardMetrics;

namespace {

const QColor footerColour{0x62, 0x6E, 0x84};

QFont cardFont(int pixelSize, QFont::Weight weight)
{
    QFont font(QString::fromLatin1(appFontFamily));
    // Sized in pixels, not points, so the text keeps its proportion to the card whatever the
    // resolution of the device.
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    // Unhinted metrics are the same on an image and on a PDF page.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// One line of text centred on the card with its top at top, cut with "…" when wider than
// the card's text width.
void drawCentredLine(QPainter &painter, const QString &text, const QFont &font, const QColor &colour, qreal top)
{
    const QFontMetricsF metrics(font);
    // simplified() turns line breaks and runs of spaces into single spaces, which keeps the text
    // on one line. The limit of 924 leaves at least 50 px on each side of the 1024 px card.
    const QString shown = metrics.elidedText(text.simplified(), Qt::ElideRight, maxTextWidth);
    const qreal width = metrics.horizontalAdvance(shown);
    painter.setFont(font);
    painter.setPen(colour);
    // drawText takes the baseline, so the ascent is added to reach it from the top. A text 400 px
    // wide starts at x = 312.
    painter.drawText(QPointF((cardWidth - width) / 2, top + metrics.ascent()), shown);
}

// The dark modules as one rectangle per horizontal run, filled at once with anti-aliasing
// off: no seams between modules and, on a PDF page, one short "re" per run instead of a
// path per module (a few kB a card). The path is never simplified: that breaks the code.
void paintQrModules(QPainter &painter, const qrcodegen::QrCode &code)
{
    const int count = code.getSize();
    // Usually a fraction: a code of 29 modules gives about 24.83 px each. Positions are multiplied
    // from the index, so rounding errors do not add up along a line.
    const qreal module = qrSide / count;
    QList<QRectF> runs;
    for (int y = 0; y < count; ++y) {
        int x = 0;
        while (x < count) {
            if (!code.getModule(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < count && code.getModule(x, y))
                ++x;
            // At this point x is one past the last dark module. Modules 0 to 6 dark give start 0
            // and x 7, so one rectangle seven modules wide.
            runs.append(QRectF(start * module, y * module, (x - start) * module, module));
        }
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColor::brand);
    painter.drawRects(runs.constData(), int(runs.size()));
    painter.restore();
}

QRectF centredSquare(qreal side)
{
    // For the plate's side of 172.8 the offset is (720 - 172.8) / 2 = 273.6.
    const qreal offset = (qrSide - side) / 2;
    return {offset, offset, side, side};
}

} // namespace

RoomQrCardFace RoomQrCardFace::make(const QString &link, const QString &title, const QString &roomLabel)
{
    std::optional<qrcodegen::QrCode> code = encodeQrCode(link);
    if (!code)
        throw ApiException(QStringLiteral("The link of %1 is too long for a QR code.").arg(roomLabel));
    return {title, roomLabel, std::move(*code)};
}

void paintRoomQr(QPainter &painter, const qrcodegen::QrCode &code, const QImage &logo)
{
    paintQrModules(painter, code);
    if (logo.isNull())
        return;

    // With qrSide at 720 the plate is 172.8 px wide, its radius about 38, the ring 5.76 and the
    // logo about 131.3. The plate hides nearly 6 % of the code's area, which the QR error
    // correction has to make up for, so a larger plate can make the code unreadable.
    const qreal plateSide = 0.24 * qrSide;
    const qreal plateRadius = 0.22 * plateSide;
    const qreal ringWidth = std::clamp(0.008 * qrSide, 2.0, 8.0);
    const qreal logoSide = 0.76 * plateSide;
    const qreal logoRadius = 0.6 * plateRadius;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath plate;
    plate.addRoundedRect(centredSquare(plateSide), plateRadius, plateRadius);
    painter.fillPath(plate, Qt::white);
    // The stroke is centred on the plate's edge, so half of the ring's width lies outside the
    // plate.
    painter.strokePath(plate, QPen(AppColor::brand, ringWidth));

    const QRectF logoBox = centredSquare(logoSide);
    QPainterPath clip;
    clip.addRoundedRect(logoBox, logoRadius, logoRadius);
    // Rounds the logo's corners. Intersecting keeps a clip that the caller may have set on the
    // painter.
    painter.setClipPath(clip, Qt::IntersectClip);
    painter.drawImage(logoBox, logo, logo.rect());
    painter.restore();
}

void paintRoomQrCard(QPainter &painter, const RoomQrCardFace &face, const QImage &logo)
{
    painter.save();
    painter.fillRect(QRectF(0, 0, cardWidth, cardHeight), Qt::white);
    drawCentredLine(painter, face.title, cardFont(44, QFont::DemiBold), Qt::black, 70);
    painter.save();
    // 152 centres the code: (1024 - 720) / 2. It ends at y = 880, 40 px above the room's label.
    painter.translate(152, 160);
    paintRoomQr(painter, face.code, logo);
    painter.restore();
    drawCentredLine(painter, face.roomLabel, cardFont(64, QFont::Bold), Qt::black, 920);
    drawCentredLine(painter, QStringLiteral("Scan to order food and request services"),
                    cardFont(28, QFont::Normal), footerColour, 1020);
    painter.restore();
}

QByteArray renderRoomQrCardPng(const QString &link, const QString &title, const QString &roomLabel,
                               const QImage &logo)
{
    const RoomQrCardFace face = RoomQrCardFace::make(link, title, roomLabel);
    // The image starts with undefined pixels; the white fill of the whole card in paintRoomQrCard
    // is what gives each of them a value.
    QImage image(cardWidth, cardHeight, QImage::Format_RGB32);
    {
        // The inner scope ends the painter before the image is saved, so all drawing is finished
        // by then.
        QPainter painter(&image);
        paintRoomQrCard(painter, face, logo);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw ApiException(QStringLiteral("The QR card of %1 could not be encoded.").arg(roomLabel));
    return png;
}

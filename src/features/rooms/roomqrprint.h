#pragma once

#include "features/rooms/roomqrcard.h"

#include <QImage>
#include <QList>
#include <QRectF>

class QPagedPaintDevice;

// The grid of cards on a printed page: 1 card per page is 1 x 1, 4 are 2 x 2, any other
// number 2 x 3.
struct QrCardGrid
{
    int columns;
    int rows;

    static QrCardGrid forCardsPerPage(int cardsPerPage);
    int cardsPerPage() const { return columns * rows; }
};

namespace QrCardPageMetrics {
inline constexpr qreal pageMargin = 20;  // points, on every side
inline constexpr qreal boxMargin = 4;    // around each card's dashed box
inline constexpr qreal boxPadding = 6;   // inside the dashed box
inline constexpr qreal dashLength = 3;   // dashes and gaps alike
inline constexpr qreal borderWidth = 0.6;
} // namespace QrCardPageMetrics

// The dashed box of cell number index (row-major) on a page of pageSize points.
QRectF qrCardBox(const QSizeF &pageSize, QrCardGrid grid, int index);

// Draws the cards on the device's pages, grid.cardsPerPage() to a page in row-major order,
// each in a dashed cut box with the card scaled to fit and centred. The cards are vectors
// drawn by the card painter itself. The device's own page size is used (A4 unless the user
// picked another paper for the printer). Throws std::runtime_error when the device cannot be
// painted on, a page cannot be added or the document cannot be finished: nothing was printed.
void paintRoomQrCardPages(QPagedPaintDevice &device, const QList<RoomQrCardFace> &faces, const QImage &logo,
                          QrCardGrid grid);


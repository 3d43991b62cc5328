/*
 * Lays cards out on pages and paints them in points, 72 to the inch, measured from the paper's
 * corner. paintRoomQrCardPages scales the painter to that unit once; qrCardBox then turns a cell
 * number into a rectangle, and paintCardInBox draws the dashed box and fits the card into it.
 * Errors are thrown, so a normal return means the painter finished the document.
 */
#include "features/rooms/roomqrprint.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include <stdexcept>

using namespace QrCardPageMetrics;

namespace {

const QColor borderColour{0x9E, 0x9E, 0x9E};

QPen dashedBorder()
{
    // 3 / 0.6 gives dashes and gaps of 5 pen widths, which is 3 points.
    QPen pen(borderColour, borderWidth);
    // Dash lengths are counted in pen widths; flat caps keep dashes at their length.
    pen.setDashPattern({dashLength / borderWidth, dashLength / borderWidth});
    pen.setDashOffset(0);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void paintCardInBox(QPainter &painter, const RoomQrCardFace &face, const QImage &logo, const QRectF &box)
{
    painter.setPen(dashedBorder());
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);

    const QRectF inner = box.adjusted(boxPadding, boxPadding, -boxPadding, -boxPadding);
    // The smaller ratio fits both sides and keeps the card's proportions.
    const qreal scale = std::min(inner.width() / RoomQrCardMetrics::cardWidth,
                                 inner.height() / RoomQrCardMetrics::cardHeight);
    const QSizeF shown = QSizeF(RoomQrCardMetrics::cardWidth, RoomQrCardMetrics::cardHeight) * scale;
    painter.save();
    // Moved before scaling, so the offset counts in points and not in card units.
    painter.translate(inner.center() - QPointF(shown.width(), shown.height()) / 2);
    painter.scale(scale, scale);
    paintRoomQrCard(painter, face, logo);
    painter.restore();
}

} // namespace

QrCardGrid QrCardGrid::forCardsPerPage(int cardsPerPage)
{
    if (cardsPerPage == 1)
        return {1, 1};
    if (cardsPerPage == 4)
        return {2, 2};
    return {2, 3};
}

QRectF qrCardBox(const QSizeF &pageSize, QrCardGrid grid, int index)
{
    // On a 595 x 842 page with 2 x 3 cells, the printable area is 555 x 802 and a cell 277.5 x
    // 267.3. Index 3 is row 1, column 1: its cell starts at (297.5, 287.3), its box at (301.5,
    // 291.3).
    const QRectF printable = QRectF(QPointF(0, 0), pageSize).adjusted(pageMargin, pageMargin, -pageMargin, -pageMargin);
    const qreal cellWidth = printable.width() / grid.columns;
    const qreal cellHeight = printable.height() / grid.rows;
    const int row = index / grid.columns;
    const int column = index % grid.columns;
    const QRectF cell(printable.left() + column * cellWidth, printable.top() + row * cellHeight, cellWidth, cellHeight);
    return cell.adjusted(boxMargin, boxMargin, -boxMargin, -boxMargin);
}

void paintRoomQrCardPages(QPagedPaintDevice &device, const QList<RoomQrCardFace> &faces, const QImage &logo,
                          QrCardGrid grid)
{
    const QPageLayout layout = device.pageLayout();
    const QRectF paper = layout.fullRect(QPageLayout::Point);
    // The painter works in points from the paper's corner; a device may start its
    // coordinates at the edge of its printable area instead.
    const QPointF deviceOrigin = layout.paintRect(QPageLayout::Point).topLeft();
    QPainter painter(&device);
    if (!painter.isActive())
        throw std::runtime_error("The printer could not be opened.");
    // At 300 dpi one point becomes about 4.17 device units. The shift by the origin follows the
    // scaling, so it is in points as well.
    painter.scale(device.logicalDpiX() / 72.0, device.logicalDpiY() / 72.0);
    painter.translate(-deviceOrigin);

    const int perPage = grid.cardsPerPage();
    for (qsizetype i = 0; i < faces.size(); ++i) {
        const int cell = int(i % perPage);
        // The first page is open once the painter is active, so with six cards to a page a new one
        // starts at i = 6, 12 and so on.
        if (cell == 0 && i > 0 && !device.newPage())
            throw std::runtime_error("A page could not be added.");
        paintCardInBox(painter, faces[i], logo, qrCardBox(paper.size(), grid, cell));
    }
    if (!painter.end())
        throw std::runtime_error("The document could not be finished.");
}


/*
 * Paints a list of entries as a grid of outlined tiles with a name, an optional detail line and a
 * status badge. gridFor works out the columns, tile width and row tops for one width and caches
 * them in m_grid; the height queries, tileRect and painting all read that cache, so they agree on
 * the layout. setEntries resets it. Painting searches the row tops for the exposed part and stops
 * at the first row below it.
 */
#include "features/dashboard/overviewtileview.h"

#include "ui/badgechip.h"
#include "ui/theme.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr int gap = 8;
constexpr int paddingX = 12;
constexpr int paddingY = 8;
constexpr int badgeGap = 8;
constexpr qreal radius = 10;

const QColor activeGreen(0x05, 0x96, 0x69);

const QFont &nameFont()
{
    // Built at the first call, when the application exists, and then shared by measuring and
    // painting, so the row heights fit the drawn text.
    static const QFont font = appFont(14);
    return font;
}

const QFont &detailFont()
{
    static const QFont font = appFont(12);
    return font;
}

const BadgePill &badgeFor(bool active)
{
    static const BadgePill on{activeGreen, {}, {}, false};
    static const BadgePill off{AppColor::mutedText, {}, {}, false};
    return active ? on : off;
}

QString badgeLabel(bool active)
{
    return active ? QStringLiteral("Active") : QStringLiteral("Inactive");
}

} // namespace

OverviewTileView::OverviewTileView(QWidget *parent)
    : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void OverviewTileView::setEntries(QList<OverviewEntry> entries)
{
    if (entries == m_entries)
        return;
    m_entries = std::move(entries);
    // The cache is keyed by width alone. Without this reset, new entries at an unchanged width
    // would keep the old rows; the default width of -1 forces the next gridFor call to measure
    // again.
    m_grid = Grid();
    updateGeometry();
    update();
}

int OverviewTileView::columnsFor(int width)
{
    return width >= 900 ? 3 : width >= 560 ? 2 : 1;
}

int OverviewTileView::tileHeight(const OverviewEntry &entry) const
{
    int text = QFontMetrics(nameFont()).height();
    if (entry.detail)
        text += QFontMetrics(detailFont()).height();
    const int badge = badgeFor(entry.active).sizeFor(badgeLabel(entry.active)).height();
    // The taller of text and badge decides. The last 2 are the border, 1 above and 1 below, which
    // paintTile takes off again for its inner rectangle.
    return std::max(text, badge) + 2 * paddingY + 2;
}

// The reference points at the single cached grid, so a later call with another width overwrites
// what an earlier caller still holds.
const OverviewTileView::Grid &OverviewTileView::gridFor(int width) const
{
    if (m_grid.width == width)
        return m_grid;
    Grid grid;
    grid.width = width;
    grid.columns = columnsFor(width);
    // At 920 wide there are 3 columns with 2 gaps: (920 - 16) / 3 gives 301, and the 1 pixel left
    // over stays empty at the right edge.
    grid.tileWidth = std::max(0, (width - gap * (grid.columns - 1)) / grid.columns);
    int top = 0;
    for (qsizetype first = 0; first < m_entries.size(); first += grid.columns) {
        int height = 0;
        const qsizetype end = std::min(first + grid.columns, m_entries.size());
        for (qsizetype i = first; i < end; ++i)
            height = std::max(height, tileHeight(m_entries.at(i)));
        grid.rowTops.append(top);
        grid.rowHeights.append(height);
        top += height + gap;
    }
    // The loop adds a gap after the last row too, and it is taken off here: two rows of 50 leave
    // top at 116 and give a height of 108.
    grid.height = grid.rowTops.isEmpty() ? 0 : top - gap;
    m_grid = std::move(grid);
    return m_grid;
}

QRect OverviewTileView::tileRect(qsizetype index) const
{
    const Grid &grid = gridFor(width());
    // With 3 columns, index 4 falls in row 1, column 1. The index must belong to an entry, since
    // rowTops and m_entries are read without a check.
    const qsizetype row = index / grid.columns;
    const int column = int(index % grid.columns);
    return {column * (grid.tileWidth + gap), grid.rowTops.at(row), grid.tileWidth, tileHeight(m_entries.at(index))};
}

int OverviewTileView::heightForWidth(int width) const
{
    return gridFor(width).height;
}

QSize OverviewTileView::sizeHint() const
{
    // A narrower widget is measured as if it were 300 wide, so the hint does not ask for the great
    // height of very thin tiles.
    const int width = std::max(this->width(), 300);
    return {width, heightForWidth(width)};
}

QSize OverviewTileView::minimumSizeHint() const
{
    return {0, 0};
}

void OverviewTileView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The height follows the width: a new column count makes new rows.
    if (gridFor(width()).height != height())
        updateGeometry();
}

void OverviewTileView::paintEvent(QPaintEvent *event)
{
    const Grid &grid = gridFor(width());
    const QRect exposed = event->rect();
    // The last row starting above the exposed area may reach into it.
    qsizetype row = std::upper_bound(grid.rowTops.begin(), grid.rowTops.end(), exposed.top()) - grid.rowTops.begin();
    // With row tops 0, 58 and 116 and an exposed top of 70, the search gives 2 and the start is
    // row 1. An empty grid gives 0, and the clamp keeps that from becoming -1.
    row = std::max<qsizetype>(0, row - 1);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (; row < grid.rowTops.size() && grid.rowTops.at(row) <= exposed.bottom(); ++row) {
        const qsizetype first = row * grid.columns;
        const qsizetype end = std::min(first + grid.columns, m_entries.size());
        for (qsizetype i = first; i < end; ++i)
            paintTile(painter, tileRect(i), m_entries.at(i));
    }
}

void OverviewTileView::paintTile(QPainter &painter, const QRect &rect, const OverviewEntry &entry) const
{
    // Half a pixel inwards puts the centre of the 1 wide pen on the pixel grid, so the line stays
    // sharp and inside the tile.
    const QRectF frame = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(frame, radius, radius);
    painter.setPen(QPen(AppColor::outline, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);

    const QRect inner = rect.adjusted(1 + paddingX, 1 + paddingY, -1 - paddingX, -1 - paddingY);
    const BadgePill &badge = badgeFor(entry.active);
    const QString label = badgeLabel(entry.active);
    const QSize badgeSize = badge.sizeFor(label);
    // QRect::right() is the last pixel inside, one less than left plus width, so 1 is added to
    // make the badge end flush with the inner edge.
    const QRect badgeRect(inner.right() + 1 - badgeSize.width(), inner.center().y() - badgeSize.height() / 2,
                          badgeSize.width(), badgeSize.height());
    badge.paint(painter, badgeRect, label);

    // The name and detail get what the badge and its gap leave over. In a very narrow tile that
    // would be negative, so it stops at 0.
    const int textWidth = std::max(0, inner.width() - badgeSize.width() - badgeGap);
    const QFontMetrics nameMetrics(nameFont());
    const QFontMetrics detailMetrics(detailFont());
    const int textHeight = nameMetrics.height() + (entry.detail ? detailMetrics.height() : 0);
    int y = inner.top() + (inner.height() - textHeight) / 2;
    painter.setFont(nameFont());
    painter.setPen(entry.active ? AppColor::text : AppColor::mutedText);
    painter.drawText(QRect(inner.left(), y, textWidth, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     nameMetrics.elidedText(entry.name, Qt::ElideRight, textWidth));
    if (entry.detail) {
        y += nameMetrics.height();
        painter.setFont(detailFont());
        painter.setPen(AppColor::mutedText);
        painter.drawText(QRect(inner.left(), y, textWidth, detailMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         detailMetrics.elidedText(*entry.detail, Qt::ElideRight, textWidth));
    }
}

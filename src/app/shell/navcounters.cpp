/*
 * Measures and paints the counters of the navigation items. Pill and badge differ in size and
 * placement but share paintCounter for the red shape and its centred text. Their widths come from
 * the same fonts they are painted with, so a font change affects both together.
 */
#include "app/shell/navcounters.h"

#include "core/format.h"
#include "ui/theme.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

constexpr int pillHeight = 20;
constexpr int pillPadding = 6;

QFont pillFont()
{
    return appFont(11, 600);
}

QFont badgeFont(bool small)
{
    return appFont(small ? 9 : 10, 600);
}

void paintCounter(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font)
{
    // Saving and restoring leaves the caller's pen, brush and font as they were.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColor::error);
    const qreal radius = rect.height() / 2;
    painter.drawRoundedRect(rect, radius, radius);
    painter.setFont(font);
    painter.setPen(AppColor::onError);
    painter.drawText(rect, Qt::AlignCenter, text);
    painter.restore();
}

} // namespace

QString NavCountPill::text() const
{
    return badgeCountText(count);
}

QSize NavCountPill::size() const
{
    const qreal textWidth = QFontMetricsF(pillFont()).horizontalAdvance(text());
    // A text 5.3 wide gives 6 + 12 = 18, raised to 20 so that the pill is a circle; one 17.2 wide
    // gives 18 + 12 = 30.
    return {std::max(pillHeight, qCeil(textWidth) + 2 * pillPadding), pillHeight};
}

void NavCountPill::paint(QPainter &painter, const QRectF &rect) const
{
    paintCounter(painter, rect, text(), pillFont());
}

QString NavCountBadge::text() const
{
    return badgeCountText(count);
}

QRectF NavCountBadge::rectFor(const QRectF &iconRect) const
{
    const qreal height = small ? 14 : 16;
    // For a small badge on an 18 by 18 icon at (12, 12), a text 12 wide gives a width of 20 and a
    // right edge at 36, so the badge starts at x 16 and y 7.
    const qreal width = std::max(height, QFontMetricsF(badgeFont(small)).horizontalAdvance(text()) + 8);
    const qreal right = iconRect.right() + 6;
    return {right - width, iconRect.top() - 5, width, height};
}

void NavCountBadge::paint(QPainter &painter, const QRectF &iconRect) const
{
    if (!isShown())
        return;
    const QRectF rect = rectFor(iconRect);
    // A white ring keeps the badge apart from the icon it overlaps.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColor::surface);
    // Growing by 1.5 on each side turns a badge 14 high into a ring 17 high.
    const QRectF ring = rect.adjusted(-1.5, -1.5, 1.5, 1.5);
    painter.drawRoundedRect(ring, ring.height() / 2, ring.height() / 2);
    painter.restore();
    paintCounter(painter, rect, text(), badgeFont(small));
}

/*
 * Draws one sidebar item in two forms: expanded with icon, label and count pill, or collapsed to
 * the icon with a count badge. The setters store state and ask for a repaint, and paintEvent works
 * out the whole layout from that state each time. pillText and badgeText report the counter of the
 * current form, and at least one of them is empty.
 */
#include "app/shell/navitemtile.h"

#include "app/shell/navcounters.h"
#include "app/shell/navicons.h"
#include "ui/theme.h"

#include <QPainter>

namespace {

constexpr int tileIconSize = 18;
constexpr int labelGap = 12;
constexpr int pillGap = 8;
constexpr qreal radius = 12;

} // namespace

NavItemTile::NavItemTile(NavItem item, QWidget *parent)
    : ShellButton(parent)
    , m_item(std::move(item))
{
    setText(m_item.label);
    setAccessibleName(m_item.label);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void NavItemTile::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

void NavItemTile::setCount(int count)
{
    if (count == m_count)
        return;
    m_count = count;
    update();
}

void NavItemTile::setCollapsed(bool collapsed)
{
    if (collapsed == m_collapsed)
        return;
    m_collapsed = collapsed;
    // The collapsed tile paints no label, so the tooltip carries it.
    setToolTip(collapsed ? m_item.label : QString());
    // sizeHint depends on the collapsed state, so the layout has to ask for it again.
    updateGeometry();
    update();
}

QString NavItemTile::pillText() const
{
    return !m_collapsed && m_count > 0 ? NavCountPill{m_count}.text() : QString();
}

QString NavItemTile::badgeText() const
{
    // An expanded tile passes 0, which the badge treats as not shown.
    const NavCountBadge badge{m_collapsed ? m_count : 0, true};
    return badge.isShown() ? badge.text() : QString();
}

QColor NavItemTile::foreground() const
{
    return m_selected ? AppColor::brand : AppColor::withOpacity(AppColor::text, 0.7);
}

QSize NavItemTile::sizeHint() const
{
    if (m_collapsed)
        return {tileIconSize + 2 * 8, tileHeight};
    const int label = QFontMetrics(labelFont()).horizontalAdvance(m_item.label);
    // A label 80 wide gives 12 + 18 + 12 + 80 + 12 = 134. The pill is not counted; when it shows,
    // it takes its room from the label.
    return {12 + tileIconSize + labelGap + label + 12, tileHeight};
}

QSize NavItemTile::minimumSizeHint() const
{
    // Room for the icon alone, 18 + 16 = 34, so a layout may squeeze the tile and the label is cut
    // with an ellipsis.
    return {tileIconSize + 2 * 8, tileHeight};
}

QFont NavItemTile::labelFont() const
{
    return appFont(14, m_selected ? 500 : 400);
}

void NavItemTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF tile = QRectF(rect());

    // The order of the checks matters: selection wins over pressed, and pressed over hover, since
    // the mouse is usually over a pressed tile too.
    QColor background = Qt::transparent;
    if (m_selected)
        background = AppColor::withOpacity(AppColor::brand, underMouse() ? 0.14 : 0.10);
    else if (isDown())
        background = QColor(0xE4, 0xE8, 0xEF);
    else if (underMouse())
        background = AppColor::lightSurface;
    if (background.alpha() > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(background);
        painter.drawRoundedRect(tile, radius, radius);
    }
    if (hasKeyboardFocus()) {
        painter.setPen(QPen(AppColor::withOpacity(AppColor::brand, 0.6), 2));
        painter.setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on its line, so an inset of 1 keeps the whole stroke
        // inside the tile. The radius shrinks by the same 1 to stay parallel to the edge.
        painter.drawRoundedRect(tile.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    }

    const QColor color = foreground();
    const qreal iconTop = (tile.height() - tileIconSize) / 2;
    const qreal iconLeft = m_collapsed ? (tile.width() - tileIconSize) / 2 : 12;
    const QRectF iconRect(iconLeft, iconTop, tileIconSize, tileIconSize);
    paintIcon(painter, iconRect, navItemIcon(m_item.icon), tileIconSize, color);
    if (m_collapsed) {
        // The badge draws nothing for a count below 1, so no check is needed here.
        NavCountBadge{m_count, true}.paint(painter, iconRect);
        return;
    }

    qreal labelRight = tile.width() - 12;
    if (m_count > 0) {
        const NavCountPill pill{m_count};
        const QSize size = pill.size();
        const QRectF pillRect(labelRight - size.width(), (tile.height() - size.height()) / 2,
                              size.width(), size.height());
        pill.paint(painter, pillRect);
        // In a tile 240 wide, a pill 20 wide spans 208 to 228 and the label must end at 200. As it
        // starts at 42, it gets 158.
        labelRight = pillRect.left() - pillGap;
    }
    const qreal labelLeft = iconRect.right() + labelGap;
    // In a very narrow tile the right end can fall left of the start; the width then becomes 0
    // instead of negative.
    const QRectF labelRect(labelLeft, 0, std::max(0.0, labelRight - labelLeft), tile.height());
    painter.setFont(labelFont());
    painter.setPen(color);
    const QString shown = QFontMetricsF(painter.font()).elidedText(m_item.label, Qt::ElideRight, labelRect.width());
    painter.drawText(labelRect, Qt::AlignLeft | Qt::AlignVCenter, shown);
}

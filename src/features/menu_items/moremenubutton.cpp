/*
 * Draws a small outlined button and, on a click, opens its menu 4 below with the right edges
 * aligned: on a button 36 wide, a menu 160 wide starts at -124. Each entry's value is held by the
 * lambda connected to its action, so a choice goes straight to chosen() with no lookup by label.
 */
#include "features/menu_items/moremenubutton.h"

#include "features/menu_items/menuitemicons.h"
#include "ui/theme.h"

#include <QMenu>
#include <QPainter>

MoreMenuButton::MoreMenuButton(QWidget *parent)
    : QAbstractButton(parent)
    , m_menu(new QMenu(this))
{
    setToolTip(QStringLiteral("More"));
    setAccessibleName(QStringLiteral("More"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    m_menu->setStyleSheet(QStringLiteral("QMenu::item { min-height: 48px; padding: 0 20px; }"));
    // popup() keeps the event loop as it is; exec() would nest one.
    connect(this, &QAbstractButton::clicked, this,
            [this] { m_menu->popup(mapToGlobal(QPoint(width() - m_menu->sizeHint().width(), height() + 4))); });
}

void MoreMenuButton::addEntry(const QString &label, const QString &value)
{
    QAction *action = m_menu->addAction(label);
    connect(action, &QAction::triggered, this, [this, value] { Q_EMIT chosen(value); });
}

void MoreMenuButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppColor::outline, 1));
    painter.setBrush(underMouse() ? AppColor::fieldFill : AppColor::surface);
    // Half a pixel inward puts the 1-wide outline on pixel centres, from 0.5 to 35.5, so it stays
    // sharp and is not cut at the edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    paintIcon(painter, QRectF(rect()), MenuItemIcons::moreHoriz, 20, AppColor::text);
}

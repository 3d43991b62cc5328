/*
 * Makes a clickable tile out of a plain widget, with an icon and two lines of text laid over a
 * background that paintEvent draws. A left click, Return, Enter and Space all end in tap, which
 * runs the callback given at construction. Entering and leaving with the pointer set m_hovered and
 * ask for a repaint, which then picks the full or the half-opaque fill.
 */
#include "features/dashboard/quickactiontile.h"

#include "ui/iconbadge.h"
#include "ui/textlabel.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

QuickActionTile::QuickActionTile(AppIcon icon, const QString &title, const QString &subtitle,
                                 std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_title(plainTextLabel(title, appFont(14, 500), AppColor::text))
    , m_onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
    // A plain widget takes no focus by default, and without focus keyPressEvent would not receive
    // the keys.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(title);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(16);
    // The icon at 20 in a box of 10 radius with 12 around it.
    layout->addWidget(new IconBadge(icon, 44, 20, 10), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    texts->addWidget(m_title);
    texts->addWidget(plainTextLabel(subtitle, appFont(13), AppColor::mutedText));
    layout->addLayout(texts, 1);
}

QString QuickActionTile::title() const
{
    return m_title->text();
}

void QuickActionTile::tap()
{
    // Calling an empty std::function throws, so the constructor has to be given a real callback.
    m_onTap();
}

void QuickActionTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 12, 12);
    painter.fillPath(path, m_hovered ? AppColor::lightSurface : AppColor::withOpacity(AppColor::lightSurface, 0.5));
    if (hasFocus()) {
        painter.setPen(QPen(AppColor::withOpacity(AppColor::brand, 0.6), 2));
        // The 2 wide pen is moved in by 1 so that it is not cut off at the edge, and the radius
        // drops from 12 to 11 to stay parallel to the fill.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 11, 11);
    }
}

void QuickActionTile::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void QuickActionTile::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

void QuickActionTile::mouseReleaseEvent(QMouseEvent *event)
{
    // The widget that took the press also gets the release, even outside its bounds, so dragging
    // off the tile before letting go cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
    QWidget::mouseReleaseEvent(event);
}

void QuickActionTile::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        tap();
        // Returning here leaves the event accepted; the base class would ignore it and pass the
        // key on to the parent.
        return;
    }
    QWidget::keyPressEvent(event);
}

/*
 * Combines the logo with a menu button that carries the pending count. The bar opens nothing
 * itself: a click is passed on as menuRequested.
 */
#include "app/shell/topbar.h"

#include "app/shell/navicons.h"
#include "app/shell/shellbuttons.h"
#include "ui/applogo.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QPainter>

TopBar::TopBar(QWidget *parent)
    : QWidget(parent)
    , m_menu(new ShellIconButton(ShellIcons::menu, 40, 24, AppColor::text))
{
    setFixedHeight(barHeight);
    m_menu->setToolTip(QStringLiteral("Open navigation"));
    m_menu->setAccessibleName(QStringLiteral("Open navigation"));
    connect(m_menu, &QAbstractButton::clicked, this, &TopBar::menuRequested);

    auto *row = new QHBoxLayout(this);
    // The 1 px bottom margin keeps the contents clear of the outline drawn in paintEvent.
    row->setContentsMargins(16, 0, 16, 1);
    row->addWidget(new AppLogo(false), 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(m_menu, 0, Qt::AlignVCenter);
}

// Forwards to the button's badge in its normal size, where an unchanged count causes no repaint.
void TopBar::setCount(int count)
{
    m_menu->setBadge(count, false);
}

void TopBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppColor::surface);
    painter.fillRect(QRect(0, height() - 1, width(), 1), AppColor::outline);
}

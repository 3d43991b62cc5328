/*
 * Lays labels out inside a button and paints the frame itself, since QAbstractButton draws nothing
 * of its own. setSummary fills the text and shows or hides the closed chip; focus, hover and press
 * are read afresh at each paint.
 */
#include "features/services/hourschip.h"

#include "features/services/servicesparts.h"
#include "ui/badgechip.h"
#include "ui/clampedlabel.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

HoursChip::HoursChip(QWidget *parent)
    : QAbstractButton(parent)
    , m_text(new ClampedLabel(QString(), 2))
    , m_closed(makeClosedNowChip())
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Has Qt repaint on enter and leave; without it the hover fill in paintEvent could stay stale.
    setAttribute(Qt::WA_Hover);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(8);
    auto *icon = new QLabel;
    icon->setPixmap(iconPixmap(Icons::calendar, 16, AppColor::brand, devicePixelRatioF()));
    layout->addWidget(icon, 0, Qt::AlignVCenter);
    m_text->setFont(appFont(13, 500));
    layout->addWidget(m_text, 1, Qt::AlignVCenter);
    layout->addWidget(m_closed, 0, Qt::AlignVCenter);
    m_closed->hide();
}

void HoursChip::setSummary(const QString &summary, bool closedNow)
{
    m_text->setText(QStringLiteral("Hours: ") + summary);
    setAccessibleName(m_text->text());
    m_closed->setVisible(closedNow);
}

QString HoursChip::shownText() const
{
    return m_text->text();
}

bool HoursChip::showsClosedNow() const
{
    // isHidden tells what setVisible last asked for, so the answer also holds before the window is
    // shown, when isVisible would be false.
    return !m_closed->isHidden();
}

void HoursChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor border = hasFocus() ? AppColor::withOpacity(AppColor::brand, 0.6) : AppColor::outline;
    painter.setPen(QPen(border, hasFocus() ? 2 : 1));
    painter.setBrush(underMouse() || isDown() ? AppColor::fieldFill : AppColor::surface);
    // A pen 1 wide is centred on its path: at width 100 the path runs from 0.5 to 99.5 and the
    // line stays inside.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

/*
 * Draws a pill-shaped toggle and turns each click into a request: the clicked handler hands the
 * opposite of m_on to the stored callback and leaves m_on alone. The picture flips when setOn
 * brings a different value, which stores it and schedules a repaint. setOnChanged also sets the
 * enabled state, so passing an empty callback greys the control.
 */
#include "ui/appswitch.h"

#include "ui/theme.h"

#include <QPainter>

AppSwitch::AppSwitch(const QString &accessibleName, QWidget *parent)
    : QAbstractButton(parent)
{
    setFixedSize(sizeHint());
    setAccessibleName(accessibleName);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setEnabled(false);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onChanged)
            m_onChanged(!m_on);
    });
}

void AppSwitch::setOn(bool on)
{
    if (m_on == on)
        return;
    m_on = on;
    update();
}

void AppSwitch::setOnChanged(OnChanged onChanged)
{
    m_onChanged = std::move(onChanged);
    setEnabled(bool(m_onChanged));
}

void AppSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    QColor fill = m_on ? AppColor::brand : QColor(0xC4, 0xCB, 0xD6);
    if (isDown() || underMouse())
        fill = fill.darker(110);
    if (!isEnabled())
        fill = AppColor::withOpacity(fill, 0.5);
    painter.setPen(hasFocus() ? QPen(AppColor::withOpacity(AppColor::brand, 0.5), 2) : Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);

    const qreal knob = track.height() - 6;
    // At 40 by 24 the track spans 1 to 39 and the knob is 16 wide, so x is 20 when on and 4 when
    // off.
    const qreal x = m_on ? track.right() - 3 - knob : track.left() + 3;
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColor::surface);
    painter.drawEllipse(QRectF(x, track.top() + 3, knob, knob));
}

/*
 * Paints an on/off switch by hand and turns clicks into requests. The shown value is m_on, which
 * setOn changes; a click passes the opposite value to the stored callback and changes nothing
 * itself. Setting the callback also decides whether the switch is enabled.
 */
#include "ui/toggleswitch.h"

#include "ui/theme.h"

#include <QPainter>

ToggleSwitch::ToggleSwitch(QWidget *parent)
    : QAbstractButton(parent)
{
    setFixedSize(sizeHint());
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setEnabled(false);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onToggled) {
            // The copy keeps the function alive if the callback replaces m_onToggled while it
            // runs.
            const auto onToggled = m_onToggled;
            onToggled(!m_on);
        }
    });
}

void ToggleSwitch::setOn(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    update();
}

void ToggleSwitch::setOnToggled(OnToggled onToggled)
{
    m_onToggled = std::move(onToggled);
    setEnabled(bool(m_onToggled));
}

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.5);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = track.height() / 2;
    painter.setPen(m_on ? Qt::NoPen : QPen(AppColor::outline, 1));
    painter.setBrush(m_on ? AppColor::brand : AppColor::lightSurface);
    painter.drawRoundedRect(track, radius, radius);
    if (hasFocus()) {
        painter.setPen(QPen(AppColor::withOpacity(AppColor::brand, 0.4), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(track, radius, radius);
    }
    const qreal knob = track.height() - 6;
    // At 44 by 26 the track runs from x 1 to 43 and the knob is 18 wide, so it starts at 22 when
    // on and at 4 when off.
    const qreal x = m_on ? track.right() - 3 - knob : track.left() + 3;
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_on ? AppColor::onBrand : AppColor::mutedText);
    painter.drawEllipse(QRectF(x, track.top() + 3, knob, knob));
}

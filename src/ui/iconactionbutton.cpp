/*
 * Ties one stored callback to Qt's enabled state: a non-empty callback enables the button and
 * gives it the pointing hand, an empty one disables it again. Clicks go through the stored
 * callback, and painting takes hover, press and focus from the state Qt keeps.
 */
#include "ui/iconactionbutton.h"

#include "ui/theme.h"

#include <QPainter>

IconActionButton::IconActionButton(AppIcon icon, const QString &tooltip, bool destructive, QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_destructive(destructive)
{
    setFixedSize(34, 34);
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setEnabled(false);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onPressed) {
            // Runs a copy, so an action that calls setOnPressed on this button does not destroy
            // the callable while it is still executing.
            const auto onPressed = m_onPressed;
            onPressed();
        }
    });
}

void IconActionButton::setOnPressed(std::function<void()> onPressed)
{
    m_onPressed = std::move(onPressed);
    setEnabled(bool(m_onPressed));
    setCursor(m_onPressed ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void IconActionButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = m_destructive ? AppColor::error : AppColor::mutedText;
    // The disc needs an enabled button; a press (12%) wins over hover and focus (8%).
    if (isEnabled() && (underMouse() || isDown() || hasFocus())) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColor::withOpacity(color, isDown() ? 0.12 : 0.08));
        painter.drawEllipse(QRectF(rect()));
    }
    paintIcon(painter, QRectF(rect()), m_icon, 17, isEnabled() ? color : AppColor::withOpacity(color, 0.38));
}

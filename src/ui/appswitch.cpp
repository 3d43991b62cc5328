#include "ui/appswitch.h"

#include "ui/theme.h"

#include <QPainter>

namespace {

constexpr qreal thumbInset = 3;

} // namespace

AppSwitch::AppSwitch(bool on, QWidget *parent)
    : QAbstractButton(parent)
    , m_on(on)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
    setEnabled(false);
    setAccessibleName(QStringLiteral("Switch"));
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onChanged)
            m_onChanged(!m_on);
    });
}

void AppSwitch::setOn(bool on)
{
    if (on == m_on)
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
    if (!isEnabled())
        painter.setOpacity(0.5);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = track.height() / 2;
    if (hasFocus()) {
        painter.setPen(QPen(AppColor::withOpacity(AppColor::brand, 0.35), 2));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius + 0.5, radius + 0.5);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_on ? AppColor::brand : QColor(0xC9, 0xD0, 0xDA));
    painter.drawRoundedRect(track, radius, radius);
    const qreal thumb = track.height() - 2 * thumbInset;
    const qreal x = m_on ? track.right() - thumbInset - thumb : track.left() + thumbInset;
    painter.setBrush(AppColor::surface);
    painter.drawEllipse(QRectF(x, track.top() + thumbInset, thumb, thumb));
}

#include "app/shell/shellbuttons.h"

#include "app/shell/navcounters.h"
#include "app/shell/navicons.h"
#include "app/theme.h"

#include <QPainter>

QColor buttonOverlay(const QAbstractButton &button, const QColor &foreground)
{
    if (button.isDown() || button.hasFocus())
        return AppColor::withOpacity(foreground, 0.10);
    if (button.underMouse())
        return AppColor::withOpacity(foreground, 0.08);
    return Qt::transparent;
}

ShellIconButton::ShellIconButton(AppIcon icon, int side, int iconSize, const QColor &color, QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_side(side)
    , m_iconSize(iconSize)
    , m_color(color)
{
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
}

void ShellIconButton::setIcon(AppIcon icon)
{
    if (icon == m_icon)
        return;
    m_icon = icon;
    update();
}

void ShellIconButton::setBadge(int count, bool small)
{
    if (count == m_badgeCount && small == m_badgeSmall)
        return;
    m_badgeCount = count;
    m_badgeSmall = small;
    update();
}

QString ShellIconButton::badgeText() const
{
    const NavCountBadge badge{m_badgeCount, m_badgeSmall};
    return badge.isShown() ? badge.text() : QString();
}

void ShellIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor overlay = buttonOverlay(*this, AppColor::text);
    if (overlay.alpha() > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(overlay);
        painter.drawEllipse(QRectF(rect()));
    }
    const QRectF iconRect((width() - m_iconSize) / 2.0, (height() - m_iconSize) / 2.0, m_iconSize, m_iconSize);
    paintIcon(painter, iconRect, m_icon, m_iconSize, m_color);
    NavCountBadge{m_badgeCount, m_badgeSmall}.paint(painter, iconRect);
}

namespace {

const QString signOutText = QStringLiteral("Sign Out");
constexpr int signOutIcon = 16;
constexpr int signOutGap = 10;
constexpr int signOutMargin = 12;

QColor signOutColor()
{
    return AppColor::withOpacity(AppColor::text, 0.6);
}

} // namespace

SignOutButton::SignOutButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setText(signOutText);
    setAccessibleName(signOutText);
    setFont(appFont(14, 500));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SignOutButton::setCollapsed(bool collapsed)
{
    if (collapsed == m_collapsed)
        return;
    m_collapsed = collapsed;
    setToolTip(collapsed ? signOutText : QString());
    updateGeometry();
    update();
}

QSize SignOutButton::sizeHint() const
{
    if (m_collapsed)
        return {36, 36};
    const int label = fontMetrics().horizontalAdvance(signOutText);
    return {2 * signOutMargin + signOutIcon + signOutGap + label, 36};
}

void SignOutButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = signOutColor();
    const QColor overlay = buttonOverlay(*this, color);
    if (overlay.alpha() > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(overlay);
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }
    const qreal top = (height() - signOutIcon) / 2.0;
    if (m_collapsed) {
        paintIcon(painter, QRectF((width() - signOutIcon) / 2.0, top, signOutIcon, signOutIcon),
                  ShellIcons::logout, signOutIcon, color);
        return;
    }
    paintIcon(painter, QRectF(signOutMargin, top, signOutIcon, signOutIcon), ShellIcons::logout, signOutIcon, color);
    const qreal labelLeft = signOutMargin + signOutIcon + signOutGap;
    painter.setFont(font());
    painter.setPen(color);
    painter.drawText(QRectF(labelLeft, 0, width() - labelLeft - signOutMargin, height()),
                     Qt::AlignLeft | Qt::AlignVCenter, signOutText);
}

LiveDot::LiveDot(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(7, 7);
    setToolTip(QStringLiteral("Reconnecting…"));
}

void LiveDot::setConnected(bool connected)
{
    if (connected == m_connected)
        return;
    m_connected = connected;
    setToolTip(connected ? QStringLiteral("Live updates on") : QStringLiteral("Reconnecting…"));
    update();
}

QColor LiveDot::color() const
{
    return m_connected ? QColor(0x10, 0xB9, 0x81) : AppColor::outline;
}

void LiveDot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color());
    painter.drawEllipse(QRectF(rect()));
}

/*
 * Implements custom-painted buttons and the connection dot. ShellButton tracks how focus arrived
 * and turns press, focus and hover into one overlay colour, which the derived buttons paint
 * beneath their icon and text. Setters store the new state and schedule a repaint, returning early
 * when nothing changed; the paint methods derive everything else from that state.
 */
#include "app/shell/shellbuttons.h"

#include "app/shell/navcounters.h"
#include "app/shell/navicons.h"
#include "ui/theme.h"

#include <QFocusEvent>
#include <QPainter>

ShellButton::ShellButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    // Reachable with Tab, but a mouse click does not take the focus.
    setFocusPolicy(Qt::TabFocus);
    // Repaints the button when the pointer enters or leaves; overlay() reads underMouse() only
    // while painting, so the hover colour depends on it.
    setAttribute(Qt::WA_Hover);
}

// The stronger 10% tint wins over the 8% hover tint when both apply. The idle result has alpha 0,
// which the paint methods test to skip the background.
QColor ShellButton::overlay(const QColor &foreground) const
{
    if (isDown() || m_keyboardFocus)
        return AppColor::withOpacity(foreground, 0.10);
    if (underMouse())
        return AppColor::withOpacity(foreground, 0.08);
    return Qt::transparent;
}

// Any reason other than Tab or Backtab clears the mark. Returning to the window therefore does not
// bring it back, even if the button had it before.
void ShellButton::focusInEvent(QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    m_keyboardFocus = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
    update();
    QAbstractButton::focusInEvent(event);
}

void ShellButton::focusOutEvent(QFocusEvent *event)
{
    m_keyboardFocus = false;
    update();
    QAbstractButton::focusOutEvent(event);
}

ShellIconButton::ShellIconButton(AppIcon icon, int side, int iconSize, const QColor &color, QWidget *parent)
    : ShellButton(parent)
    , m_icon(icon)
    , m_side(side)
    , m_iconSize(iconSize)
    , m_color(color)
{
    setFixedSize(side, side);
}

void ShellIconButton::setIcon(AppIcon icon)
{
    if (icon == m_icon)
        return;
    m_icon = icon;
    update();
}

// Both values are compared, since the same count can switch between the small and the normal
// badge.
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
    const QColor fill = overlay(AppColor::text);
    if (fill.alpha() > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(QRectF(rect()));
    }
    // Dividing by 2.0 keeps half pixels when the difference is odd. A 32 px button with a 16 px
    // icon gets an 8 px inset on each side.
    const QRectF iconRect((width() - m_iconSize) / 2.0, (height() - m_iconSize) / 2.0, m_iconSize, m_iconSize);
    paintIcon(painter, iconRect, m_icon, m_iconSize, m_color);
    // Painted after the icon so that it lies on top, and placed relative to the icon's rectangle
    // rather than the button's.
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
    : ShellButton(parent)
{
    setText(signOutText);
    setAccessibleName(signOutText);
    setFont(appFont(14, 500));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SignOutButton::setCollapsed(bool collapsed)
{
    if (collapsed == m_collapsed)
        return;
    m_collapsed = collapsed;
    // The tooltip stands in for the label only while the label is hidden.
    setToolTip(collapsed ? signOutText : QString());
    // The size hint depends on the state, so the surrounding layout has to ask for it again.
    updateGeometry();
    update();
}

// Expanded, the width is 12 + 16 + 10 + label + 12, or 50 px plus the label. paintEvent uses the
// same constants, so the label starts at 38.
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
    const QColor fill = overlay(color);
    if (fill.alpha() > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }
    const qreal top = (height() - signOutIcon) / 2.0;
    if (m_collapsed) {
        // Centred in the actual width, which the layout may make larger than the 36 px hint: at 47
        // px the icon starts at 15.5.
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
    // Matches the initial disconnected state. A first setConnected(false) returns early and would
    // not set the tooltip.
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

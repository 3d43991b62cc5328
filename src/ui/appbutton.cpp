/*
 * Draws and runs the button, with its whole look derived from variant, size and interaction state.
 * Setters and input events change one field and call refresh(), which works out enabled state,
 * spinner, geometry and target colours again from the fields. fadeTo() then starts a fade towards
 * those colours; its progress drives shownColors(), which both paintEvent() and the focus ring
 * read, so box and ring stay in step. A click goes to handleClick(), which runs the plain or the
 * asynchronous action. Measuring and painting use the same metrics, gap and paddings and have to
 * be changed together.
 */
#include "ui/appbutton.h"

#include "core/attach.h"
#include "ui/focusring.h"
#include "ui/spinner.h"
#include "ui/theme.h"
#include "ui/toast.h"

#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

using namespace std::chrono_literals;

namespace {

// Space between icon and label. contentWidth() reserves it and paintEvent() spends it, so a
// different value in one of them would cut the label or leave it off centre.
constexpr int gap = 8;
constexpr auto failureDuration = 4000ms;

// fromRgb() ignores the alpha byte, so a six-digit value such as 0xD0D5DD comes out fully opaque.
QColor hex(QRgb rgb)
{
    return QColor::fromRgb(rgb);
}

// Two kinds of nothing: clear is a valid colour at no opacity, none is an invalid QColor. The code
// tests isValid() to decide whether a border or ring exists, so they can't be swapped.
const QColor clear(Qt::transparent);
const QColor none;

} // namespace

// Each row reads foreground, background, border, ring, then the ring spread where it differs from
// the default 4.
AppButtonColors appButtonColors(AppButtonVariant variant, AppButtonState state)
{
    using S = AppButtonState;
    const QColor white = hex(0xFFFFFF);
    const QColor brand = hex(0x5B54BB);
    const QColor brandDark = hex(0x403A90);
    const QColor disabled = hex(0xD0D5DD);
    const QColor danger = hex(0xC52020);
    const QColor dangerDark = hex(0xA11A1A);

    switch (variant) {
    case AppButtonVariant::primary:
        switch (state) {
        case S::rest: return {white, brand, none, none};
        case S::hover: return {white, brandDark, none, none};
        case S::focused: return {white, brand, none, hex(0xD6D4EE)};
        case S::disabled: return {white, disabled, none, none};
        }
        break;
    case AppButtonVariant::secondary:
        switch (state) {
        case S::rest: return {brand, white, brand, none};
        case S::hover: return {brandDark, white, brandDark, none};
        case S::focused: return {brand, white, brand, hex(0xD6D4EE)};
        case S::disabled: return {disabled, white, disabled, none};
        }
        break;
    case AppButtonVariant::secondaryGray:
        switch (state) {
        case S::rest: return {hex(0x344054), white, disabled, none};
        case S::hover: return {hex(0x1D2939), hex(0xF9FAFB), disabled, none};
        case S::focused: return {hex(0x344054), white, none, hex(0xE6E5F5)};
        case S::disabled: return {disabled, white, disabled, none};
        }
        break;
    case AppButtonVariant::tertiary:
        switch (state) {
        case S::rest: return {brand, clear, none, none};
        case S::hover: return {brandDark, hex(0xE7E6F5), none, none};
        case S::focused: return {brandDark, white, none, hex(0xC9C8E6)};
        case S::disabled: return {disabled, clear, none, none};
        }
        break;
    case AppButtonVariant::tertiaryGray:
        switch (state) {
        case S::rest: return {hex(0x667085), clear, none, none};
        case S::hover: return {hex(0x475467), hex(0xF9FAFB), none, none};
        case S::focused: return {hex(0x667085), white, none, hex(0xE6E5F5)};
        case S::disabled: return {disabled, clear, none, none};
        }
        break;
    case AppButtonVariant::link:
        switch (state) {
        case S::rest: return {brand, clear, none, none};
        case S::hover: return {brandDark, clear, none, none};
        // The two link variants have a ring spread of 3 instead of 4.
        case S::focused: return {brandDark, clear, none, hex(0xE6E5F5), 3};
        case S::disabled: return {disabled, clear, none, none};
        }
        break;
    case AppButtonVariant::linkGray:
        switch (state) {
        case S::rest: return {hex(0x667085), clear, none, none};
        case S::hover: return {hex(0x344054), clear, none, none};
        case S::focused: return {hex(0x475467), clear, none, hex(0xE6E5F5), 3};
        case S::disabled: return {disabled, clear, none, none};
        }
        break;
    case AppButtonVariant::danger:
        switch (state) {
        case S::rest: return {white, danger, none, none};
        case S::hover: return {white, dangerDark, none, none};
        case S::focused: return {white, danger, none, hex(0xFEE4E2)};
        case S::disabled: return {white, disabled, none, none};
        }
        break;
    case AppButtonVariant::dangerOutline:
        switch (state) {
        case S::rest: return {danger, white, danger, none};
        case S::hover: return {dangerDark, hex(0xFEF3F2), dangerDark, none};
        case S::focused: return {danger, white, danger, hex(0xFEE4E2)};
        case S::disabled: return {disabled, white, disabled, none};
        }
        break;
    case AppButtonVariant::dangerGhost:
        switch (state) {
        case S::rest: return {danger, clear, none, none};
        case S::hover: return {dangerDark, hex(0xFEF3F2), none, none};
        case S::focused: return {dangerDark, white, none, hex(0xFEE4E2)};
        case S::disabled: return {disabled, clear, none, none};
        }
        break;
    }
    // Reached only with a value outside the enums, since the inner switches return for all four
    // states; it gives the primary colours at rest.
    return {white, brand, none, none};
}

// Each row reads height, padding, font size, icon size.
AppButtonMetrics appButtonMetrics(AppButtonSize size)
{
    switch (size) {
    case AppButtonSize::h32: return {32, 12, 12, 16};
    case AppButtonSize::h40: return {40, 14, 13, 16};
    case AppButtonSize::h44: return {44, 16, 14, 18};
    case AppButtonSize::h48: return {48, 18, 15, 20};
    }
    // A value outside the enum is measured as h40.
    return {40, 14, 13, 16};
}

AppButton::AppButton(const QString &label, AppButtonVariant variant, AppButtonSize size, QWidget *parent)
    : QAbstractButton(parent)
    , m_variant(variant)
    , m_size(size)
    , m_ring(new FocusRingEffect(this))
    , m_rotation(new SpinnerRotation(this))
    , m_fade(new QVariantAnimation(this))
{
    // Fill, border and ring change over 120 ms on cubic(0, 0, 0.58, 1).
    QEasingCurve easeOut(QEasingCurve::BezierSpline);
    // The last point ends the curve, which an easing spline needs at (1, 1).
    easeOut.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    m_fade->setObjectName(QStringLiteral("fade"));
    m_fade->setDuration(120);
    m_fade->setEasingCurve(easeOut);
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_fadeProgress = value.toReal();
        applyRing();
        update();
    });
    setText(label);
    // Only the keyboard gives the focus ring; a click does not.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setGraphicsEffect(m_ring);
    connect(this, &QAbstractButton::clicked, this, &AppButton::handleClick);
    // update() is overloaded; qOverload<>() picks the form without arguments.
    connect(m_rotation, &SpinnerRotation::changed, this, qOverload<>(&QWidget::update));
    // Comes last because it uses the label, ring, rotation and fade set up above. With no action
    // yet, it leaves the button disabled.
    refresh();
}

// Setting one kind of action drops the other, so at most one is held. An empty function counts as
// no action and disables the button.
void AppButton::setAction(Action action)
{
    m_taskAction = nullptr;
    m_action = std::move(action);
    refresh();
}

void AppButton::setTaskAction(TaskAction action)
{
    m_action = nullptr;
    m_taskAction = std::move(action);
    refresh();
}

// A task already running is not stopped: handleClick() holds its own copy, and the spinner stays
// until that task ends.
void AppButton::clearAction()
{
    m_action = nullptr;
    m_taskAction = nullptr;
    refresh();
}

bool AppButton::hasAction() const
{
    return bool(m_action) || bool(m_taskAction);
}

void AppButton::setVariant(AppButtonVariant variant)
{
    m_variant = variant;
    refresh();
}

void AppButton::setButtonSize(AppButtonSize size)
{
    m_size = size;
    refresh();
}

void AppButton::setLeadingIcon(AppIcon icon)
{
    m_leadingIcon = icon;
    refresh();
}

void AppButton::setTrailingIcon(AppIcon icon)
{
    m_trailingIcon = icon;
    refresh();
}

void AppButton::setFullWidth(bool fullWidth)
{
    m_fullWidth = fullWidth;
    refresh();
}

// Independent of m_running: either flag alone shows the spinner and makes handleClick() ignore
// presses, and the end of a task does not clear this one.
void AppButton::setLoading(bool loading)
{
    m_loading = loading;
    refresh();
}

// The label has to be set before this call, as its present text is copied into the tooltip.
void AppButton::setIconOnly(AppIcon icon)
{
    m_onlyIcon = icon;
    setToolTip(text());
    refresh();
}

// The order is the priority: a button without an action is disabled whatever the pointer does, and
// keyboard focus wins over hover. Being held down counts as hover.
AppButtonState AppButton::interactionState() const
{
    if (!hasAction())
        return AppButtonState::disabled;
    if (hasFocus() && m_keyboardFocus)
        return AppButtonState::focused;
    if (m_hovered || isDown())
        return AppButtonState::hover;
    return AppButtonState::rest;
}

AppButtonColors AppButton::currentColors() const
{
    return appButtonColors(m_variant, interactionState());
}

// An icon-only button is never treated as a link, even in a link variant, so it keeps its square
// size and round shape.
bool AppButton::isLink() const
{
    return m_onlyIcon.isNull() && (m_variant == AppButtonVariant::link || m_variant == AppButtonVariant::linkGray);
}

QFont AppButton::labelFont() const
{
    return appFont(appButtonMetrics(m_size).fontSize, 500);
}

int AppButton::contentWidth(const QFont &font) const
{
    const AppButtonMetrics sizes = appButtonMetrics(m_size);
    // Rounded up: a label measured a fraction short would be cut with an ellipsis.
    int width = qCeil(QFontMetricsF(font).horizontalAdvance(text()));
    // The spinner takes the leading icon's place, so a button with such an icon keeps its width
    // when loading starts. One without it grows by icon and gap: at h40, a label of 61 becomes 61
    // + 16 + 8 = 85.
    if (isSpinnerShown() || !m_leadingIcon.isNull())
        width += sizes.iconSize + gap;
    if (!m_trailingIcon.isNull())
        width += gap + sizes.iconSize;
    return width;
}

QSize AppButton::sizeHint() const
{
    const AppButtonMetrics sizes = appButtonMetrics(m_size);
    if (!m_onlyIcon.isNull())
        return {sizes.height, sizes.height};
    // A link hugs its text: the 8 and the 4 are the insets of 4 at each side and 2 above and below
    // that paintEvent() takes off again. A 13 pixel font gives a height of ceil(15.6) + 4 = 20.
    if (isLink())
        return {contentWidth(labelFont()) + 8, qCeil(labelFont().pixelSize() * 1.2) + 4};
    return {contentWidth(labelFont()) + 2 * sizes.padding, sizes.height};
}

QSize AppButton::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    if (!m_onlyIcon.isNull())
        return hint;
    // The label may shrink to an ellipsis; icons and inner space stay.
    const QFontMetrics metrics(labelFont());
    const int labelWidth = qCeil(QFontMetricsF(labelFont()).horizontalAdvance(text()));
    const int ellipsis = metrics.horizontalAdvance(QStringLiteral("…"));
    // Swaps the label's share of the width for the ellipsis, or keeps it if the label is narrower
    // still. At h40 without icons, a label of 61 and an ellipsis of 10 give 89 - 61 + 10 = 38.
    return {hint.width() - labelWidth + std::min(labelWidth, ellipsis), hint.height()};
}

// Derives everything from the current fields and keeps no state of its own, so it may be called
// after any change, even one that alters nothing.
void AppButton::refresh()
{
    const bool enabled = hasAction();
    if (isEnabled() != enabled)
        setEnabled(enabled);
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // paintEvent() measures with font() and sizeHint() with labelFont(); setting it here keeps the
    // two equal.
    setFont(labelFont());
    // Without an explicit name, assistive technology reads the label itself.
    setAccessibleName(isSpinnerShown() ? text() + QStringLiteral(", loading") : QString());
    // Each step of the rotation repaints the button, so it runs only while the spinner is shown.
    m_rotation->setRunning(isSpinnerShown());

    const AppButtonMetrics sizes = appButtonMetrics(m_size);
    const QSize hint = sizeHint();
    if (m_fullWidth) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setMinimumWidth(0);
    } else {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    setFixedHeight(isLink() ? hint.height() : sizes.height);
    if (!m_onlyIcon.isNull())
        setFixedWidth(sizes.height);

    // Has to follow the fixed height: while the button is not visible this sets the ring at once,
    // with a radius taken from height().
    fadeTo(currentColors());
    updateGeometry();
    update();
}

void AppButton::fadeTo(const AppButtonColors &target)
{
    const auto sameBox = [](const AppButtonColors &a, const AppButtonColors &b) {
        return a.background == b.background && a.border == b.border && a.ring == b.ring && a.ringSpread == b.ringSpread;
    };
    // Many refreshes leave the box as it was. Returning here lets a fade already under way run on
    // instead of starting again.
    if (sameBox(target, m_target)) {
        m_target.foreground = target.foreground;
        return;
    }
    // Taken before m_target is overwritten, because shownColors() blends towards it. A fade
    // interrupted half-way thus continues from the colours on screen without a jump.
    m_start = shownColors();
    m_target = target;
    // start() does nothing on a running animation, so it is stopped first.
    m_fade->stop();
    if (isVisible()) {
        m_fade->start();
    } else {
        // Nobody sees the change while the button is not visible, so it goes straight to the end
        // state.
        m_fadeProgress = 1;
        applyRing();
    }
}

AppButtonColors AppButton::shownColors() const
{
    const qreal t = m_fadeProgress;
    if (t >= 1)
        return m_target;
    // "None" fades as the other end's colour at no opacity.
    const auto mix = [t](QColor from, QColor to) {
        if (!from.isValid() && !to.isValid())
            return QColor();
        // A ring fading in is, at t = 0.25, the target's colour at a quarter of its opacity.
        // Blending from the invalid colour itself would pass through black.
        if (!from.isValid())
            from = AppColor::withOpacity(to, 0);
        if (!to.isValid())
            to = AppColor::withOpacity(from, 0);
        const auto channel = [t](float a, float b) { return a + (b - a) * float(t); };
        return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
                                channel(from.blueF(), to.blueF()), channel(from.alphaF(), to.alphaF()));
    };
    AppButtonColors colors = m_target;
    colors.background = mix(m_start.background, m_target.background);
    colors.border = mix(m_start.border, m_target.border);
    colors.ring = mix(m_start.ring, m_target.ring);
    // A ring fading out keeps its old spread. A link losing focus stays at 3, where the target,
    // having no ring, would give the default 4.
    colors.ringSpread = m_target.ring.isValid() ? m_target.ringSpread : m_start.ringSpread;
    return colors;
}

void AppButton::applyRing()
{
    const AppButtonColors shown = shownColors();
    if (shown.ring.isValid() && shown.ring.alpha() > 0) {
        // The same corner radius as the body in paintEvent(), so that the ring follows its
        // outline.
        const qreal radius = isLink() ? 6 : height() / 2.0;
        m_ring->setRing(shown.ring, shown.ringSpread, radius);
    } else {
        m_ring->clearRing();
    }
}

void AppButton::paintEvent(QPaintEvent *)
{
    AppButtonColors colors = shownColors();
    // The label and icons switch at once; only the box fades.
    colors.foreground = currentColors().foreground;
    const AppButtonMetrics sizes = appButtonMetrics(m_size);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QRectF body = QRectF(rect());
    const qreal radius = isLink() ? 6 : body.height() / 2;
    // A border on its way to none is still valid, so the inset below lasts until the fade ends.
    const bool bordered = colors.border.isValid();
    // The border is drawn inside the body so that the button keeps its size.
    const QRectF shape = bordered ? body.adjusted(0.75, 0.75, -0.75, -0.75) : body;
    QPainterPath path;
    // The inset makes a bordered shape lower than the body, so the radius is capped: at a height
    // of 40 the shape is 38.5 high and its radius 19.25, not 20.
    path.addRoundedRect(shape, std::min(radius, shape.height() / 2), std::min(radius, shape.height() / 2));
    painter.fillPath(path, colors.background);
    if (bordered) {
        // Half of the 1.5 pen falls outside the path; the inset of 0.75 puts that outer edge
        // exactly on the body's edge.
        painter.setPen(QPen(colors.border, 1.5));
        painter.drawPath(path);
    }

    if (!m_onlyIcon.isNull()) {
        const QRectF center(body.center() - QPointF(sizes.iconSize, sizes.iconSize) / 2, QSizeF(sizes.iconSize, sizes.iconSize));
        if (isSpinnerShown())
            paintSpinner(painter, QRectF(body.center() - QPointF(7, 7), QSizeF(14, 14)), colors.foreground, m_rotation->angle());
        else
            paintIcon(painter, center, m_onlyIcon, sizes.iconSize, colors.foreground);
        return;
    }

    const int padding = isLink() ? 4 : sizes.padding;
    const QRect inner = rect().adjusted(padding, isLink() ? 2 : 0, -padding, isLink() ? -2 : 0);
    const QFontMetrics metrics(font());
    const int natural = contentWidth(font());
    // Content wider than the room is cut to it, and the label then takes the whole loss. Otherwise
    // it is centred: at h40 and 100 wide, the inner width is 72, so content of 61 starts at 14 +
    // 5.5 = 19.5.
    const int width = std::min(natural, inner.width());
    qreal x = inner.left() + (inner.width() - width) / 2.0;
    const qreal midY = body.center().y();
    const int icon = sizes.iconSize;

    int labelRoom = width;
    if (isSpinnerShown()) {
        // Two smaller than the icon and drawn one further in, so it sits centred in the icon's
        // slot and the label after it does not move.
        const qreal spinner = icon - 2;
        paintSpinner(painter, QRectF(x + 1, midY - spinner / 2, spinner, spinner), colors.foreground, m_rotation->angle());
        x += icon + gap;
        labelRoom -= icon + gap;
    } else if (!m_leadingIcon.isNull()) {
        paintIcon(painter, QRectF(x, midY - icon / 2.0, icon, icon), m_leadingIcon, icon, colors.foreground);
        x += icon + gap;
        labelRoom -= icon + gap;
    }
    if (!m_trailingIcon.isNull())
        labelRoom -= gap + icon;

    // Room can fall below zero when the button is narrower than its icons and gaps, hence the
    // floor of 0.
    const QString label = metrics.elidedText(text(), Qt::ElideRight, std::max(0, labelRoom));
    const int labelWidth = metrics.horizontalAdvance(label);
    painter.setPen(colors.foreground);
    // The label's width is a whole number here, and text is clipped to the rectangle; the extra
    // pixel leaves room for a lost fraction.
    painter.drawText(QRectF(x, inner.top(), labelWidth + 1, inner.height()), Qt::AlignLeft | Qt::AlignVCenter, label);
    x += labelWidth;

    // Placed after the label as drawn, so it follows a shortened label closely.
    if (!m_trailingIcon.isNull())
        paintIcon(painter, QRectF(x + gap, midY - icon / 2.0, icon, icon), m_trailingIcon, icon, colors.foreground);
}

void AppButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    refresh();
    QAbstractButton::enterEvent(event);
}

void AppButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    refresh();
    QAbstractButton::leaveEvent(event);
}

void AppButton::focusInEvent(QFocusEvent *event)
{
    // Only focus reached from the keyboard shows the ring, not focus handed over when the
    // window is activated.
    const Qt::FocusReason reason = event->reason();
    // Stored before refresh(), which reads it through interactionState().
    m_keyboardFocus = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
        || reason == Qt::ShortcutFocusReason;
    QAbstractButton::focusInEvent(event);
    refresh();
}

// m_keyboardFocus is left as it is: interactionState() also asks hasFocus(), and the next
// focusInEvent() sets it anew.
void AppButton::focusOutEvent(QFocusEvent *event)
{
    QAbstractButton::focusOutEvent(event);
    refresh();
}

void AppButton::handleClick()
{
    // Presses are ignored here rather than by disabling the button, which would take its focus and
    // turn it to the disabled colours.
    if (m_running || m_loading)
        return;
    if (m_action) {
        // A copy: the action may replace itself or delete the button.
        const Action action = m_action;
        // No member may be touched after this call, as the button may be gone.
        action();
        return;
    }
    if (m_taskAction) {
        // Set before the task is created: a QCoro task runs at once up to its first suspension,
        // and a press arriving during that part must already be ignored.
        setRunning(true);
        // The callbacks hold a copy of the action until the task ends, so a lambda's captures
        // outlive the task even when the button goes away (its outcome is then dropped).
        auto action = std::make_shared<TaskAction>(m_taskAction);
        attach(
            this, (*action)(), [this, action] { setRunning(false); },
            [this, action](const ApiException &failure) {
                // Cleared before the failure is reported, so that a listener of failed() finds the
                // button idle.
                setRunning(false);
                showFailure(failure.message());
            });
    }
}

void AppButton::setRunning(bool running)
{
    m_running = running;
    refresh();
}

void AppButton::showFailure(const QString &message)
{
    // Without a toast host the message is not lost: failed() is emitted either way.
    if (ToastHost *host = ToastHost::nearest(this))
        host->show({message, {}, true, failureDuration});
    Q_EMIT failed(message);
}

// Like any button it stays disabled until its owner sets an action, as AdaptiveModalFrame does.
CloseIconButton::CloseIconButton(QWidget *parent)
    : AppButton(QStringLiteral("Close"), AppButtonVariant::tertiaryGray, AppButtonSize::h40, parent)
{
    setIconOnly(Icons::close);
}

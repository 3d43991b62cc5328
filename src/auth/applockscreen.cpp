/*
 * Builds the lock page and keeps its error line and button in step with the lock controller's
 * state. Automatic and clicked unlocks both go through startUnlock(), and their outcome comes back
 * through the state's change signal to showState(), not through the call's result. Both
 * controllers are held by reference and must outlive the screen.
 */
#include "auth/applockscreen.h"

#include "ui/theme.h"
#include "core/attach.h"
#include "core/session/applockcontroller.h"
#include "core/session/authcontroller.h"
#include "ui/appbutton.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The 72 x 72 circle in the brand colour at 12% with the lock outline.
class LockBadge final : public QWidget
{
public:
    explicit LockBadge(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(72, 72);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Without this the default pen would draw an outline around the circle.
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColor::withOpacity(AppColor::brand, 0.12));
        painter.drawEllipse(rect());
        paintIcon(painter, rect(), Icons::lockOutline, 34, AppColor::brand);
    }
};

QLabel *centredText(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Plain text keeps any markup characters in a message, such as an unlock error, from being
    // interpreted.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    return label;
}

void setTextColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

AppLockScreen::AppLockScreen(AppLockController &lock, AuthController &auth, QWidget *parent)
    : QWidget(parent)
    , m_lock(lock)
{
    // A plain child widget does not paint its background by itself; with this set, Qt fills it
    // with the Window colour chosen below.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, AppColor::pageBackground);
    setPalette(palette);

    auto *column = new QWidget(this);
    column->setMaximumWidth(maxColumnWidth);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->setSpacing(0);
    layout->addWidget(new LockBadge(column), 0, Qt::AlignHCenter);
    layout->addSpacing(20);
    QLabel *title = centredText(QStringLiteral("Quorvane Admin is locked"), column);
    applyTextStyle(title, TextStyle::titleLarge);
    layout->addWidget(title);
    layout->addSpacing(8);
    QLabel *hint = centredText(QStringLiteral("Unlock with your fingerprint, face or device PIN to continue."), column);
    applyTextStyle(hint, TextStyle::bodyMedium);
    setTextColor(hint, AppColor::mutedText);
    layout->addWidget(hint);

    // The error line and the 12 above it come and go together.
    m_error = centredText({}, column);
    applyTextStyle(m_error, TextStyle::bodyMedium);
    setTextColor(m_error, AppColor::error);
    m_error->setContentsMargins(0, 12, 0, 0);
    layout->addWidget(m_error);

    layout->addSpacing(24);
    m_unlock = new AppButton(QStringLiteral("Unlock"), AppButtonVariant::primary, AppButtonSize::h48, column);
    m_unlock->setObjectName(QStringLiteral("unlock"));
    m_unlock->setLeadingIcon(Icons::fingerprint);
    m_unlock->setFullWidth(true);
    m_unlock->setAction([this] { startUnlock(); });
    layout->addWidget(m_unlock);
    layout->addSpacing(8);
    m_signOut = new AppButton(QStringLiteral("Sign out instead"), AppButtonVariant::tertiaryGray, AppButtonSize::h40, column);
    m_signOut->setObjectName(QStringLiteral("signOutInstead"));
    m_signOut->setFullWidth(true);
    // The sign-out controller is not kept as a member; this lambda holds the only lasting
    // reference to it.
    m_signOut->setAction([this, &auth] { attach(this, auth.signOut(), [] {}); });
    layout->addWidget(m_signOut);

    auto *centring = new QGridLayout(this);
    // The alignment keeps the column at its preferred size in the middle of the cell, at most
    // maxColumnWidth wide, rather than stretching it over the window.
    centring->addWidget(column, 0, 0, Qt::AlignCenter);

    connect(&m_lock.state(), &StateNotifier::changed, this, &AppLockScreen::showState);
    // Shows the state as it already is, since the connection above reports only later changes.
    showState();
    setFocusProxy(m_unlock);
    // Queued, so the unlock starts from the event loop after the constructor has returned. If the
    // screen is destroyed before then, Qt drops the call.
    QMetaObject::invokeMethod(this, &AppLockScreen::startUnlock, Qt::QueuedConnection);
}

QString AppLockScreen::error() const
{
    // isHidden() tells whether the line itself was hidden. isVisible() would also be false while
    // the screen around it is not shown, and an existing error would be lost.
    return m_error->isHidden() ? QString() : m_error->text();
}

void AppLockScreen::startUnlock()
{
    // A prompt already running refuses the second one itself.
    attach(this, m_lock.unlock(), [](bool) {});
}

void AppLockScreen::showState()
{
    const AppLockState &state = m_lock.state().value();
    m_error->setText(state.error.value_or(QString()));
    // An empty error text counts as no error, so it leaves no blank gap above the button.
    m_error->setHidden(!state.error || state.error->isEmpty());
    // Busy comes from the shared state, so the button also shows the spinner for the unlock that
    // starts by itself.
    m_unlock->setLoading(state.busy);
}

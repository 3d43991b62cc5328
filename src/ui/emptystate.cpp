/*
 * Builds a centred column of badge, title, message and action slot, and from it an error version
 * with a retry button. The slot is a widget of its own, hidden while there is no action, so its
 * top margin of 20 takes no space either. An action belongs to the slot once set.
 */
#include "ui/emptystate.h"

#include "ui/appbutton.h"
#include "ui/iconbadge.h"
#include "ui/theme.h"

#include <QLabel>
#include <QVBoxLayout>

EmptyState::EmptyState(AppIcon icon, const QString &title, const QString &message, QWidget *parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
    , m_title(centredText(title, textStyleFont(TextStyle::titleMedium), AppColor::text))
    , m_message(centredText(message, textStyleFont(TextStyle::bodyMedium), AppColor::mutedText))
    , m_actionSlot(new QWidget)
{
    m_layout->setContentsMargins(32, 32, 32, 32);
    m_layout->setSpacing(0);
    m_layout->addWidget(new IconBadge(icon, 64, 30, 32), 0, Qt::AlignHCenter);
    m_layout->addSpacing(16);
    m_layout->addWidget(m_title);
    m_layout->addSpacing(6);
    m_layout->addWidget(m_message);

    auto *slotLayout = new QVBoxLayout(m_actionSlot);
    slotLayout->setContentsMargins(0, 20, 0, 0);
    slotLayout->setAlignment(Qt::AlignHCenter);
    m_actionSlot->setVisible(false);
    m_layout->addWidget(m_actionSlot, 0, Qt::AlignHCenter);
}

void EmptyState::setAction(QWidget *action)
{
    // Deleting the old action also takes it out of the slot's layout. The argument must be a new
    // widget or null, not the action already shown, because that one is gone before the argument
    // is used. Null leaves the slot hidden.
    delete m_action;
    m_action = action;
    m_actionSlot->setVisible(action != nullptr);
    if (action)
        m_actionSlot->layout()->addWidget(action);
}

QString EmptyState::title() const
{
    return m_title->text();
}

QString EmptyState::message() const
{
    return m_message->text();
}

void EmptyState::setMessage(const QString &message)
{
    m_message->setText(message);
}

ErrorState::ErrorState(const QString &message, std::function<void()> onRetry, QWidget *parent)
    : EmptyState(Icons::cloudOff, QStringLiteral("Could not load"), message, parent)
    , m_retry(new AppButton(QStringLiteral("Try again"), AppButtonVariant::secondary, AppButtonSize::h40))
{
    // This hands the click handler to the button; the call after it is EmptyState's own and puts
    // the button in the slot, which becomes its parent.
    m_retry->setAction(std::move(onRetry));
    setAction(m_retry);
}

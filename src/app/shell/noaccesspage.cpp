/*
 * Shows a vertically centred message with a retry button, whose task is the coroutine passed to
 * the constructor. The page does not watch the session itself; buildNoAccessPage() ties the button
 * to the profile reload, and leaving the page is up to other code.
 */
#include "app/shell/noaccesspage.h"

#include "app/shell/navicons.h"
#include "core/session/sessionproviders.h"
#include "ui/appbutton.h"
#include "ui/emptystate.h"

#include <QVBoxLayout>

NoAccessPage::NoAccessPage(std::function<QCoro::Task<>()> reloadProfile, QWidget *parent)
    : QWidget(parent)
    , m_state(new EmptyState(ShellIcons::lockPerson, QStringLiteral("No access yet"),
                             QStringLiteral("Your account hasn't been given access to this section. "
                                            "Ask your hotel admin to update your role.")))
    , m_checkAgain(new AppButton(QStringLiteral("Check again"), AppButtonVariant::secondary, AppButtonSize::h40))
{
    // A failed reload is the session controller's to report; the page stays either way.
    m_checkAgain->setTaskAction(std::move(reloadProfile));
    m_state->setAction(m_checkAgain);

    auto *layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(m_state);
    layout->addStretch(1);
}

QWidget *buildNoAccessPage(AppContext &context)
{
    // The button's action keeps this reference, so the controller must outlive the page.
    AuthController &auth = context.read(authProvider);
    return new NoAccessPage([&auth] { return auth.loadProfile(); });
}

#include "app/shell/interimpages.h"

#include "app/shell/comingsoonpage.h"
#include "core/session/authstateprovider.h"
#include "core/session/sessionproviders.h"
#include "ui/appbutton.h"

namespace {

QWidget *pageWithWayBack(AppButton *wayBack)
{
    auto *page = new ComingSoonPage;
    page->setWayBack(wayBack);
    return page;
}

} // namespace

QWidget *buildSetupInterimPage(AppContext &context)
{
    const AuthState &session = context.read(authStateProvider).value();
    // The profile's name comes before the user's. It is read once, so a later change does not
    // reach the label.
    const QString name = session.profile ? session.profile->name : session.user ? session.user->name : QString();
    auto *signOut = new AppButton(QStringLiteral("Not ") + name + QStringLiteral("? Sign out"),
                                  AppButtonVariant::tertiary, AppButtonSize::h40);
    AuthController &auth = context.read(authProvider);
    // The lambda keeps a reference, so the controller must outlive the button.
    signOut->setTaskAction([&auth] { return auth.signOut(); });
    return pageWithWayBack(signOut);
}

#include "app/shell/interimpages.h"

#include "app/router/router.h"
#include "app/router/routes.h"
#include "app/shell/comingsoonpage.h"
#include "core/session/authstateprovider.h"
#include "core/session/sessionproviders.h"
#include "ui/appbutton.h"

namespace {

constexpr AppIcon arrowBack{0xe5c4};

QWidget *pageWithWayBack(AppButton *wayBack)
{
    auto *page = new ComingSoonPage;
    page->setWayBack(wayBack);
    return page;
}

QWidget *signInReturnPage(AppContext &context, const QString &label, AppButtonVariant variant, AppButtonSize size,
                          AppIcon icon = AppIcon::none())
{
    auto *button = new AppButton(label, variant, size);
    if (!icon.isNull())
        button->setLeadingIcon(icon);
    Router &router = context.read(routerProvider);
    button->setAction([&router] { router.go(Route::login); });
    return pageWithWayBack(button);
}

} // namespace

QWidget *buildSetupInterimPage(AppContext &context)
{
    const AuthState &session = context.read(authStateProvider).value();
    const QString name = session.profile ? session.profile->name : session.user ? session.user->name : QString();
    auto *signOut = new AppButton(QStringLiteral("Not ") + name + QStringLiteral("? Sign out"),
                                  AppButtonVariant::tertiary, AppButtonSize::h40);
    AuthController &auth = context.read(authProvider);
    signOut->setTaskAction([&auth] { return auth.signOut(); });
    return pageWithWayBack(signOut);
}

QWidget *buildRegisterInterimPage(AppContext &context)
{
    return signInReturnPage(context, QStringLiteral("Sign in"), AppButtonVariant::link, AppButtonSize::h44);
}

QWidget *buildForgotPasswordInterimPage(AppContext &context)
{
    return signInReturnPage(context, QStringLiteral("Back to sign in"), AppButtonVariant::tertiaryGray,
                            AppButtonSize::h40, arrowBack);
}

/*
 * Builds a vertically centred title and button, and gives the button an action that navigates
 * through the router.
 */
#include "app/router/notfoundpage.h"

#include "app/router/router.h"
#include "app/router/routes.h"

#include "ui/appbutton.h"

#include <QLabel>
#include <QVBoxLayout>

NotFoundPage::NotFoundPage(Router &router, QWidget *parent)
    : QWidget(parent)
{
    auto *title = new QLabel(tr("Page not found"));
    title->setTextFormat(Qt::PlainText);
    auto *goHome = new AppButton(tr("Go home"), AppButtonVariant::primary, AppButtonSize::h40);
    goHome->setObjectName(QStringLiteral("goHome"));
    // The action holds the router by reference, so the router has to outlive this page.
    goHome->setAction([&router] { router.go(Route::splash); });

    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addSpacing(12);
    layout->addWidget(goHome, 0, Qt::AlignHCenter);
    layout->addStretch();
}

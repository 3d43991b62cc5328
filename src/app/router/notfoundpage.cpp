#include "app/router/notfoundpage.h"

#include "app/router/router.h"
#include "app/router/routes.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

NotFoundPage::NotFoundPage(Router &router, QWidget *parent)
    : QWidget(parent)
{
    auto *title = new QLabel(tr("Page not found"));
    title->setTextFormat(Qt::PlainText);
    auto *goHome = new QPushButton(tr("Go home"));
    goHome->setObjectName(QStringLiteral("goHome"));
    connect(goHome, &QPushButton::clicked, this, [&router] { router.go(Route::splash); });

    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addSpacing(12);
    layout->addWidget(goHome, 0, Qt::AlignHCenter);
    layout->addStretch();
}

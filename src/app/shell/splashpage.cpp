/*
 * Stacks logo, spinner and message in a centred column; it is purely visual, with no timer or
 * session logic of its own.
 */
#include "app/shell/splashpage.h"

#include "ui/applogo.h"
#include "ui/spinner.h"
#include "ui/theme.h"

#include <QLabel>
#include <QVBoxLayout>

SplashPage::SplashPage(QWidget *parent)
    : QWidget(parent)
{
    auto *text = new QLabel(message());
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignHCenter);
    applyTextStyle(text, TextStyle::bodySmall);

    auto *column = new QVBoxLayout(this);
    column->setSpacing(0);
    // This stretch and the equal one at the end share the spare height, keeping the group centred
    // at any window size.
    column->addStretch(1);
    column->addWidget(new AppLogo(true), 0, Qt::AlignHCenter);
    column->addSpacing(24);
    column->addWidget(new ButtonSpinner(22, AppColor::brand), 0, Qt::AlignHCenter);
    column->addSpacing(12);
    column->addWidget(text);
    column->addStretch(1);
}

QString SplashPage::message()
{
    return QStringLiteral("Connecting to server…");
}

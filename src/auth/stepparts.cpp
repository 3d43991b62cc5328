/*
 * Builds the plain column and the named, full-width primary button that steps are put together
 * from.
 */
#include "auth/stepparts.h"

#include "ui/appbutton.h"

#include <QVBoxLayout>

QVBoxLayout *bareColumn(QWidget *widget)
{
    // Constructing the layout with widget installs it there and gives widget ownership.
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

AppButton *stepPrimaryButton(const QString &label, const QString &name, QWidget *parent)
{
    auto *button = new AppButton(label, AppButtonVariant::primary, AppButtonSize::h48, parent);
    button->setObjectName(name);
    button->setFullWidth(true);
    return button;
}

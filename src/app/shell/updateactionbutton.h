#pragma once

#include "ui/appbutton.h"

#include <functional>

struct UpdateState;

// The button that starts the install, as the banner and the forced-update screen show it:
// primary with the download icon, labelled by the install's phase, and waiting with a
// spinner, deaf to presses, while a download or install runs.
class UpdateActionButton final : public AppButton
{
    Q_OBJECT
public:
    UpdateActionButton(const QString &idleLabel, AppButtonSize size, std::function<void()> install,
                       QWidget *parent = nullptr);

    void apply(const UpdateState &state);

private:
    QString m_idleLabel;
    std::function<void()> m_install;
};

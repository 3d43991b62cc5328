#pragma once

#include "ui/confirmdialog.h"

#include <functional>

class QWidget;

// Asks the user before a change, without blocking; behind an interface so that tests can
// answer for the user.
class Confirmer
{
public:
    virtual ~Confirmer() = default;
    // onAnswered gets true only when the user confirmed.
    virtual void ask(QWidget *context, const ConfirmOptions &question, std::function<void(bool)> onAnswered) = 0;
};

// Asks with the console's confirmation dialog.
class DialogConfirmer final : public Confirmer
{
public:
    void ask(QWidget *context, const ConfirmOptions &question, std::function<void(bool)> onAnswered) override;
};

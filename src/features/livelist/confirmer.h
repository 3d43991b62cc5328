#pragma once

#include <QString>

#include <functional>

class QWidget;

struct ConfirmQuestion
{
    QString title;
    QString message;
    QString confirmLabel;
    bool destructive = false;
};

// Asks the user before a change, without blocking; behind an interface so that tests can
// answer for the user.
class Confirmer
{
public:
    virtual ~Confirmer() = default;
    // onAnswered gets true only when the user confirmed.
    virtual void ask(QWidget *context, const ConfirmQuestion &question, std::function<void(bool)> onAnswered) = 0;
};

#pragma once

#include <QCoroTask>
#include <QWidget>

#include <functional>

class AppButton;
class AppContext;
class EmptyState;

// The page of a location the user may not open: "No access yet" and "Check again", which
// reloads the profile so that newly granted access shows without signing in again.
class NoAccessPage final : public QWidget
{
    Q_OBJECT
public:
    explicit NoAccessPage(std::function<QCoro::Task<>()> reloadProfile, QWidget *parent = nullptr);

    EmptyState *emptyState() const { return m_state; }
    AppButton *checkAgainButton() const { return m_checkAgain; }

private:
    EmptyState *m_state;
    AppButton *m_checkAgain;
};

// The page with "Check again" reloading the session's profile.
QWidget *buildNoAccessPage(AppContext &context);

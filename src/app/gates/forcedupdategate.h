#pragma once

#include "core/state.h"
#include "core/update/updatestate.h"

#include <QWidget>

#include <functional>

class LinearProgress;
class QLabel;
class QStackedLayout;
class UpdateActionButton;

// Wraps the whole app, sign-in screens included. While the running version is below the
// manifest's minimum it shows "Please update to continue" in place of the app, and the only
// way on is installing; it lifts as soon as no manifest requires it any more.
class ForcedUpdateGate final : public QWidget
{
    Q_OBJECT

public:
    ForcedUpdateGate(QWidget *child, const State<UpdateState> &state, std::function<void()> install,
                     QWidget *parent = nullptr);

    bool isBlocking() const;
    // The screen and its parts are null until an update has been required.
    QWidget *blockingScreen() const { return m_screen; }
    QLabel *explanation() const { return m_explanation; }
    QLabel *errorLine() const { return m_error; }
    LinearProgress *progressBar() const { return m_progress; }
    UpdateActionButton *actionButton() const { return m_action; }

    static constexpr int columnWidth = 420;

private:
    void apply();
    void buildScreen();

    const State<UpdateState> &m_state;
    std::function<void()> m_install;
    QWidget *m_child;
    QStackedLayout *m_stack;
    QWidget *m_screen = nullptr;
    QLabel *m_explanation = nullptr;
    QLabel *m_error = nullptr;
    LinearProgress *m_progress = nullptr;
    UpdateActionButton *m_action = nullptr;
};

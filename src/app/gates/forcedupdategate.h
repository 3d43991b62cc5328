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
    QWidget *blockingScreen() const { return m_screen; }
    QLabel *explanation() const { return m_explanation; }
    QLabel *errorLine() const { return m_error; }
    LinearProgress *progressBar() const { return m_progress; }
    UpdateActionButton *actionButton() const { return m_action; }

    static constexpr int columnWidth = 420;

private:
    void apply();

    const State<UpdateState> &m_state;
    QWidget *m_child;
    QWidget *m_screen;
    QLabel *m_explanation;
    QLabel *m_error;
    LinearProgress *m_progress;
    UpdateActionButton *m_action;
    QStackedLayout *m_stack;
};

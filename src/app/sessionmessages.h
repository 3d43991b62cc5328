#pragma once

#include "core/session/authstate.h"
#include "core/state.h"

#include <QObject>

#include <functional>

// Shows the session's one-shot message once as a toast, then clears it from the session.
class SessionMessages final : public QObject
{
    Q_OBJECT

public:
    using ShowToast = std::function<void(const QString &message)>;

    SessionMessages(const State<AuthState> &session, ShowToast showToast,
                    std::function<void()> clearMessage, QObject *parent = nullptr);

private:
    void showPending();

    const State<AuthState> &m_session;
    ShowToast m_showToast;
    std::function<void()> m_clearMessage;
};

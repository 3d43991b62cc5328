#pragma once

#include "app/router/pageregistry.h"
#include "app/sessionmessages.h"

#include <QWidget>

#include <functional>

class RouterView;

// What the root asks of the session controller.
struct SessionActions
{
    // Decides the session at start-up from the stored tokens.
    std::function<void()> restoreSession;
    // Clears the one-shot message once it has been shown.
    std::function<void()> clearMessage;
};

// The root view of the console: the routed pages inside the forced-update gate and the app-lock
// gate, the session's one-shot message as a toast, and the session restore after the first
// frame. It lives as long as the process.
class AdminApp final : public QWidget
{
    Q_OBJECT

public:
    AdminApp(AppContext &context, SessionActions session, SessionMessages::ShowToast showToast,
             PageRegistry pages = standardPages(), QWidget *parent = nullptr);

    RouterView *routerView() const { return m_routerView; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    SessionActions m_session;
    RouterView *m_routerView;
    bool m_restoreStarted = false;
};

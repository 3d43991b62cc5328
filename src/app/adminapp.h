#pragma once

#include "app/router/pageregistry.h"

#include <QWidget>

#include <functional>

class RouterView;
class ToastHost;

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
    // Also installs the theme, with text scaled as the platform asks but at most 1.3 times,
    // makes US English the default locale and makes its toast host the app-wide one.
    AdminApp(AppContext &context, SessionActions session, PageRegistry pages = standardPages(),
             QWidget *parent = nullptr);
    ~AdminApp() override;

    RouterView *routerView() const { return m_routerView; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    SessionActions m_session;
    ToastHost *m_toasts;
    RouterView *m_routerView;
    bool m_restoreStarted = false;
};

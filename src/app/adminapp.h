#pragma once

#include "app/router/pageregistry.h"

#include <QWidget>

class RouterView;
class ToastHost;

// The root view of the console: the routed pages inside the forced-update gate and the app-lock
// gate, the session's one-shot message as a toast, and the session restore after the first
// frame. It lives as long as the process.
class AdminApp final : public QWidget
{
    Q_OBJECT

public:
    // Also installs the theme, with text scaled as the platform asks but at most 1.3 times,
    // makes US English the default locale and makes its toast host the app-wide one.
    explicit AdminApp(AppContext &context, PageRegistry pages = standardPages(), QWidget *parent = nullptr);
    ~AdminApp() override;

    RouterView *routerView() const { return m_routerView; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    AppContext &m_context;
    ToastHost *m_toasts = nullptr;
    RouterView *m_routerView = nullptr;
    bool m_restoreStarted = false;
};

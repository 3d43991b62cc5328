#pragma once

#include "app/router/pageregistry.h"
#include "app/router/shellframe.h"

#include <QPointer>
#include <QWidget>

class QStackedLayout;
class Router;

// Shows the page of the router's location: standalone pages fill the view; dashboard pages go
// into one shell that stays while dashboard locations are shown.
class RouterView final : public QWidget
{
    Q_OBJECT

public:
    RouterView(AppContext &context, PageRegistry pages, QWidget *parent = nullptr);

    // The routed page on screen, inside the shell or not.
    QWidget *page() const;
    // The shell while a dashboard location is shown, else null.
    ShellFrame *shell() const { return m_shell; }

private:
    void render();
    void replaceTop(QWidget *widget);

    AppContext &m_context;
    Router &m_router;
    PageRegistry m_pages;
    QStackedLayout *m_stack;
    QPointer<QWidget> m_top;
    QPointer<ShellFrame> m_shell;
};

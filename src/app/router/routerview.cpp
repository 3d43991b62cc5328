/*
 * Rebuilds the visible page whenever the router reports a change. render() chooses between the
 * not-found page, a standalone page filling the view and a page inside the shell. m_top is the
 * widget in the stack; m_shell is the same object while that widget is a shell.
 */
#include "app/router/routerview.h"

#include "app/errorhooks.h"
#include "app/router/router.h"
#include "app/router/routes.h"
#include "app/router/shellframe.h"

#include <QStackedLayout>

RouterView::RouterView(AppContext &context, PageRegistry pages, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_router(context.read(routerProvider))
    , m_pages(std::move(pages))
    , m_stack(new QStackedLayout(this))
{
    connect(&m_router, &Router::locationChanged, this, &RouterView::render);
    render();
}

QWidget *RouterView::page() const
{
    return m_shell ? m_shell->page() : m_top.data();
}

void RouterView::render()
{
    const QString location = m_router.location();
    // Failed redirects count as an unknown location and end on the not-found page.
    const std::optional<RouteEntry> route =
        m_router.redirectFailed() ? std::nullopt : findRoute(location);

    // A page that fails to build is replaced by the error panel; the rest keeps working.
    const auto buildPage = [&] {
        return buildOrErrorPanel([&] { return m_pages.buildPage(m_context, location); });
    };
    if (!route) {
        replaceTop(buildOrErrorPanel([&] { return m_pages.buildNotFoundPage(m_context); }));
        return;
    }
    if (route->frame == RouteFrame::standalone) {
        replaceTop(buildPage());
        return;
    }
    if (!m_shell) {
        ShellFrame *shell = nullptr;
        QWidget *top = buildOrErrorPanel([&]() -> QWidget * {
            shell = m_pages.buildShell(m_context);
            return shell;
        });
        replaceTop(top);
        // When the shell failed to build, top is an error panel and shell is still null. m_shell
        // then stays null, so the next dashboard location tries again.
        if (top != shell)
            return;
        m_shell = shell;
    }
    m_shell->showPage(location, buildPage());
}

void RouterView::replaceTop(QWidget *widget)
{
    // Later: the old page may be running the slot that asked for this navigation.
    if (m_top) {
        m_stack->removeWidget(m_top);
        m_top->hide();
        m_top->deleteLater();
    }
    m_shell = nullptr;
    m_top = widget;
    m_stack->addWidget(widget);
    m_stack->setCurrentWidget(widget);
}

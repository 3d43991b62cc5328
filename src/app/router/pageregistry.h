#pragma once

#include "core/appcontext.h"

#include <QHash>
#include <QString>

#include <functional>

class QWidget;
class ShellFrame;

// Which page each route shows. Pages are built afresh every time their location is shown and
// take only the context.
class PageRegistry
{
public:
    using PageBuilder = std::function<QWidget *(AppContext &)>;
    using ShellBuilder = std::function<ShellFrame *(AppContext &)>;

    // Routes without a page of their own show the coming-soon page; unknown locations the
    // not-found page; the shell is a plain frame.
    PageRegistry();

    void setPage(const QString &route, PageBuilder build);
    void setPageForUnbuiltRoutes(PageBuilder build);
    void setNotFoundPage(PageBuilder build);
    void setShell(ShellBuilder build);

    QWidget *buildPage(AppContext &context, const QString &route) const;
    QWidget *buildNotFoundPage(AppContext &context) const;
    ShellFrame *buildShell(AppContext &context) const;

private:
    QHash<QString, PageBuilder> m_pages;
    PageBuilder m_unbuilt;
    PageBuilder m_notFound;
    ShellBuilder m_shell;
};

// A builder for a page class constructed from the context.
template <typename Page>
PageRegistry::PageBuilder pageOf()
{
    return [](AppContext &context) -> QWidget * { return new Page(context); };
}

// The console's pages.
PageRegistry standardPages();

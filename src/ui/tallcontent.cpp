#include "ui/tallcontent.h"

#include "ui/pagescaffold.h"

#include <QEvent>

#include <algorithm>

TallContent::TallContent(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(0);
}

void TallContent::setFullHeight(int height)
{
    if (height == m_fullHeight)
        return;
    m_fullHeight = height;
    const int before = this->height();
    setFixedHeight(std::min(height, windowLimit));
    setWindowTop(m_windowTop);
    // A widget that changed its height reaches the page through the layouts, together with
    // everything else that moved; only a change beyond the window has to be told.
    if (m_page && this->height() == before)
        m_page->tallContentChanged();
}

void TallContent::setWindowTop(int top)
{
    top = std::max(0, std::min(top, m_fullHeight - height()));
    if (top == m_windowTop)
        return;
    m_windowTop = top;
    windowMoved();
}

bool TallContent::event(QEvent *event)
{
    // The page is known once the widget lies in it: it may have been put into its section
    // before the section went into the page.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        findPage();
    return QWidget::event(event);
}

void TallContent::findPage()
{
    PageScaffold *page = nullptr;
    for (QWidget *ancestor = parentWidget(); ancestor && !page; ancestor = ancestor->parentWidget())
        page = qobject_cast<PageScaffold *>(ancestor);
    if (page == m_page)
        return;
    m_page = page;
    if (m_page)
        m_page->watchTallContent(this);
}

#include "features/insights/viewstack.h"

#include <QVBoxLayout>

ViewStack::ViewStack(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

void ViewStack::addView(QWidget *view)
{
    m_layout->addWidget(view);
    if (m_current)
        view->hide();
    else
        m_current = view;
}

void ViewStack::setCurrent(QWidget *view)
{
    if (view == m_current)
        return;
    // Hiding the control that has the focus would hand it to the next one in the window,
    // and the page would scroll there: the focus stays here instead.
    QWidget *focused = window()->focusWidget();
    if (m_current && focused && m_current->isAncestorOf(focused))
        setFocus(Qt::OtherFocusReason);
    if (m_current)
        m_current->hide();
    m_current = view;
    view->show();
}

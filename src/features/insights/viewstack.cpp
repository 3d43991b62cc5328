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
    if (m_current)
        m_current->hide();
    m_current = view;
    view->show();
}

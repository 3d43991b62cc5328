#include "app/appscope.h"

#include <QVBoxLayout>

AppScope::AppScope(std::unique_ptr<AppContext> context, const BuildView &buildView, QWidget *parent)
    : QWidget(parent)
    , m_context(std::move(context))
    , m_view(buildView(*m_context))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

AppScope::~AppScope()
{
    // QWidget would delete the children only after m_context is gone.
    delete m_view;
}

#include "ui/querystateview.h"

#include "core/query/query.h"
#include "ui/emptystate.h"
#include "ui/sectioncard.h"
#include "ui/skeletonlines.h"

#include <QVBoxLayout>

QueryStateView::QueryStateView(QWidget *content, int placeholderLines, int placeholderHeight,
                               std::function<void()> onRetry, QWidget *parent)
    : QWidget(parent)
    , m_content(content)
    , m_skeleton(new SkeletonLines(placeholderLines, placeholderHeight))
    , m_onRetry(std::move(onRetry))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_skeleton);
    layout->addWidget(content);
}

void QueryStateView::showQuery(const QueryBase &query, bool hasValue)
{
    const bool failed = !hasValue && query.status() == QueryStatus::error;
    m_skeleton->setVisible(!hasValue && !failed);
    m_content->setVisible(hasValue);
    if (m_error) {
        // Later: its "Try again" may be what changed the query.
        m_error->hide();
        m_error->deleteLater();
        m_error = nullptr;
    }
    if (failed) {
        m_error = new SectionCard;
        m_error->addWidget(new ErrorState(query.error() ? query.error()->message() : QString(), m_onRetry));
        layout()->addWidget(m_error);
    }
}

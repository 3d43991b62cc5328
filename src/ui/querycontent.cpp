/*
 * Switches one area between skeleton bars, an error card and the page's content. The show methods
 * end in reveal(), which hides the other parts and records the visible one in m_shown. Bars and
 * content stay in the layout while hidden, so they can come back as they were, whereas the error
 * card is built anew for a failure and dropped once something else is shown.
 */
#include "ui/querycontent.h"

#include "core/query/query.h"
#include "ui/emptystate.h"
#include "ui/sectioncard.h"
#include "ui/skeletonlines.h"

#include <QVBoxLayout>

QueryContent::QueryContent(std::function<void()> onRetry, QWidget *content, QWidget *parent)
    : QWidget(parent)
    , m_onRetry(std::move(onRetry))
    , m_layout(new QVBoxLayout(this))
    , m_skeleton(new SkeletonLines(3, 96))
    , m_content(content)
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_skeleton);
    if (m_content)
        m_layout->addWidget(m_content);
    reveal(m_skeleton);
}

void QueryContent::showLoading()
{
    reveal(m_skeleton);
}

void QueryContent::showError(const QString &message)
{
    // The old card goes before m_error is overwritten, or a second failure in a row would leave it
    // visible with no pointer to it.
    dropError();
    m_error = new SectionCard;
    m_error->addWidget(new ErrorState(message, m_onRetry));
    m_layout->addWidget(m_error);
    reveal(m_error);
}

void QueryContent::showPending(const QueryBase &query)
{
    if (query.status() == QueryStatus::error)
        showError(query.error() ? query.error()->message() : QString());
    else
        showLoading();
}

void QueryContent::showContent(QWidget *content)
{
    if (content != m_content) {
        if (m_content) {
            m_content->hide();
            m_content->deleteLater();
        }
        m_content = content;
        m_layout->addWidget(content);
    }
    reveal(content);
}

void QueryContent::reveal(QWidget *widget)
{
    if (widget != m_error)
        dropError();
    for (QWidget *part : std::initializer_list<QWidget *>{m_skeleton, m_content, m_error}) {
        if (part)
            part->setVisible(part == widget);
    }
    m_shown = widget;
}

void QueryContent::dropError()
{
    if (!m_error)
        return;
    // Later: its "Try again" may be what changed the query.
    m_error->hide();
    m_error->deleteLater();
    m_error = nullptr;
}

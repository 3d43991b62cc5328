#include "ui/querystateview.h"

#include "ui/emptystate.h"
#include "ui/sectioncard.h"
#include "ui/skeletonlines.h"

#include <QVBoxLayout>

QueryStateView::QueryStateView(int skeletonCount, int skeletonHeight, QWidget *parent)
    : QWidget(parent)
    , m_skeletonCount(skeletonCount)
    , m_skeletonHeight(skeletonHeight)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
}

void QueryStateView::showLoading()
{
    // Bars already on screen are kept on a repeated call. Testing m_content as well keeps content
    // that is itself a SkeletonLines from passing for the loading state.
    if (m_shown && !m_content && qobject_cast<SkeletonLines *>(m_shown))
        return;
    replace(new SkeletonLines(m_skeletonCount, m_skeletonHeight));
    m_content = nullptr;
}

void QueryStateView::showError(const QString &message, std::function<void()> onRetry)
{
    auto *card = new SectionCard;
    card->addWidget(new ErrorState(message, std::move(onRetry)));
    replace(card);
    m_content = nullptr;
}

void QueryStateView::showContent(QWidget *content)
{
    replace(content);
    m_content = content;
}

void QueryStateView::replace(QWidget *shown)
{
    // Later: the old view may be the one whose button asked for this change.
    if (m_shown) {
        m_layout->removeWidget(m_shown);
        m_shown->hide();
        m_shown->deleteLater();
    }
    m_shown = shown;
    m_layout->addWidget(shown);
}

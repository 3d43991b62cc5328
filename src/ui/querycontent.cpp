#include "ui/querycontent.h"

#include "ui/emptystate.h"
#include "ui/sectioncard.h"
#include "ui/skeletonlines.h"

#include <QVBoxLayout>

QueryContent::QueryContent(std::function<void()> onRetry, QWidget *parent)
    : QWidget(parent)
    , m_onRetry(std::move(onRetry))
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    showLoading();
}

void QueryContent::showLoading()
{
    m_content = nullptr;
    if (!qobject_cast<SkeletonLines *>(m_shown))
        replace(new SkeletonLines(3, 96));
}

void QueryContent::showError(const QString &message)
{
    m_content = nullptr;
    auto *card = new SectionCard;
    card->addWidget(new ErrorState(message, m_onRetry));
    replace(card);
}

void QueryContent::showContent(QWidget *content)
{
    m_content = content;
    replace(content);
}

void QueryContent::replace(QWidget *widget)
{
    if (m_shown == widget)
        return;
    if (m_shown) {
        m_shown->hide();
        m_shown->deleteLater();
    }
    m_shown = widget;
    m_layout->addWidget(widget);
}

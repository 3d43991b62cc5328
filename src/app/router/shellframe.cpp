#include "app/router/shellframe.h"

#include <QVBoxLayout>

PlainShell::PlainShell(QWidget *parent)
    : ShellFrame(parent)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
}

void PlainShell::showPage(const QString &, QWidget *page)
{
    // Later: the old page may be running the slot that asked for this navigation.
    if (m_page)
        m_page->deleteLater();
    m_page = page;
    m_layout->addWidget(page);
}

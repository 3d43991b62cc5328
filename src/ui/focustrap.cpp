/*
 * Listens to each focus change in the application and, while active, returns the focus to the
 * overlay when it lands elsewhere in the same window.
 */
#include "ui/focustrap.h"

#include <QApplication>
#include <QWidget>

FocusTrap::FocusTrap(QWidget *overlay)
    : QObject(overlay)
    , m_overlay(overlay)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { pullBack(now); });
}

bool FocusTrap::holds(const QWidget *widget) const
{
    return widget == m_overlay || m_overlay->isAncestorOf(widget);
}

void FocusTrap::pullBack(QWidget *now)
{
    // now is null when no widget has the focus; that and focus in another window are left alone.
    if (!m_active || !now || holds(now) || now->window() != m_overlay->window())
        return;
    const QList<FocusTrap *> traps = m_overlay->window()->findChildren<FocusTrap *>();
    for (const FocusTrap *other : traps) {
        if (other != this && other->m_active && other->holds(now))
            return;
    }
    m_overlay->setFocus(Qt::OtherFocusReason);
}

/*
 * Works in pairs: remember() before an overlay opens, handBack() before it hides, with a guarded
 * pointer between them that turns null if the noted widget is deleted.
 */
#include "ui/focusreturn.h"

#include <QApplication>

namespace {

bool isInside(const QWidget *widget, const QWidget *overlay)
{
    return widget && (widget == overlay || overlay->isAncestorOf(widget));
}

} // namespace

void FocusReturn::remember(const QWidget *overlay)
{
    QWidget *focused = QApplication::focusWidget();
    m_widget = isInside(focused, overlay) ? nullptr : focused;
}

void FocusReturn::handBack(const QWidget *overlay)
{
    QWidget *focused = QApplication::focusWidget();
    // Focus that has already moved outside the overlay is left where it is.
    if (!isInside(focused, overlay))
        return;
    if (m_widget && m_widget->isVisible() && m_widget->isEnabled())
        m_widget->setFocus(Qt::PopupFocusReason);
    else
        focused->clearFocus();
}

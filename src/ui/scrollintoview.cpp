#include "ui/scrollintoview.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollArea>

namespace {

// Enough to show the field label that stands above a field too.
constexpr int room = 40;

} // namespace

void scrollIntoView(QWidget *widget)
{
    QScrollArea *area = nullptr;
    for (QWidget *parent = widget->parentWidget(); parent && !area; parent = parent->parentWidget())
        area = qobject_cast<QScrollArea *>(parent);
    if (!area || !area->widget() || !area->widget()->isAncestorOf(widget))
        return;
    // The widget has usually just been shown: its place is known once the pending layouts ran.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    area->ensureWidgetVisible(widget, room, room);
}

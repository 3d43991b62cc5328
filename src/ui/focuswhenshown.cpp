/*
 * Uses a one-time event filter, owned by the widget, that waits for its first Show event and then
 * removes itself.
 */
#include "ui/focuswhenshown.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

class FocusOnFirstShow final : public QObject
{
public:
    explicit FocusOnFirstShow(QWidget *widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            QPointer<QWidget> widget = static_cast<QWidget *>(watched);
            // Queued, so the focus is set after the code that is showing the widget has returned;
            // by then the widget may be hidden again or deleted, hence the checks.
            QMetaObject::invokeMethod(
                widget,
                [widget] {
                    if (widget && widget->isVisible())
                        widget->setFocus(Qt::OtherFocusReason);
                },
                Qt::QueuedConnection);
            // Deleted later, because this object's own method is still running.
            deleteLater();
            watched->removeEventFilter(this);
        }
        return false;
    }
};

} // namespace

void focusWhenShown(QWidget *widget)
{
    new FocusOnFirstShow(widget);
}

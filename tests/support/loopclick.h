#pragma once

#include <QEventLoop>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

// Clicks widget (at its centre unless at is given) from inside a running event loop, as a
// user's click arrives, and returns once the events queued by the click have run. A click
// sent at event-loop level 0 hides faults where a widget that deletes itself drops a queued
// signal.
inline void clickInLoop(QWidget *widget, QPoint at = {})
{
    QEventLoop loop;
    QPointer<QWidget> target(widget);
    const QPoint point = at.isNull() ? widget->rect().center() : at;
    QTimer::singleShot(0, &loop, [&loop, target, point] {
        if (target)
            QTest::mouseClick(target, Qt::LeftButton, {}, point);
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
    });
    loop.exec();
}

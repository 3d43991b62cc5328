#pragma once

#include <QEventLoop>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// Acts as the running app does: action (a click, a key) runs from inside a running event loop,
// and that loop keeps running until done() holds. What the action posts is then handled as in
// the app: a widget's deleteLater() takes its own queued signals with it, which a click at
// event-loop level 0 followed by processEvents() never shows.
//
//     QVERIFY(actInLoop([&] { QTest::mouseClick(update, Qt::LeftButton); },
//                       [&] { return toasts.current() != nullptr; }));
//
// False when done() has not held within the safety limit: a generous bound of real time that
// is there only so that a task that never resumes fails the test instead of hanging it.
[[nodiscard]] inline bool actInLoop(const std::function<void()> &action, const std::function<bool()> &done,
                                    int safetyLimitMs = 20000)
{
    QEventLoop loop;
    bool reached = false;
    QTimer check;
    check.setInterval(1);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done()) {
            reached = true;
            loop.quit();
        }
    });
    QTimer::singleShot(0, &loop, [&] {
        action();
        check.start();
    });
    QTimer::singleShot(safetyLimitMs, &loop, &QEventLoop::quit);
    loop.exec();
    return reached;
}

// A user's click on widget (at its centre unless at is given), sent from inside a running event
// loop; returns once the events the click queued have run.
inline void clickInLoop(QWidget *widget, QPoint at = {})
{
    const QPointer<QWidget> target(widget);
    const QPoint point = at.isNull() ? widget->rect().center() : at;
    bool settled = false;
    QObject context;
    const bool ran = actInLoop(
        [&] {
            if (target)
                QTest::mouseClick(target, Qt::LeftButton, {}, point);
            QTimer::singleShot(0, &context, [&settled] { settled = true; });
        },
        [&settled] { return settled; });
    QVERIFY2(ran, "the click's events never ran");
}

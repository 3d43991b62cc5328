#pragma once

#include <QByteArray>
#include <QSet>
#include <QTest>

// Printed by a benchmark beside the figure QTest prints for it, so that a figure over its
// budget shows at a glance. QTest runs a benchmark's function more than once: the budget is
// printed the first time.
inline void printBudget(double milliseconds)
{
    static QSet<QByteArray> printed;
    const QByteArray function = QTest::currentTestFunction();
    if (printed.contains(function))
        return;
    printed.insert(function);
    qInfo("budget: %g msecs per iteration", milliseconds);
}

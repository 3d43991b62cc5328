#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QSet>
#include <QTest>

#include <malloc.h>
#include <unistd.h>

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

// A figure measured by hand (not by QBENCHMARK), printed with its budget on one line.
inline void reportFigure(const char *what, double milliseconds, double budget)
{
    qInfo("%s: %.1f ms (budget %g ms)", what, milliseconds, budget);
}

// What the process holds at a moment, in MiB: its resident pages (after the allocator has
// handed back the free pages it can, as it does in time) and the heap in use. Freed memory
// can stay resident, kept by the allocator among pages still in use; the heap in use shows
// whether it was given back.
struct MemoryMark
{
    double resident = 0;
    double heapInUse = 0;

    static MemoryMark now()
    {
        malloc_trim(0);
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            qFatal("The resident memory cannot be read here.");
        const QList<QByteArray> pages = statm.readAll().split(' ');
        constexpr double mebibyte = 1024.0 * 1024.0;
        return {pages.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / mebibyte,
                double(mallinfo2().uordblks) / mebibyte};
    }
};

// What was added since before, each part beside its budget.
inline void reportMemory(const char *what, const MemoryMark &before, double residentBudget, double heapBudget)
{
    const MemoryMark now = MemoryMark::now();
    qInfo("%s: resident +%.1f MiB (budget %g MiB), heap in use +%.1f MiB (budget %g MiB)", what,
          now.resident - before.resident, residentBudget, now.heapInUse - before.heapInUse, heapBudget);
}

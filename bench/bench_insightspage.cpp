#include "budget.h"
#include "features/insights/busiesthourschart.h"
#include "features/insights/roomactivitymodel.h"
#include "features/insights/roomactivitytable.h"
#include "features/insights/trendschart.h"

#include <QScrollBar>
#include <QTableView>
#include <QTest>

// The insights page at the size of a long custom range: about 1,000 daily points in the trend
// chart, 5,000 rows in the room table, and an hourly chart of many buckets. Each update puts
// in a new answer (two answers alternate, so nothing is skipped as unchanged) and paints.
namespace {

QList<TrendBucket> days(int count, int shift)
{
    QList<TrendBucket> buckets;
    for (int i = 0; i < count; ++i)
        buckets.append({QStringLiteral("d%1").arg(i), (i * 7 + shift) % 23, (i * 3 + shift) % 11});
    return buckets;
}

QList<RoomActivityRow> rooms(int count, int shift)
{
    QList<RoomActivityRow> rows;
    for (int i = 0; i < count; ++i) {
        RoomActivityRow row;
        row.roomLabel = QString::number(101 + i);
        if (i % 7 != 3)
            row.guestName = QStringLiteral("Guest %1").arg(i);
        row.stayId = QStringLiteral("s%1").arg(i);
        row.foodOrders = (i + shift) % 9;
        row.foodSpend = double(row.foodOrders) * 245;
        row.requestsByCategory = {{"housekeeping", i % 3}, {"maintenance", (i + shift) % 2}, {"concierge", i % 4}};
        row.totalRequests = i % 3 + (i + shift) % 2 + i % 4;
        row.lastActivityAt = QDateTime(QDate(2026, 3, 12), QTime(10, 0)).addSecs(-60 * i);
        rows.append(row);
    }
    return rows;
}

// An update or a scroll step of a page that nobody watches live may take two frames.
constexpr double twoFrames = 33;

// Puts the two answers in by turns and paints after each.
template<typename Answer, typename Apply>
void measureUpdates(QWidget &widget, QSize size, const Answer &first, const Answer &second, Apply apply,
                    double budget)
{
    widget.resize(size);
    widget.show();
    // Until the window is exposed a repaint draws nothing.
    if (!QTest::qWaitForWindowExposed(&widget))
        qFatal("The window was never shown.");
    int turn = 0;
    QBENCHMARK {
        apply(turn++ % 2 == 0 ? first : second);
        widget.repaint();
    }
    printBudget(budget);
}

} // namespace

class BenchInsightsPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void trendChartUpdate()
    {
        TrendsChartView chart;
        // The chart comes from the charts module of the data folder.
        QVERIFY2(chart.isAvailable(), "set QUORVANE_DATA_DIR to the build's data folder");
        measureUpdates(chart, QSize(1160, 260), days(1000, 0), days(1000, 5),
                       [&chart](const QList<TrendBucket> &answer) { chart.setBuckets(answer); }, twoFrames);
    }

    void busiestHoursUpdate()
    {
        BusiestHoursChart chart;
        measureUpdates(chart, QSize(560, 240), days(24 * 90, 0), days(24 * 90, 5),
                       [&chart](const QList<TrendBucket> &answer) { chart.setBuckets(answer); }, twoFrames);
    }

    void roomTableUpdate()
    {
        RoomActivityTable table;
        measureUpdates(table, QSize(1200, 800), rooms(5000, 0), rooms(5000, 1),
                       [&table](const QList<RoomActivityRow> &answer) { table.setRows(answer); }, twoFrames);
    }

    void roomTableScroll()
    {
        RoomActivityTable table;
        table.resize(1200, 800);
        table.show();
        if (!QTest::qWaitForWindowExposed(&table))
            qFatal("The window was never shown.");
        table.setRows(rooms(5000, 0));
        QScrollBar *bar = table.table()->verticalScrollBar();
        const int page = bar->pageStep();
        QBENCHMARK {
            bar->setValue(bar->value() + page > bar->maximum() ? 0 : bar->value() + page);
            table.table()->viewport()->repaint();
        }
        printBudget(twoFrames);
    }
};

QTEST_MAIN(BenchInsightsPage)
#include "bench_insightspage.moc"

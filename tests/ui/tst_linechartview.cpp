/*
 * Checks a chart view whose charts come from a module loaded at run time: when the module is
 * loaded, what is drawn, and what the view shows when it cannot be found. Qt Test runs the slots
 * in the order they are declared, and the loading test needs a process in which no view has been
 * made, so it has to stay first.
 */
#include "core/assets.h"
#include "platform/modules.h"
#include "ui/linechartview.h"

#include <QLabel>
#include <QLibrary>
#include <QTest>

namespace {

// One pixel of exactly this colour is enough; alpha is ignored. Smoothed edges are mixtures and do
// not match, so the line must cover some pixel fully.
bool drawsColour(QWidget *widget, const QColor &colour)
{
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).rgb() == colour.rgb())
                return true;
    return false;
}

LineChartData twoLines(bool animated)
{
    LineChartData data;
    data.series = {{QColor(0xC0, 0x10, 0x10), {{0, 1}, {1, 4}, {2, 2}}},
                   {QColor(0x10, 0x10, 0xC0), {{0, 3}, {1, 3}, {2, 5}}}};
    // Two labels share a text at different x values, so a label cannot be identified by its text.
    data.xLabels = {{QStringLiteral("Mon"), 0}, {QStringLiteral("Mon"), 2}};
    data.maxX = 2;
    // Above the largest y, 5, so both lines lie inside the plot.
    data.maxY = 6;
    data.animated = animated;
    return data;
}

} // namespace

class TestLineChartView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs first: nothing in this process has loaded Qt Charts yet.
    void theModuleLoadsWithTheFirstChart()
    {
        const QString module = modulePath(assetPath({}), Modules::charts);
        QVERIFY2(QFileInfo::exists(module), qPrintable(module));
        QVERIFY(!QLibrary(module).isLoaded());

        LineChartView view;
        QVERIFY(QLibrary(module).isLoaded());
        QVERIFY(view.isAvailable());
        QVERIFY(view.chartWidget());
    }

    void drawsTheSeriesItIsGiven()
    {
        LineChartView view;
        view.resize(400, 200);
        view.setData(twoLines(false));
        QCOMPARE(view.points(0), (QList<QPointF>{{0, 1}, {1, 4}, {2, 2}}));
        QCOMPARE(view.points(1), (QList<QPointF>{{0, 3}, {1, 3}, {2, 5}}));
        // An index past the last series gives an empty list.
        QVERIFY(view.points(2).isEmpty());
        QVERIFY(!view.isAnimated());
        QVERIFY(drawsColour(&view, QColor(0xC0, 0x10, 0x10)));
        QVERIFY(drawsColour(&view, QColor(0x10, 0x10, 0xC0)));

        // Fewer series later: the extra line goes.
        LineChartData one = twoLines(true);
        one.series.removeLast();
        view.setData(one);
        QVERIFY(view.isAnimated());
        QVERIFY(view.points(1).isEmpty());
        // Retried while events run, because with animation on the old line may still be drawn in
        // the first grab.
        QTRY_VERIFY(!drawsColour(&view, QColor(0x10, 0x10, 0xC0)));
    }

    void withoutTheModuleTheViewSaysSo()
    {
        // Registered before the view is made, since the warning comes from its constructor. The
        // test also fails if the warning does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^no charts: ")));
        LineChartView view(QStringLiteral("/nonexistent/data/modules/charts.so"));
        QVERIFY(!view.isAvailable());
        QVERIFY(!view.chartWidget());
        auto *label = view.findChild<QLabel *>();
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("Charts are not available."));

        // Looked for once: a second chart logs nothing more.
        LineChartView again(QStringLiteral("/nonexistent/data/modules/charts.so"));
        QVERIFY(!again.isAvailable());
        // Without a chart, data is accepted but not kept as points.
        again.setData(twoLines(false));
        QVERIFY(again.points(0).isEmpty());
    }
};

QTEST_MAIN(TestLineChartView)
#include "tst_linechartview.moc"

/*
 * Runs the insights page and its parts offscreen or in small windows and checks what they show.
 * The page tests build an InsightsRig, which holds a scripted server and the shared context,
 * script any special replies, and then open the page, whose loading starts at once. Replies arrive
 * only while the event loop turns, so checks on loaded data wait with QTRY macros, while plain
 * checks straight after a click or a page opening demand that the change is immediate. The chart,
 * tile and table tests feed a widget directly and read its geometry or pixels.
 */
#include "insightsrig.h"

#include "core/format.h"
#include "features/insights/busiesthourschart.h"
#include "features/insights/chartcard.h"
#include "features/insights/insightspage.h"
#include "features/insights/insightsoverviewview.h"
#include "features/insights/insightstiles.h"
#include "features/insights/rangechips.h"
#include "features/insights/roomactivitydetailview.h"
#include "features/insights/roomactivitymodel.h"
#include "features/insights/roomentries.h"
#include "features/insights/roomactivitytable.h"
#include "features/insights/servicemixchart.h"
#include "features/insights/toplistcard.h"
#include "features/insights/trendschart.h"
#include "features/insights/viewstack.h"
#include "ui/appbutton.h"
#include "ui/clampedlabel.h"
#include "ui/emptystate.h"
#include "ui/theme.h"

#include <QHeaderView>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QTableView>
#include <QTest>

namespace {

// The placeholder for a value that isn't known: tiles before their reply, a room without a guest
// or last activity, and the summary of a history that failed to load.
const QString dash = QStringLiteral("—");

// The page shown in a window of the given width, as the shell shows it.
struct ShownPage
{
    // The page works on the rig's context, so the rig must outlive it; the tests declare the rig
    // first, which destroys it last. Resizing before showing gives the first layout the wanted
    // width.
    explicit ShownPage(InsightsRig &rig, int width = 1280)
        : page(rig.context)
    {
        page.resize(width, 820);
        page.show();
    }

    InsightsOverviewView &overview() { return *page.overview(); }
    // Selection has no flag of its own here: the chip drawn in the primary variant is the selected
    // one, so these helpers also catch two chips lit at once.
    bool selected(const QString &preset) { return overview().chips()->presetButton(preset)->variant() == AppButtonVariant::primary; }
    bool customSelected() { return overview().chips()->customButton()->variant() == AppButtonVariant::primary; }

    InsightsPage page;
};

// Waits for the server's total since the rig began, not for new requests: a first load settles at
// 6 and a second at 12. The comparison is exact, so going past the number fails too. A failed wait
// returns from this helper only; the calling test carries on but is marked as failed.
void settle(InsightsRig &rig, int requests)
{
    QTRY_COMPARE(rig.rig.server.requests().size(), requests);
    // The server may have recorded a request before the page has handled its reply, so the event
    // loop turns once more for what is already queued.
    QTest::qWait(0);
    QCoreApplication::processEvents();
}

// Whether the widget, drawn offscreen, shows a pixel of colour.
bool drawsColour(QWidget *widget, const QColor &colour)
{
    // The match is exact on red, green and blue, with alpha ignored. Blended edge pixels don't
    // count, so the colour must fill at least one whole pixel.
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).rgb() == colour.rgb())
                return true;
    return false;
}

} // namespace

namespace {

// The width that chips take side by side, as the room table draws them.
int chipSpan(const QStringList &chips)
{
    // This must be the font that placeRoomChips is given below, or the widths built here would
    // miss the exact limits they are meant to test.
    const QFontMetrics metrics(appFont(11, 600));
    int span = 0;
    for (const QString &chip : chips)
        span += metrics.horizontalAdvance(chip) + 16 + 6;
    // Each chip adds its text width, 16 around the text and a gap of 6, and the gap after the last
    // chip comes off again. Texts of 40 and 20 give 62 + 42 - 6 = 98. The list must not be empty,
    // or the result is -6.
    return span - 6;
}

} // namespace

// Qt Test runs each private slot as a test of its own. The class has no fields, so nothing carries
// over from one test to the next; a slot ending in _data supplies the rows for the slot it is
// named after.
class TestInsightsPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstEntryShowsTheWeekWithDashesUntilTheOverviewAnswers()
    {
        InsightsRig rig;
        // The held reply stays on the server until it is released, which keeps the page in its
        // loading state for as long as the checks below need.
        rig.rig.server.route("GET", "/api/analytics/overview", ScriptedReply::json(200, InsightsRig::overview()).held());
        ShownPage shown(rig);
        QVERIFY(shown.selected("week"));
        QVERIFY(!shown.selected("today"));
        QVERIFY(!shown.customSelected());
        QCOMPARE(shown.overview().chips()->customButton()->text(), QStringLiteral("Custom"));
        QCOMPARE(shown.overview().trendsCard()->subtitleLabel()->text(), QStringLiteral("By day, last 7 days"));
        QCOMPARE(shown.overview().tiles()->values(), (QStringList{dash, dash, dash, dash}));

        // The request has to reach the server before the release, or there would be no held reply
        // to let go.
        QTRY_COMPARE(rig.rig.server.heldCount(), 1);
        rig.rig.server.releaseHeld();
        QTRY_COMPARE(shown.overview().tiles()->values(),
                     (QStringList{"84", formatMoney(32390), "44", "4 min / 2 h 5 min"}));
    }

    void aFailedOverviewShowsZeros()
    {
        InsightsRig rig;
        rig.answer("overview", QJsonObject{{"message", "Server error"}}, 500);
        rig.rig.server.route("GET", "/api/analytics/overview", ScriptedReply::json(404, QJsonObject{{"message", "Gone"}}));
        ShownPage shown(rig);
        // Failure looks different from loading: the counts and the money fall to zero, and only
        // the last tile, which shows durations, keeps its dash.
        QTRY_COMPARE(shown.overview().tiles()->values(), (QStringList{"0", formatMoney(0), "0", dash}));
    }

    void pickingACustomSpanSelectsItAlone()
    {
        InsightsRig rig;
        ShownPage shown(rig);
        // The picker's answer is set before the click because the checks that follow don't wait:
        // the span must be applied by the time click() returns.
        rig.picker.next = DateRange{QDate(2026, 3, 3), QDate(2026, 3, 9)};
        shown.overview().chips()->customButton()->click();

        QCOMPARE(rig.picker.askedLastDate, QDate(2026, 3, 12));
        // No custom span has been chosen yet, so the picker gets no initial span, although a week
        // is already showing.
        QCOMPARE(rig.picker.askedInitial, std::optional<DateRange>());
        QCOMPARE(shown.overview().chips()->customButton()->text(), QStringLiteral("3 Mar – 9 Mar"));
        QVERIFY(shown.customSelected());
        QVERIFY(!shown.selected("week"));
        const InsightsRange range = rig.context.read(insightsRangeProvider).value();
        // The preset stays "week" under a custom span, which is why the trends subtitle keeps its
        // wording. The preset alone therefore can't tell which chip is selected.
        QCOMPARE(range.preset, QStringLiteral("week"));
        // The range ends on the last second of the final day, so activity on 9 March itself is
        // included.
        QCOMPARE(*range.to, QDateTime(QDate(2026, 3, 9), QTime(23, 59, 59)));
        QCOMPARE(shown.overview().trendsCard()->subtitleLabel()->text(), QStringLiteral("By day, last 7 days"));

        // Opening it again starts from the span shown.
        rig.picker.next.reset();
        // With no answer prepared the picker returns nothing, as if cancelled, so this click
        // reveals the initial span it was given while the range stays as it was.
        shown.overview().chips()->customButton()->click();
        QCOMPARE(rig.picker.askedInitial, std::optional<DateRange>(DateRange{QDate(2026, 3, 3), QDate(2026, 3, 9)}));
        QCOMPARE(rig.context.read(insightsRangeProvider).value(), range);
    }

    void todayAfterACustomSpanDropsItAndGoesHourly()
    {
        InsightsRig rig;
        ShownPage shown(rig);
        rig.picker.next = DateRange{QDate(2026, 3, 3), QDate(2026, 3, 9)};
        shown.overview().chips()->customButton()->click();
        shown.overview().chips()->presetButton("today")->click();

        // Comparing with a fresh preset range shows that the dates of the custom span are gone,
        // not merely hidden behind the new preset.
        QCOMPARE(rig.context.read(insightsRangeProvider).value(), InsightsRange::ofPreset("today"));
        QVERIFY(shown.selected("today"));
        QVERIFY(!shown.customSelected());
        QCOMPARE(shown.overview().chips()->customButton()->text(), QStringLiteral("Custom"));
        QCOMPARE(shown.overview().trendsCard()->subtitleLabel()->text(), QStringLiteral("By hour, today"));
    }

    void cancellingThePickerChangesNothing()
    {
        InsightsRig rig;
        ShownPage shown(rig);
        // The picker was given no span to return, so this click stands for a cancel. The opened
        // count proves that it was really asked; otherwise an idle button would pass as well.
        shown.overview().chips()->customButton()->click();
        QCOMPARE(rig.picker.opened, 1);
        QCOMPARE(rig.context.read(insightsRangeProvider).value(), InsightsRange());
        QVERIFY(shown.selected("week"));
    }

    void returningToARangeShowsItWithoutARequest()
    {
        InsightsRig rig;
        ShownPage shown(rig);
        // The first load must be complete before the switch, so that the week's data is there to
        // come back to. Each range costs six requests: 6 for the week, 12 once the month has
        // loaded.
        settle(rig, 6);
        shown.overview().chips()->presetButton("month")->click();
        settle(rig, 12);
        shown.overview().chips()->presetButton("week")->click();
        // There is no waiting here on purpose: the week's chart must be back as soon as the click
        // returns, without passing through a loading view.
        QCOMPARE(shown.overview().trendsCard()->view(), ChartBodyView::chart);
        // A needless request would go out a little later, so the test gives it 20 ms to arrive
        // before it counts.
        QTest::qWait(20);
        QCOMPARE(rig.rig.server.requests().size(), 12);
    }

    void aFailedChartOffersRetry()
    {
        InsightsRig rig;
        // The first request for trends gets the failure and later ones get the data. Trends also
        // feeds the busiest hours card, so this test relies on the trends card asking first.
        rig.rig.server.routeSequence("GET", "/api/analytics/trends",
                                     {ScriptedReply::json(404, QJsonObject{{"message", "No trends here."}}),
                                      ScriptedReply::json(200, InsightsRig::days())});
        ShownPage shown(rig);
        ChartCard *trends = shown.overview().trendsCard();
        QTRY_COMPARE(trends->view(), ChartBodyView::error);
        QVERIFY(!trends->errorLabel()->text().isEmpty());
        QCOMPARE(trends->retryButton()->text(), QStringLiteral("Retry"));

        trends->retryButton()->click();
        QTRY_COMPARE(trends->view(), ChartBodyView::chart);
        // Two reads come from the first load, one for each card fed by trends, and the third from
        // the retry.
        QVERIFY(rig.gets("trends") >= 3);
    }

    void zeroBucketsShowTheEmptyText()
    {
        InsightsRig rig;
        // The list holds a bucket, but both its counts are zero. The cards must judge emptiness by
        // the counts and not by the length of the list.
        rig.answer("trends", QJsonArray{QJsonObject{{"label", "3 Mar"}, {"orders", 0}, {"requests", 0}}});
        ShownPage shown(rig);
        QTRY_COMPARE(shown.overview().trendsCard()->view(), ChartBodyView::empty);
        QTRY_COMPARE(shown.overview().busiestHoursCard()->view(), ChartBodyView::empty);
        // The legend is not part of the body that changes between chart, empty and error, so it
        // stays when there is nothing to draw.
        QVERIFY(shown.overview().trendsCard()->findChild<ChartLegend *>()->isVisible());
    }

    void trendsChartHoldsTheSmoothedSeries()
    {
        InsightsRig rig;
        ShownPage shown(rig);
        QTRY_COMPARE(shown.overview().trendsCard()->view(), ChartBodyView::chart);
        TrendsChartView *chart = shown.overview().trendsChart();
        const QList<QPointF> orders = chart->curve(TrendSeries::orders);
        const int samples = curveSamplesFor(7);
        // Seven buckets leave six gaps, each cut into the same number of samples, and the closing
        // point adds one. The point at index samples is therefore bucket 1, where smoothing must
        // still pass through the real value.
        QCOMPARE(orders.size(), 6 * samples + 1);
        QCOMPARE(orders.first(), QPointF(0, 4));
        QCOMPARE(orders.at(samples), QPointF(1, 9));
        QCOMPARE(chart->tooltipAt(TrendSeries::requests, QPointF(0.8, 3)), QStringLiteral("4 Mar\nService requests: 5"));
        // The last of the seven buckets sits at x = 6, so 7.2 is beyond the data and gives no
        // tooltip.
        QCOMPARE(chart->tooltipAt(TrendSeries::orders, QPointF(7.2, 3)), QString());
        // Qt Charts lays the plot out and runs its own animation on the event loop.
        QTRY_VERIFY(drawsColour(chart, QColor(0x5B, 0x54, 0xBB)));
        QTRY_VERIFY(drawsColour(chart, QColor(0x1B, 0xAF, 0x7A)));
    }

    void longRangesDrawWithoutAnimation()
    {
        TrendsChartView chart;
        QList<TrendBucket> many;
        for (int i = 0; i < 1000; ++i)
            many.append({QStringLiteral("d%1").arg(i), i % 7, i % 3});
        chart.setBuckets(many);
        QVERIFY(!chart.isAnimated());
        // One point per bucket means that no smoothing points are added to a long range. The
        // shorter list set next turns animation back on, so the choice is made afresh for each set
        // of buckets.
        QCOMPARE(chart.curve(TrendSeries::orders).size(), 1000);
        chart.setBuckets(many.mid(0, 30));
        QVERIFY(chart.isAnimated());
    }

    void busiestHoursBarsAndTooltips()
    {
        BusiestHoursChart chart;
        // The bar rectangles follow from the widget's size, so a size is needed even though the
        // chart is never shown.
        chart.resize(500, 240);
        chart.setBuckets({{"00:00", 0, 3}, {"01:00", 6, 1}, {"02:00", 2, 0}});
        const QRectF tallest = chart.barRect(1, TrendSeries::orders);
        const QRectF third = chart.barRect(2, TrendSeries::orders);
        QCOMPARE(tallest.width(), double(BusiestHoursChart::barWidth));
        // Heights grow in proportion from zero: 6 orders against 2 makes three times the height.
        // The small tolerance allows for floating-point rounding.
        QVERIFY(qAbs(tallest.height() - 3 * third.height()) < 1e-6);
        QVERIFY(tallest.bottom() == third.bottom());
        // maxY is 1.2 × 6, so the tallest bar fills five sixths of the plot.
        QVERIFY(qAbs(tallest.height() / (tallest.bottom() - 8) - 1 / 1.2) < 1e-6);
        // Within a bucket the requests bar stands to the right of the orders bar, with exactly the
        // fixed gap between them.
        QCOMPARE(chart.barRect(1, TrendSeries::requests).left() - tallest.right(), double(BusiestHoursChart::barGap));

        const auto hit = chart.barAt(tallest.center());
        QVERIFY(hit);
        QCOMPARE(hit->bucket, qsizetype(1));
        QCOMPARE(hit->series, TrendSeries::orders);
        QVERIFY(!chart.barAt(QPointF(1, 1)));
        QVERIFY(drawsColour(&chart, QColor(0x1B, 0xAF, 0x7A)));
    }

    void busiestHoursCopesWithManyBuckets()
    {
        BusiestHoursChart chart;
        // 2000 buckets in 400 pixels leave 0.2 of a pixel for each pair of bars, so the bars must
        // shrink below their usual width without reaching zero.
        chart.resize(400, 240);
        QList<TrendBucket> many;
        for (int i = 0; i < 2000; ++i)
            many.append({QString::number(i), 1 + i % 5, i % 4});
        chart.setBuckets(many);
        // The requests bar of the last bucket lies furthest to the right, so if it fits inside the
        // widget, the others do too.
        const QRectF bar = chart.barRect(1999, TrendSeries::requests);
        QVERIFY(bar.right() <= chart.width() + 1e-6);
        QVERIFY(bar.width() > 0);
        QVERIFY(!chart.grab().isNull());
    }

    void serviceMixBars()
    {
        InsightsRig rig;
        rig.answer("top", InsightsRig::topServices());
        ShownPage shown(rig);
        QTRY_COMPARE(shown.overview().serviceMixCard()->view(), ChartBodyView::chart);
        ServiceMixChart *mix = shown.overview().serviceMixChart();
        // Widths are measured against the first row. The second row has a width of zero but still
        // holds its index, so the rows after it don't move up.
        const double full = mix->barRect(0).width();
        QVERIFY(full > 0);
        QCOMPARE(mix->barRect(1).width(), 0.0);
        QCOMPARE(mix->barRect(2).width(), full / 2);
        QCOMPARE(mix->barRect(3).width(), full / 4);
        QVERIFY(drawsColour(mix, QColor(0xED, 0xA1, 0x00)));

        // A service without a category keeps its row, with nothing between the separators.
        QTRY_COMPARE(shown.overview().topServicesCard()->shownRows(),
                     (QStringList{"1. Extra towels · Housekeeping · 12", "2. Umbrella ·  · 2"}));
    }

    void noRequestsLeaveTheMixEmpty()
    {
        InsightsRig rig;
        // The category is present but its count is zero, so the mix counts as empty even though
        // the reply has an entry for it.
        rig.answer("top", QJsonObject{{"top", QJsonArray{}}, {"categoryMix", QJsonObject{{"housekeeping", 0}}}});
        ShownPage shown(rig);
        QTRY_COMPARE(shown.overview().serviceMixCard()->view(), ChartBodyView::empty);
        QTRY_VERIFY(shown.overview().topServicesCard()->isEmptyShown());
    }

    void topItemsWithoutRevenueShowZeroMoney()
    {
        InsightsRig rig;
        ShownPage shown(rig);
        // This is checked before the event loop can deliver a reply, so the list must start in its
        // loading state.
        QVERIFY(shown.overview().topItemsCard()->isLoadingShown());
        QTRY_COMPARE(shown.overview().topItemsCard()->shownRows(),
                     (QStringList{"1. Masala Dosa · " + formatMoney(7560) + " · 42",
                                  "2. Filter Coffee · " + formatMoney(0) + " · 30"}));
    }

    void aFailedTopListShowsItsEmptyText()
    {
        InsightsRig rig;
        rig.answer("top", QJsonObject{{"message", "Nope"}}, 404);
        ShownPage shown(rig);
        // A top list falls back to its empty text when the request fails, unlike the charts and
        // the room table, which turn to an error with a retry.
        QTRY_VERIFY(shown.overview().topItemsCard()->isEmptyShown());
        QTRY_VERIFY(shown.overview().topServicesCard()->isEmptyShown());
    }

    void tileLabelsAreWholeAt1280()
    {
        // 1280 wide, the page's content is 960 (the 256 sidebar and the page's margins aside).
        InsightsTiles tiles;
        tiles.resize(960, 300);
        tiles.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tiles));
        for (ClampedLabel *label : tiles.findChildren<ClampedLabel *>()) {
            // Two ways of losing text are checked: a line shortened with an ellipsis at the
            // laid-out width, and a label too low for all its lines.
            const QStringList lines = label->linesFor(label->width());
            QVERIFY2(!lines.join(QString()).endsWith(QStringLiteral("…")), qPrintable(label->text()));
            QVERIFY(label->height() >= label->heightForWidth(label->width()));
        }
    }

    void aViewThatGoesKeepsTheFocusWhereItWas()
    {
        // A chart's "Retry" hides itself; the focus must not move on to a control further down
        // the page, which would scroll the page there.
        QScrollArea area;
        auto *content = new QWidget;
        auto *layout = new QVBoxLayout(content);
        auto *stack = new ViewStack;
        auto *retry = new QPushButton(QStringLiteral("Retry"));
        stack->addView(retry);
        stack->addView(new QLabel(QStringLiteral("Loading")));
        layout->addWidget(stack);
        // The space pushes the next button far below the 300 pixel high window, so any move of the
        // focus to it would show in the scroll bar.
        layout->addSpacing(2000);
        auto *below = new QPushButton(QStringLiteral("Next"));
        layout->addWidget(below);
        area.setWidget(content);
        area.setWidgetResizable(true);
        area.resize(400, 300);
        area.show();
        // A widget reports focus only while its window is active, so the window must be active
        // before the focus is set and checked.
        QApplication::setActiveWindow(&area);
        QVERIFY(QTest::qWaitForWindowActive(&area));
        retry->setFocus();
        QVERIFY(retry->hasFocus());

        // Switching the view hides the focused button. Qt would then normally pass the focus along
        // the tab order, and the next stop there is the button at the bottom.
        stack->setCurrent(stack->findChild<QLabel *>());
        QCOMPARE(area.verticalScrollBar()->value(), 0);
        QVERIFY(!below->hasFocus());
    }

    void roomCellsKeepInsideTheirColumns()
    {
        RoomActivityTable table;
        // A long room label and chips for four categories put both columns under strain at the
        // same time.
        const RoomActivityRow row = RoomActivityRow::fromJson(QJsonObject{
            {"roomLabel", "1203 Executive Suite"},
            {"guestName", "Priya Sharma"},
            {"totalRequests", 27},
            {"requestsByCategory",
             QJsonObject{{"housekeeping", 12}, {"maintenance", 3}, {"frontdesk", 7}, {"concierge", 5}}},
            {"lastActivityAt", "2026-03-12T10:20:00"}});
        table.setRows({row});
        table.resize(1400, 400);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QHeaderView *header = table.table()->horizontalHeader();

        // The whole room label fits its column.
        const QModelIndex room = table.model()->index(0, RoomActivityModel::room);
        // The text is measured in the font that the model hands out for this cell, so the check
        // follows the font if it changes.
        const int label = QFontMetrics(room.data(Qt::FontRole).value<QFont>()).horizontalAdvance(room.data().toString());
        QVERIFY2(header->sectionSize(RoomActivityModel::room) >= label + 24, "the room label is cut");

        // Nothing of the chips is drawn at the start of "Last activity", before its text.
        const QImage image = table.table()->viewport()->grab().toImage();
        const int left = header->sectionViewportPosition(RoomActivityModel::lastActivity);
        // A strip 10 pixels wide where the column begins, kept 8 pixels away from the top and
        // bottom of the row. Its first pixel serves as the background, and any pixel that differs
        // from it is stray drawing.
        const QRect band(left, table.table()->rowViewportPosition(0) + 8, 10, RoomActivityDelegate::rowHeight - 16);
        const QRgb background = image.pixel(band.topLeft());
        for (int y = band.top(); y <= band.bottom(); ++y) {
            for (int x = band.left(); x <= band.right(); ++x)
                QVERIFY2(image.pixel(x, y) == background, "a chip is drawn over the next column");
        }
    }

    void roomChipsGiveWayToACount_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("shown");
        const QStringList chips{"Housekeeping · 12", "Maintenance · 3", "Front Desk · 7", "Concierge · 5"};
        QTest::newRow("room for all") << 2000 << chips;
        // The width is exactly that of two chips and the count, with no pixel to spare. Two of the
        // four chips are left out, hence "+2", and the count's own width must be part of the
        // reckoning.
        QTest::newRow("room for two and the count") << chipSpan(chips.mid(0, 2) << "+2")
                                                    << (chips.mid(0, 2) << "+2");
        // When no chip fits beside the count, the count stands alone and covers all four.
        QTest::newRow("room for the count alone") << chipSpan({"+4"}) << QStringList{"+4"};
    }
    void roomChipsGiveWayToACount()
    {
        QFETCH(int, width);
        QFETCH(QStringList, shown);
        const QStringList chips{"Housekeeping · 12", "Maintenance · 3", "Front Desk · 7", "Concierge · 5"};
        const QList<PlacedChip> placed = placeRoomChips(chips, QFontMetrics(appFont(11, 600)), width);
        QStringList texts;
        for (const PlacedChip &chip : placed)
            texts.append(chip.text);
        QCOMPARE(texts, shown);
        // The right edge of the last chip must stay within the width. The comparison above has
        // already ended the test if nothing was placed, so last() has an element.
        QVERIFY(placed.last().x + placed.last().width <= width);
    }

    void roomTableCellsAndOrder()
    {
        InsightsRig rig;
        ShownPage shown(rig);
        RoomActivityTable *table = shown.overview().roomTable();
        QVERIFY(table->isLoadingShown());
        QTRY_COMPARE(table->model()->rowCount(), 2);
        const RoomActivityModel *model = table->model();
        auto cell = [model](int row, int column, int role = Qt::DisplayRole) { return model->index(row, column).data(role); };
        QCOMPARE(cell(0, RoomActivityModel::room).toString(), QStringLiteral("Room 101"));
        QCOMPARE(cell(1, RoomActivityModel::room).toString(), QStringLiteral("Room 204"));
        QCOMPARE(cell(0, RoomActivityModel::guest).toString(), QStringLiteral("Priya Sharma"));
        QCOMPARE(cell(1, RoomActivityModel::guest).toString(), dash);
        QCOMPARE(cell(0, RoomActivityModel::foodSpend).toString(), formatMoney(945));
        QCOMPARE(cell(0, RoomActivityModel::requests).toString(), QStringLiteral("7"));
        // The categories come through a role of their own as a list of texts, ready for the
        // delegate to draw as separate chips.
        QCOMPARE(cell(0, RoomActivityModel::byCategory, RoomActivityModel::chipsRole).toStringList(),
                 QStringList{"Housekeeping · 2"});
        QCOMPARE(cell(1, RoomActivityModel::byCategory, RoomActivityModel::chipsRole).toStringList(),
                 (QStringList{"Housekeeping · 2", "Maintenance · 1"}));
        QCOMPARE(cell(0, RoomActivityModel::lastActivity).toString(), QStringLiteral("12 Mar, 10:20 AM"));
        QCOMPARE(cell(1, RoomActivityModel::lastActivity).toString(), dash);
        QCOMPARE(model->headerData(6, Qt::Horizontal).toString(), QStringLiteral("LAST ACTIVITY"));
    }

    void noRoomsAndAFailedTable()
    {
        InsightsRig rig;
        rig.answer("by-room", QJsonArray{});
        ShownPage shown(rig);
        QTRY_VERIFY(shown.overview().roomTable()->isEmptyShown());

        // The second rig has its own server and context, so the failure can't reach the page that
        // is still open above.
        InsightsRig failing;
        failing.answer("by-room", QJsonObject{{"message", "Nope"}}, 404);
        ShownPage failed(failing);
        QTRY_VERIFY(failed.overview().roomTable()->isErrorShown());
        // The good reply is put in place before the click, so that the retry meets it.
        failing.answer("by-room", InsightsRig::rooms());
        failed.overview().roomTable()->errorState()->retryButton()->click();
        QTRY_COMPARE(failed.overview().roomTable()->model()->rowCount(), 2);
    }

    void aTappedRoomShowsItsHistoryUntilBack()
    {
        InsightsRig rig;
        ShownPage shown(rig);
        QTableView *table = shown.overview().roomTable()->table();
        QTRY_COMPARE(table->model()->rowCount(), 2);
        // The click below needs a real position on the screen layout, so rows in the model are not
        // enough: the table itself must be visible.
        QTRY_VERIFY(table->isVisible());
        // An item view takes its mouse events on the viewport, and visualRect gives its position
        // in the viewport's coordinates.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(0, 3)).center());

        QVERIFY(shown.page.detail());
        RoomActivityDetailView *detail = shown.page.detail();
        QTRY_COMPARE(detail->shownEntries(), (QStringList{"request:r1", "order:o1"}));
        QCOMPARE(detail->summaryLabel()->text(), "1 orders · " + formatMoney(540) + " spend · 1 service requests");
        const QList<RecordedRequest> asked = rig.rig.server.requestsTo("GET", "/api/analytics/room/101");
        QCOMPARE(asked.size(), 1);
        // The stay goes along with the room number, so the history asked for belongs to this stay.
        QCOMPARE(asked.at(0).query.queryItemValue("stayId"), QStringLiteral("s1"));

        detail->backButton()->click();
        QVERIFY(!shown.page.detail());
        // The selected room in the context decides whether the history is open. Going back must
        // clear it, not just swap the views.
        QCOMPARE(rig.context.read(selectedRoomProvider).value(), SelectedRoom());
    }

    void theWindowsBackActionLeavesTheHistory()
    {
        InsightsRig rig;
        ShownPage shown(rig);
        // Setting the selected room opens the history directly, the same state that a click on a
        // row leads to.
        rig.context.read(selectedRoomProvider).set(RoomActivityRow::fromJson(InsightsRig::rooms().at(0).toObject()));
        QVERIFY(shown.page.detail());
        shown.page.activateWindow();
        // Keyboard shortcuts fire only in the active window, so Alt+Left would do nothing before
        // this.
        QVERIFY(QTest::qWaitForWindowActive(&shown.page));
        shown.page.detail()->backButton()->setFocus();
        QTest::keyClick(shown.page.detail()->backButton(), Qt::Key_Left, Qt::AltModifier);
        QVERIFY(!shown.page.detail());
    }

    void aFailedHistoryShowsDashAndStillGoesBack()
    {
        InsightsRig rig;
        rig.rig.server.route("GET", "/api/analytics/room/101", ScriptedReply::json(404, QJsonObject{{"message", "No room"}}));
        ShownPage shown(rig);
        rig.context.read(selectedRoomProvider).set(RoomActivityRow::fromJson(InsightsRig::rooms().at(0).toObject()));
        RoomActivityDetailView *detail = shown.page.detail();
        QVERIFY(detail->isLoadingShown());
        QTRY_VERIFY(detail->isErrorShown());
        // The totals are unknown after a failure, so the summary shows a dash; zeros are kept for
        // a stay that loaded and turned out empty.
        QCOMPARE(detail->summaryLabel()->text(), dash);
        detail->backButton()->click();
        QVERIFY(!shown.page.detail());
    }

    void anEmptyStayShowsZeroTotals()
    {
        InsightsRig rig;
        // The reply succeeds but has no fields at all, so missing lists and totals must be read as
        // none and zero.
        rig.rig.server.route("GET", "/api/analytics/room/101", ScriptedReply::json(200, QJsonObject{}));
        ShownPage shown(rig);
        rig.context.read(selectedRoomProvider).set(RoomActivityRow::fromJson(InsightsRig::rooms().at(0).toObject()));
        RoomActivityDetailView *detail = shown.page.detail();
        QTRY_COMPARE(detail->summaryLabel()->text(), "0 orders · " + formatMoney(0) + " spend · 0 service requests");
        QVERIFY(detail->shownEntries().isEmpty());
        // The message is looked for among all the labels of the view, and one match is enough.
        bool saysSo = false;
        for (QLabel *label : detail->findChildren<QLabel *>())
            saysSo |= label->text() == QStringLiteral("No activity recorded for this room yet.");
        QVERIFY(saysSo);
    }

    void historyEntriesShowBadgesAndNotes()
    {
        InsightsRig rig;
        ShownPage shown(rig);
        rig.context.read(selectedRoomProvider).set(RoomActivityRow::fromJson(InsightsRig::rooms().at(0).toObject()));
        RoomActivityDetailView *detail = shown.page.detail();
        QTRY_COMPARE(detail->shownEntries().size(), 2);
        auto *order = detail->findChild<RoomOrderEntry *>();
        auto *request = detail->findChild<RoomRequestEntry *>();
        // The badge belongs to the single entry and not to the list: the order carries one and the
        // request beside it doesn't.
        QVERIFY(order->findChild<AiSourceBadge *>());
        QVERIFY(!request->findChild<AiSourceBadge *>());
        QStringList orderTexts;
        for (QLabel *label : order->findChildren<QLabel *>())
            orderTexts.append(label->text());
        QVERIFY(orderTexts.contains("2 × Masala Dosa — " + formatMoney(360)));
        // No label may begin with the note prefix here, so a missing note must leave out the whole
        // line and not show a bare prefix.
        for (QLabel *label : request->findChildren<QLabel *>())
            QVERIFY(!label->text().startsWith(QStringLiteral("Note: ")));
    }

    void refreshReadsTheRangeAgainAndKeepsWhatItShows()
    {
        InsightsRig rig;
        ShownPage shown(rig);
        settle(rig, 6);
        QTRY_COMPARE(shown.overview().trendsCard()->view(), ChartBodyView::chart);
        // From here on trends fails, so a chart that survives the refresh can only be showing the
        // data it already had.
        rig.answer("trends", QJsonObject{{"message", "Down"}}, 404);
        shown.overview().refresh();
        // The first check catches a switch to the loading view when the refresh begins; the one at
        // the end catches a switch to the error view after the failed replies.
        QCOMPARE(shown.overview().trendsCard()->view(), ChartBodyView::chart);
        settle(rig, 12);
        QTRY_VERIFY(rig.gets("trends") >= 4);
        QCOMPARE(shown.overview().trendsCard()->view(), ChartBodyView::chart);
    }

    void narrowPanesStack()
    {
        InsightsRig rig;
        // Both pages run on the same rig and differ only in width, so the layout must come from
        // each page's own size.
        ShownPage wide(rig, 1440);
        ShownPage narrow(rig, 700);
        // Equal tops mean that the cards stand side by side; in the narrow page the first lies
        // above the second. The layout settles on the event loop, hence the waiting.
        QTRY_VERIFY(wide.overview().busiestHoursCard()->y() == wide.overview().serviceMixCard()->y());
        QTRY_VERIFY(narrow.overview().busiestHoursCard()->y() < narrow.overview().serviceMixCard()->y());
    }
};

// This supplies main() with an application object for the widgets. The moc file is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestInsightsPage)
#include "tst_insightspage.moc"

/*
 * Drives the shared widgets and the date filter functions as a user or caller would, then reads
 * back texts, geometry and reported values. The theme is applied once before the first test, so
 * the widgets are built under it. Callbacks append to local lists, which show both what was
 * reported and how often. The date filter widget is tested with a scripted picker that answers at
 * once, while the real calendar picker has tests of its own that work its dialog.
 */
#include "core/format.h"
#include "support/faketime.h"
#include "ui/appbutton.h"
#include "ui/appcalendar.h"
#include "ui/badgechip.h"
#include "ui/chipmultiselect.h"
#include "ui/daterangefilter.h"
#include "ui/daterangepicker.h"
#include "ui/daterangepickerdialog.h"
#include "ui/emptystate.h"
#include "ui/fittedlabel.h"
#include "ui/searchbox.h"
#include "ui/sectiontitle.h"
#include "ui/segmentedchoice.h"
#include "ui/selectmenu.h"
#include "ui/skeletonlines.h"
#include "ui/stattile.h"
#include "ui/stattilegrid.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QAction>
#include <QCalendarWidget>
#include <QDialog>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Answers a range pick as the test says; none means the user dismissed the picker.
class ScriptedRangePicker final : public DateRangePicker
{
public:
    std::optional<DateRange> answer;
    int opened = 0;
    QDate lastDate;
    // Together with opened and lastDate this keeps what the latest call asked for, so a test can
    // check the request as well as the reaction to the answer.
    std::optional<DateRange> initial;

    void pick(QWidget *, const QDate &last, const std::optional<DateRange> &initialRange,
              std::function<void(std::optional<DateRange>)> onClosed) override
    {
        ++opened;
        lastDate = last;
        initial = initialRange;
        // Calls back before pick() returns, so a test can check the outcome on its next line
        // without running an event loop. The real picker answers later, when its dialog closes.
        onClosed(answer);
    }
};

// Picks a row by its position in the menu. The menu has to be opened first, because its actions
// are looked up in the popup that menu() returns.
void choose(SelectMenu *menu, int index)
{
    menu->openMenu();
    QVERIFY(menu->menu());
    // trigger() activates the action without a click on the popup, so the popup is closed by hand
    // afterwards.
    menu->menu()->actions().at(index)->trigger();
    menu->menu()->close();
}

} // namespace

class TestStateComponents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once, before the first test.
    void initTestCase() { applyAppTheme(*qApp); }

    void badgeCounts_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "0";
        // 99 is the last count written out; from 100 on the text no longer changes.
        QTest::newRow("99") << qint64(99) << "99";
        QTest::newRow("100") << qint64(100) << "99+";
        QTest::newRow("large") << qint64(12345) << "99+";
    }
    void badgeCounts()
    {
        QFETCH(qint64, count);
        QFETCH(QString, text);
        QCOMPARE(badgeCountText(count), text);
    }

    void presetDays_data()
    {
        QTest::addColumn<DateFilter>("filter");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        const QDate today(2026, 3, 30);
        QTest::newRow("today") << DateFilter::today << today << today;
        QTest::newRow("yesterday") << DateFilter::yesterday << QDate(2026, 3, 29) << QDate(2026, 3, 29);
        // The week includes today, so it starts six days back: 30 - 6 = 24 March.
        QTest::newRow("last 7 days") << DateFilter::week << QDate(2026, 3, 24) << today;
    }
    void presetDays()
    {
        QFETCH(DateFilter, filter);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        const auto days = dateFilterDays(filter, QDate(2026, 3, 30));
        QVERIFY(days);
        QCOMPARE(days->start, first);
        QCOMPARE(days->end, last);
        // These two presets have no days of their own: one sets no bounds and the other needs a
        // range from the user. Callers must therefore expect an empty result.
        QVERIFY(!dateFilterDays(DateFilter::all, QDate(2026, 3, 30)));
        QVERIFY(!dateFilterDays(DateFilter::custom, QDate(2026, 3, 30)));
        QCOMPARE(dateFilterLabel(DateFilter::week), "Last 7 days");
    }

    // Clocks went forward in London on 29 March 2026: counting 7 x 24 hours back from just
    // after midnight would lose the first morning of the week, counting days does not.
    void weekAcrossDaylightSavingChange()
    {
        const QTimeZone london("Europe/London");
        if (!london.isValid())
            QSKIP("no time zone data");
        const QDate today(2026, 3, 30);
        const QDateTime earlyFirstDay(QDate(2026, 3, 24), QTime(0, 30), london);
        // One minute before the first day of the week begins, so it must fall outside.
        const QDateTime lateDayBefore(QDate(2026, 3, 23), QTime(23, 59), london);
        const QDateTime lateToday(today, QTime(23, 59), london);
        QVERIFY(matchesDateFilter(DateFilter::week, earlyFirstDay, today, std::nullopt, london));
        QVERIFY(!matchesDateFilter(DateFilter::week, lateDayBefore, today, std::nullopt, london));
        QVERIFY(matchesDateFilter(DateFilter::week, lateToday, today, std::nullopt, london));
        // A moment given in UTC is judged by the local calendar day.
        QVERIFY(matchesDateFilter(DateFilter::today, QDateTime(today, QTime(23, 30), QTimeZone::utc()),
                                  today.addDays(1), std::nullopt, london));

        const auto [start, end] = dateRangeSpan(*dateFilterDays(DateFilter::week, today), london);
        // Half an hour before 00:30 is midnight, the start of 24 March in London.
        QCOMPARE(start, earlyFirstDay.addSecs(-30 * 60));
        // The span ends at the midnight after the last day, here the start of 31 March. That is
        // seven calendar days less the skipped hour: 604800 - 3600 = 601200 seconds.
        QCOMPARE(start.secsTo(end), 7 * 24 * 3600 - 3600);
        // The day of the change on its own lasts 23 hours, so adding 24 hours to its start would
        // overshoot into the next day.
        const auto [dayStart, dayEnd] = dateRangeSpan({QDate(2026, 3, 29), QDate(2026, 3, 29)}, london);
        QCOMPARE(dayStart.secsTo(dayEnd), 23 * 3600);
    }

    void customRangeIncludesBothEnds()
    {
        const DateRange range{QDate(2026, 3, 3), QDate(2026, 3, 9)};
        // The same zone builds the moments and judges them, so the machine's own setting does not
        // move a moment to another day.
        const QTimeZone zone = QTimeZone::systemTimeZone();
        QVERIFY(matchesDateFilter(DateFilter::custom, QDateTime(QDate(2026, 3, 3), QTime(0, 0), zone), QDate(2026, 3, 20), range, zone));
        // The end day counts up to its last minute, while midnight at the start of the 10th is
        // already outside.
        QVERIFY(matchesDateFilter(DateFilter::custom, QDateTime(QDate(2026, 3, 9), QTime(23, 59), zone), QDate(2026, 3, 20), range, zone));
        QVERIFY(!matchesDateFilter(DateFilter::custom, QDateTime(QDate(2026, 3, 10), QTime(0, 0), zone), QDate(2026, 3, 20), range, zone));
        // The first pickable day is 1 January three calendar years back, whatever the month: 2025
        // - 3 = 2022.
        QCOMPARE(firstPickableDate(QDate(2025, 8, 14)), QDate(2022, 1, 1));
    }

    void statGridColumns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("gap");
        QTest::newRow("1300") << 1300 << 6 << 16;
        QTest::newRow("1000") << 1000 << 3 << 16;
        // Columns and gap change at different widths: 700 already has two columns but keeps the
        // gap of 16, and 600 has the smaller gap as well.
        QTest::newRow("700") << 700 << 2 << 16;
        QTest::newRow("600") << 600 << 2 << 12;
    }
    void statGridColumns()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(int, gap);
        // The arguments are the usual, the narrow and the wide column counts, which the rows above
        // reach at 1000, 700 and 1300.
        StatTileGrid grid(3, 2, 6);
        QCOMPARE(grid.columnsFor(width), columns);
        QCOMPARE(StatTileGrid::gapFor(width), gap);
        // Without a third count there is no wide step, so even 1500 stays at three columns.
        StatTileGrid withoutWide(3, 2);
        QCOMPARE(withoutWide.columnsFor(1500), 3);
    }

    void statGridRows()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        // Without margins the grid gets the full 600 pixels of the window, the width that the
        // column count and the gap of 12 are expected for.
        layout->setContentsMargins(0, 0, 0, 0);
        auto *grid = new StatTileGrid(3, 2, 6);
        QList<StatTile *> tiles;
        // Five tiles in two columns leave the last row half empty, which is the case where a tile
        // could wrongly spread over the whole row.
        for (int i = 0; i < 5; ++i) {
            tiles.append(new StatTile(QStringLiteral("Orders"), QString::number(i), Icons::inbox));
            grid->addTile(tiles.last());
        }
        layout->addWidget(grid);
        // The stretch takes the spare height, so the grid does not have to fill the 900 pixels.
        layout->addStretch();
        window.resize(600, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Rows of 2, 2 and 1, 12 apart; the last tile keeps the width of the others.
        QCOMPARE(tiles[1]->x(), tiles[0]->width() + 12);
        // The third tile opens the second row, one tile height and one gap down.
        QCOMPARE(tiles[2]->y(), tiles[0]->height() + 12);
        QCOMPARE(tiles[4]->width(), tiles[0]->width());
        QCOMPARE(tiles[4]->y(), tiles[2]->y() + tiles[2]->height() + 12);
        // Narrow window: compact tile sizes.
        QCOMPARE(tiles[0]->padding().left(), 12);
        QCOMPARE(tiles[0]->valueLabel()->font().pixelSize(), 24);
    }

    void longValueShrinks()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        // The formatted amount is meant to be too wide for a tile in a window of 220 pixels.
        auto *tile = new StatTile(QStringLiteral("Revenue"), formatMoney(123456789012.5), Icons::inbox);
        layout->addWidget(tile);
        window.resize(220, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A scale below 1 means the value was drawn smaller to fit.
        QVERIFY(tile->valueLabel()->scale() < 1.0);
        // Shrinking must not upset the layout: the label still gets exactly the height it asks
        // for.
        QCOMPARE(tile->valueLabel()->height(), tile->valueLabel()->sizeHint().height());
    }

    void sectionTitleCount()
    {
        SectionTitle withCount(Icons::inbox, QStringLiteral("New orders"), QStringLiteral("0"));
        // isHidden() is used because the title is never shown: isVisible() would be false with or
        // without a count. The text "0" still counts as a count, so its badge stays.
        QVERIFY(!withCount.countBadge()->isHidden());
        QCOMPARE(withCount.countBadge()->label(), "0");
        SectionTitle without(Icons::inbox, QStringLiteral("New orders"));
        QVERIFY(without.countBadge()->isHidden());
    }

    void badgeChipElides()
    {
        BadgeChip chip(QStringLiteral("Awaiting guest confirmation of the modified order"), AppColor::brand);
        // Only the width is forced; 90 pixels are too few for this label.
        chip.resize(90, chip.sizeHint().height());
        QVERIFY(chip.shownLabel().endsWith(QStringLiteral("…")));
        // The minimum has to lie below 90, or a layout could not squeeze the chip far enough for
        // the label to be shortened.
        QVERIFY(chip.minimumSizeHint().width() < 90);
    }

    void aBadgeChipAtItsSizeHintShowsItsWholeLabel_data()
    {
        QTest::addColumn<qreal>("letterSpacing");
        QTest::newRow("plain") << 0.0;
        // Spacing of 1.6 over eight letters adds about 13 pixels, enough to cut the label if the
        // size hint left it out.
        QTest::newRow("letter-spaced capitals") << 1.6;
    }
    void aBadgeChipAtItsSizeHintShowsItsWholeLabel()
    {
        QFETCH(qreal, letterSpacing);
        BadgeChip chip(QStringLiteral("ARCHIVED"), AppColor::brand, true);
        QFont font = appFont(11, 600);
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
        // The font changes after construction, so the size hint read next must be measured with
        // the new font and not with one kept from the constructor.
        chip.setFont(font);
        chip.resize(chip.sizeHint());
        QCOMPARE(chip.shownLabel(), QStringLiteral("ARCHIVED"));
    }

    void skeletonHeights_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("lineHeight");
        QTest::addColumn<int>("height");
        QTest::newRow("none") << 0 << 96 << 0;
        // Gaps of 12 lie between the lines only: 3 x 96 + 2 x 12 = 312, and 6 x 56 + 5 x 12 = 396.
        // With no lines there is no gap either, and the height is 0.
        QTest::newRow("3 x 96") << 3 << 96 << 312;
        QTest::newRow("6 x 56") << 6 << 56 << 396;
    }
    void skeletonHeights()
    {
        QFETCH(int, count);
        QFETCH(int, lineHeight);
        QFETCH(int, height);
        SkeletonLines lines(count, lineHeight);
        QCOMPARE(lines.sizeHint().height(), height);
    }

    void errorStateRetriesOncePerPress()
    {
        int retries = 0;
        ErrorState state(QStringLiteral("No connection."), [&retries] { ++retries; });
        QCOMPARE(state.title(), "Could not load");
        QCOMPARE(state.retryButton()->text(), "Try again");
        QCOMPARE(state.retryButton()->variant(), AppButtonVariant::secondary);
        state.retryButton()->click();
        // click() does nothing on a disabled button, so a count of 2 also shows that the first
        // press leaves the button enabled.
        state.retryButton()->click();
        QCOMPARE(retries, 2);
    }

    void selectMenuReportsChoicesNotDismissals()
    {
        QWidget window;
        // An empty optional is a real choice here, the row for all statuses. It must not be
        // confused with closing the menu without choosing.
        QList<std::optional<QString>> statuses{std::nullopt, QStringLiteral("new"), QStringLiteral("ready")};
        QList<std::optional<QString>> chosen;
        SelectMenu *menu = makeSelectMenu<std::optional<QString>>(
            statuses, QStringLiteral("ready"),
            [](const std::optional<QString> &s) { return s ? *s : QStringLiteral("All statuses"); },
            [&chosen](const std::optional<QString> &s) { chosen.append(s); }, 136, &window);
        QCOMPARE(menu->selectedIndex(), 2);

        choose(menu, 0);
        QCOMPARE(chosen, (QList<std::optional<QString>>{std::nullopt}));
        // Choosing the same row again is reported again, so the receiver has to cope with repeats.
        choose(menu, 0);
        QCOMPARE(chosen.size(), 2);

        // Opened and closed without a choice: the count stays at 2.
        menu->openMenu();
        menu->menu()->close();
        QCOMPARE(chosen.size(), 2);

        // A disabled menu must not open. menu() has to be null afterwards, so neither a new popup
        // nor the one closed above may still be returned.
        menu->setEnabled(false);
        menu->openMenu();
        QVERIFY(!menu->menu());
    }

    // Outlet and category names come from the backend: "Food & Drinks" must not lose its "&".
    void selectMenuShowsAmpersands()
    {
        QWidget window;
        SelectMenu menu({QStringLiteral("Food & Drinks"), QStringLiteral("Tea&Coffee")}, 0, 136, &window);
        menu.openMenu();
        QVERIFY(menu.menu());
        const QList<QAction *> actions = menu.menu()->actions();
        // iconText() is the action's text with the mnemonic markers removed, which is what the
        // user reads. An escaped "&&" comes back as one "&", while a single "&" would be gone.
        QCOMPARE(actions.at(0)->iconText(), QStringLiteral("Food & Drinks"));
        QCOMPARE(actions.at(1)->iconText(), QStringLiteral("Tea&Coffee"));
        menu.menu()->close();
    }

    void dateFilterCustomRange()
    {
        QWidget window;
        // The fixed clock makes 20 March today, and the picker must receive that day as the last
        // one allowed.
        FakeClock clock(QDateTime(QDate(2026, 3, 20), QTime(10, 0)));
        ScriptedRangePicker picker;
        auto *filter = new DateRangeFilter(picker, clock, &window);
        QList<std::pair<DateFilter, std::optional<DateRange>>> changes;
        filter->setOnChanged([&](DateFilter preset, std::optional<DateRange> range) {
            changes.append({preset, range});
            // Sets the reported value back, as the owner of the filter would, so the checks
            // further down see the filter holding it.
            filter->setValue(preset, range);
        });
        filter->setValue(DateFilter::today, std::nullopt);
        // The range button belongs to the custom filter and stays hidden for the presets.
        QVERIFY(filter->rangeButton()->isHidden());

        // Custom, then cancel: nothing changes, the menu still shows "Today".
        choose(filter->presetMenu(), 4);
        // Row 4 of the menu is the custom range. The picker opens, and its empty answer stands for
        // a cancel.
        QCOMPARE(picker.opened, 1);
        QCOMPARE(picker.lastDate, QDate(2026, 3, 20));
        QVERIFY(changes.isEmpty());
        QCOMPARE(filter->presetMenu()->selectedIndex(), 1);

        picker.answer = DateRange{QDate(2026, 3, 3), QDate(2026, 3, 9)};
        // The same row again, now with an answer: one change is reported, carrying the custom
        // filter.
        choose(filter->presetMenu(), 4);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.last().first, DateFilter::custom);
        QVERIFY(!filter->rangeButton()->isHidden());
        QCOMPARE(filter->rangeButton()->text(), QStringLiteral("3 Mar – 9 Mar"));

        // The range button opens the picker with the current range.
        picker.answer.reset();
        // The answer was cleared first, so this press ends as a dismissal. Only the range handed
        // to the picker matters here.
        filter->rangeButton()->click();
        QCOMPARE(picker.initial, (std::optional<DateRange>(DateRange{QDate(2026, 3, 3), QDate(2026, 3, 9)})));

        // Going back to a preset drops the range: the report carries none and the button is hidden
        // again.
        choose(filter->presetMenu(), 1);
        QCOMPARE(changes.last().first, DateFilter::today);
        QVERIFY(!changes.last().second);
        QVERIFY(filter->rangeButton()->isHidden());
    }

    void customWithoutRangeSaysPickDates()
    {
        FakeClock clock;
        ScriptedRangePicker picker;
        DateRangeFilter filter(picker, clock);
        // A custom filter without a range is a valid state. The button then has to be visible, as
        // its text is the prompt to choose one.
        filter.setValue(DateFilter::custom, std::nullopt);
        QVERIFY(!filter.rangeButton()->isHidden());
        QCOMPARE(filter.rangeButton()->text(), "Pick dates");
    }

    void calendarPickerPicksStartThenEnd()
    {
        QWidget window;
        window.resize(1000, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        CalendarRangePicker picker;
        QList<std::optional<DateRange>> results;
        picker.pick(&window, QDate(2026, 3, 20), std::nullopt,
                    [&results](std::optional<DateRange> range) { results.append(range); });
        // pick() returns while the dialog is still open, and the dialog is a descendant of the
        // window, which is how the test gets hold of it.
        auto *dialog = window.findChild<DateRangePickerDialog *>();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        // The calendar starts at 1 January three years before the last day: 2026 - 3 = 2023.
        QCOMPARE(dialog->calendar()->minimumDate(), QDate(2023, 1, 1));
        QCOMPARE(dialog->calendar()->maximumDate(), QDate(2026, 3, 20));
        // Nothing picked yet: Save waits for the range.
        QVERIFY(!dialog->confirmButton()->isEnabled());

        // The 9th becomes the start. The 3rd is earlier, so it replaces the start and does not end
        // the range, and the second 9th then completes 3 to 9 March.
        dialog->pickDay(QDate(2026, 3, 9));
        dialog->pickDay(QDate(2026, 3, 3)); // before the start: a new start
        dialog->pickDay(QDate(2026, 3, 9));
        dialog->confirmButton()->click();
        // Comparing the whole list also checks that the callback ran exactly once.
        QCOMPARE(results, (QList<std::optional<DateRange>>{DateRange{QDate(2026, 3, 3), QDate(2026, 3, 9)}}));
    }

    void calendarPickerCancelGivesNone()
    {
        QWidget window;
        window.resize(1000, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        CalendarRangePicker picker;
        QList<std::optional<DateRange>> results;
        picker.pick(&window, QDate(2026, 3, 20), DateRange{QDate(2026, 3, 1), QDate(2026, 3, 2)},
                    [&results](std::optional<DateRange> range) { results.append(range); });
        auto *dialog = window.findChild<QDialog *>();
        // reject() is how a QDialog ends when the user presses Escape.
        dialog->reject();
        // A cancel gives one empty result, not the initial range of 1 to 2 March, so the caller
        // can tell it from a confirmed range.
        QCOMPARE(results, (QList<std::optional<DateRange>>{std::nullopt}));
    }

    void searchBoxClears()
    {
        SearchBox box(QStringLiteral("Search items"));
        QStringList reported;
        box.setOnChanged([&reported](const QString &text) { reported.append(text); });
        // An action's visibility is a flag of its own, so it can be checked although the box is
        // never shown.
        QVERIFY(!box.clearAction()->isVisible());
        // The keys arrive one at a time, so only the latest report is compared with the whole
        // word.
        QTest::keyClicks(&box, QStringLiteral("pan"));
        QCOMPARE(reported.last(), "pan");
        QVERIFY(box.clearAction()->isVisible());
        QCOMPARE(box.clearAction()->toolTip(), "Clear search");
        box.clearAction()->trigger();
        QCOMPARE(box.text(), QString());
        // Clearing is reported as an empty text, so a listener can drop its search.
        QCOMPARE(reported.last(), QString());
        QVERIFY(!box.clearAction()->isVisible());
        QCOMPARE(box.maximumWidth(), 384);
    }

    void segmentedChoiceReportsEveryTap()
    {
        QStringList chosen;
        SegmentedChoice *choice = makeSegmentedChoice<QString>(
            {QStringLiteral("active"), QStringLiteral("archived")}, QStringLiteral("active"),
            [](const QString &s) { return s; }, [&chosen](const QString &s) { chosen.append(s); });
        // The first segment is already the selected one, yet the tap must be reported like any
        // other.
        choice->segments().at(0)->click();
        choice->segments().at(1)->click();
        QCOMPARE(chosen, (QStringList{"active", "archived"}));
        QVERIFY(choice->segments().at(1)->isChecked());
        QVERIFY(!choice->segments().at(0)->isChecked());
        // The choice was made without a parent, so nothing else deletes it.
        delete choice;
    }

    // A list paints its rows from a widget that is never shown: drawn so, a choice that fits
    // draws no scroll bar over its segments.
    void segmentedChoiceDrawnUnshownHasNoScrollBar()
    {
        QWidget row;
        auto *layout = new QVBoxLayout(&row);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *choice = new SegmentedChoice({QStringLiteral("Auto"), QStringLiteral("On"), QStringLiteral("Off")}, 0);
        layout->addWidget(choice, 0, Qt::AlignLeft);
        // The row is 20 pixels wider than the choice asks for, so nothing needs scrolling.
        row.resize(choice->sizeHint().width() + 20, 40);
        // A layout normally does its work when its widget is shown. This one never is, so the
        // layout is run by hand to give the choice its geometry.
        layout->activate();

        QImage image(row.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        // With DrawChildren alone the row's own background is not painted, and the white fill
        // stays wherever the choice draws nothing.
        row.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        const QRect control = choice->geometry();
        // The scroll bar would lie along the control's bottom, inside its outline.
        for (int x = control.left() + 4; x < control.right() - 4; ++x) {
            // One line of pixels is enough, as a bar would run across it. Four pixels at each end
            // are left out, and a failure prints the x where the colour was found.
            const QColor pixel = image.pixelColor(x, control.bottom() - 5);
            QVERIFY2(pixel != QColor(0xC5, 0xCC, 0xD6), qPrintable(QString::number(x)));
        }
    }

    void chipsReportACopy()
    {
        const QSet<QString> given{QStringLiteral("veg")};
        QList<QSet<QString>> reported;
        ChipMultiSelect *chips = makeChipMultiSelect<QString>(
            {QStringLiteral("veg"), QStringLiteral("jain"), QStringLiteral("vegan")}, given,
            [](const QString &s) { return s; }, [&reported](const QSet<QString> &s) { reported.append(s); });
        // The chips follow the order of the options, so index 0 is "veg" and index 1 is "jain".
        QVERIFY(chips->chips().at(0)->isChecked());
        chips->chips().at(1)->click();
        QCOMPARE(reported.last(), (QSet<QString>{"veg", "jain"}));
        // Turning "veg" off in the given set leaves nothing. Had the chips remembered the first
        // toggle, the report would hold "jain".
        chips->chips().at(0)->click();
        // Nothing was set back, so the second toggle starts from the given set again.
        QCOMPARE(reported.last(), QSet<QString>{});
        QCOMPARE(given, QSet<QString>{"veg"});
        delete chips;
    }
};

QTEST_MAIN(TestStateComponents)
#include "tst_statecomponents.moc"

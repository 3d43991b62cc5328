/*
 * Tests choosing a range of days, first through CalendarRangePicker as a user would, then on
 * DateRangePickerDialog itself. Host opens the picker over a window, finds the dialog among the
 * window's children, clicks day cells and buttons, and keeps what the callback reports. The dialog
 * tests do without Host and mostly call pickDay, then read range() and the rangePicked signal.
 * Expected times are built in the local zone, so initTestCase must set that zone before they run.
 */
#include "ui/appbutton.h"
#include "ui/appcalendar.h"
#include "ui/daterangepicker.h"
#include "ui/daterangepickerdialog.h"
#include "ui/theme.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <ctime>

namespace {

// A window that opens the range picker and keeps what it reports.
struct Host
{
    QWidget window;
    CalendarRangePicker picker;
    int closedCount = 0;
    std::optional<DateRange> picked;

    Host()
    {
        window.resize(900, 700);
        window.show();
    }

    void open(const QDate &lastDate, const std::optional<DateRange> &initial = std::nullopt)
    {
        // The callback may come after the click that caused it, so tests wait for closedCount. The
        // count also tells a cancel, which leaves picked empty, from a callback that has not run.
        picker.pick(&window, lastDate, initial, [this](std::optional<DateRange> range) {
            ++closedCount;
            picked = range;
        });
    }

    QDialog *dialog() const { return window.findChild<QDialog *>(); }
    QCalendarWidget *calendar() const { return dialog()->findChild<QCalendarWidget *>(); }

    AppButton *button(const QString &label) const
    {
        for (AppButton *button : dialog()->findChildren<AppButton *>()) {
            if (button->text() == label)
                return button;
        }
        return nullptr;
    }

    // Clicks the day's cell in the calendar, turning to its month first.
    void clickDay(const QDate &date)
    {
        QCalendarWidget *calendar = this->calendar();
        calendar->setCurrentPage(date.year(), date.month());
        auto *view = calendar->findChild<QTableView *>();
        QAbstractItemModel *model = view->model();
        // Days of the neighbouring months fill the first and last rows: a small number is
        // this month's where it first appears, a large one where it last appears.
        QModelIndex cell;
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex index = model->index(row, column);
                if (model->data(index).toString() != QString::number(date.day()))
                    continue;
                // For 28 March 2026, a grid whose first row holds 28 February has two cells
                // reading 28; the March one comes later and overwrites the first. For 12 May the
                // first match stays, as 12 is below 15.
                if (!cell.isValid() || date.day() >= 15)
                    cell = index;
            }
        }
        QVERIFY(cell.isValid());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    }
};

} // namespace

class TestDateRangePicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        applyAppTheme(*qApp);
        // A zone with daylight saving time, so ranges cross its changes.
        qputenv("TZ", "Europe/London");
        // Makes the C library take up the new TZ before the tests work out local times.
        tzset();
    }

    void rangeAcrossADaylightSavingChange_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<int>("hours");
        // 28 March 00:00 to 31 March 00:00 is 72 hours, less the one skipped on the 29th. The next
        // row gains an hour on 25 October, giving 73.
        QTest::newRow("clocks go forward") << QDate(2026, 3, 28) << QDate(2026, 3, 30) << 71;
        QTest::newRow("clocks go back") << QDate(2026, 10, 24) << QDate(2026, 10, 26) << 73;
        QTest::newRow("no change") << QDate(2026, 6, 10) << QDate(2026, 6, 12) << 72;
    }

    void rangeAcrossADaylightSavingChange()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(int, hours);
        Host host;
        host.open(QDate(2026, 12, 31));
        host.clickDay(start);
        host.clickDay(end);
        QTest::mouseClick(host.button(QStringLiteral("Save")), Qt::LeftButton);
        QTRY_COMPARE(host.closedCount, 1);
        QVERIFY(host.picked);
        // The inner parentheses keep the macro from splitting the braces at their comma.
        QCOMPARE(*host.picked, (DateRange{start, end}));
        // Three calendar days, each counted once, whatever their length in hours.
        int days = 0;
        // Probes one day beyond each end too: for 28 to 30 March, five days from the 27th to the
        // 31st, of which three may count.
        for (QDate day = start.addDays(-1); day <= end.addDays(1); day = day.addDays(1))
            days += host.picked->contains(day) ? 1 : 0;
        QCOMPARE(days, 3);
        const auto [from, to] = dateRangeSpan(*host.picked);
        QCOMPARE(from, QDateTime(start, QTime(0, 0)));
        QCOMPARE(to, QDateTime(end.addDays(1), QTime(0, 0)));
        QCOMPARE(from.secsTo(to), qint64(hours) * 3600);
    }

    void tapBeforeTheStartBeginsAgain()
    {
        Host host;
        host.open(QDate(2026, 12, 31));
        host.clickDay(QDate(2026, 5, 20));
        // The 12th lies before the pending start, the 20th, so it becomes the new start and the
        // 14th completes the range.
        host.clickDay(QDate(2026, 5, 12));
        host.clickDay(QDate(2026, 5, 14));
        QTest::mouseClick(host.button(QStringLiteral("Save")), Qt::LeftButton);
        QTRY_COMPARE(host.closedCount, 1);
        QCOMPARE(host.picked, std::optional<DateRange>(DateRange{QDate(2026, 5, 12), QDate(2026, 5, 14)}));
    }

    void boundsRunFromThreeYearsBackToTheLastDate()
    {
        Host host;
        host.open(QDate(2025, 8, 9));
        // 2025 less three is 2022, and the bound goes back to 1 January of that year, not to 9
        // August.
        QCOMPARE(host.calendar()->minimumDate(), QDate(2022, 1, 1));
        QCOMPARE(host.calendar()->maximumDate(), QDate(2025, 8, 9));
    }

    void cancelReportsNothingPicked()
    {
        Host host;
        host.open(QDate(2026, 12, 31), DateRange{QDate(2026, 3, 3), QDate(2026, 3, 9)});
        // Both the initial range and this new tap must be dropped: cancel reports an empty
        // optional, not the range passed in.
        host.clickDay(QDate(2026, 3, 20));
        QTest::mouseClick(host.button(QStringLiteral("Cancel")), Qt::LeftButton);
        QTRY_COMPARE(host.closedCount, 1);
        QVERIFY(!host.picked);
    }

    void calendarDialogPicksARangeAcrossADaylightSavingChange()
    {
        DateRangePickerDialog dialog(QDate(2023, 1, 1), QDate(2026, 12, 31), std::nullopt);
        QSignalSpy picked(&dialog, &DateRangePickerDialog::rangePicked);
        QVERIFY(!dialog.confirmButton()->hasAction());
        dialog.pickDay(QDate(2026, 3, 28));
        QVERIFY(!dialog.range());
        // One day is only a pending start, so there is nothing to confirm until a second day
        // completes the range.
        QVERIFY(!dialog.confirmButton()->hasAction());
        dialog.pickDay(QDate(2026, 3, 31));
        QCOMPARE(dialog.range(), std::optional<DateRange>(DateRange{QDate(2026, 3, 28), QDate(2026, 3, 31)}));
        QCOMPARE(dialog.range()->dayCount(), 4);
        // Every calendar day of the span is drawn on it, the short one of the change too.
        for (QDate day = QDate(2026, 3, 27); day <= QDate(2026, 4, 1); day = day.addDays(1))
            QCOMPARE(dialog.calendar()->isInRange(day), day >= QDate(2026, 3, 28) && day <= QDate(2026, 3, 31));
        QTest::mouseClick(dialog.confirmButton(), Qt::LeftButton);
        QCOMPARE(picked.size(), 1);
        QCOMPARE(picked.first().first().value<DateRange>(), (DateRange{QDate(2026, 3, 28), QDate(2026, 3, 31)}));
    }

    void calendarDialogStartsOverOnATapBeforeTheStartOrAfterARange()
    {
        DateRangePickerDialog dialog(QDate(2023, 1, 1), QDate(2026, 12, 31),
                                     DateRange{QDate(2026, 5, 1), QDate(2026, 5, 9)});
        QCOMPARE(dialog.calendar()->selectedDate(), QDate(2026, 5, 1));
        QVERIFY(dialog.confirmButton()->hasAction());
        // A range is already complete, so the 20th starts a new one instead of moving the old end
        // from the 9th.
        dialog.pickDay(QDate(2026, 5, 20));
        QVERIFY(!dialog.range());
        dialog.pickDay(QDate(2026, 5, 12));
        // The same day twice is not before the start, so it closes a range of one day.
        dialog.pickDay(QDate(2026, 5, 12));
        QCOMPARE(dialog.range(), std::optional<DateRange>(DateRange{QDate(2026, 5, 12), QDate(2026, 5, 12)}));
        QCOMPARE(dialog.range()->dayCount(), 1);
        // Days outside the bounds are not taken.
        dialog.pickDay(QDate(2027, 1, 2));
        QCOMPARE(dialog.range(), std::optional<DateRange>(DateRange{QDate(2026, 5, 12), QDate(2026, 5, 12)}));
    }

    void calendarDialogTakesDaysFromTheKeyboard()
    {
        DateRangePickerDialog dialog(QDate(2023, 1, 1), QDate(2026, 12, 31), std::nullopt);
        dialog.show();
        auto *view = dialog.calendar()->findChild<QTableView *>();
        // Setting the selected date must not pick it; Return does. If both picked, the 24th would
        // close a range by itself and the result would be 26 to 26.
        dialog.calendar()->setSelectedDate(QDate(2026, 10, 24));
        QTest::keyClick(view, Qt::Key_Return);
        dialog.calendar()->setSelectedDate(QDate(2026, 10, 26));
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(dialog.range(), std::optional<DateRange>(DateRange{QDate(2026, 10, 24), QDate(2026, 10, 26)}));
    }

    void calendarDialogCancelReportsNothing()
    {
        // On the heap because the dialog deletes itself once closed, which the destroyed spy waits
        // for. The pointer is dead after that, while the spies keep their records.
        auto *dialog = new DateRangePickerDialog(QDate(2023, 1, 1), QDate(2026, 12, 31), std::nullopt);
        QSignalSpy picked(dialog, &DateRangePickerDialog::rangePicked);
        QSignalSpy gone(dialog, &QObject::destroyed);
        dialog->open();
        dialog->pickDay(QDate(2026, 2, 2));
        dialog->pickDay(QDate(2026, 2, 3));
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        QTRY_COMPARE(gone.size(), 1);
        QCOMPARE(picked.size(), 0);
    }
};

QTEST_MAIN(TestDateRangePicker)
#include "tst_daterangepicker.moc"

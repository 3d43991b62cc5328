/*
 * Drives an AvailabilityEditor the way a page would, through its menu, its time and date dialogs
 * and its day chips, and checks which schedule it reports. Page is the shared fixture: it builds
 * the editor on a fixed clock, records each reported schedule and hands it back, so a second edit
 * starts from the result of the first. Schedules are written as JSON and compared whole, so a
 * field that changes by accident, or appears where it was missing, fails a test too. Reports are
 * awaited with QTRY_COMPARE, which keeps the event loop running until they arrive.
 */
#include "support/faketime.h"
#include "ui/appbutton.h"
#include "ui/appcalendar.h"
#include "ui/appdropdown.h"
#include "ui/availabilityeditor.h"
#include "ui/datefield.h"
#include "ui/daychip.h"
#include "ui/pickerfield.h"
#include "ui/theme.h"
#include "ui/timefield.h"

#include <QJsonDocument>
#include <QSpinBox>
#include <QTest>

namespace {

using Schedule = AvailabilitySchedule;

// Text that does not parse gives a null document and so an empty object. A typo in a row therefore
// shows up as a failed comparison, not as a parse error.
Schedule scheduleFrom(const char *json)
{
    return Schedule::fromJson(QJsonDocument::fromJson(json).object());
}

// The page around an editor: keeps the reported schedules and sets each one back.
struct Page
{
    // Fixes today as 5 March 2026, the date the fresh "once" schedules are expected to start and
    // end on. It is declared before window so that it outlives the editor, which gets its address
    // and is deleted with window.
    FakeClock clock{QDateTime(QDate(2026, 3, 5), QTime(14, 7))};
    QWidget window;
    // Owned by window as its Qt parent, so nothing here deletes it.
    AvailabilityEditor *editor;
    QList<Schedule> reported;

    explicit Page(const Schedule &schedule, const QString &label = QStringLiteral("Availability"))
        : editor(new AvailabilityEditor(schedule, label, &clock, &window))
    {
        // The lambda captures this, so a Page has to stay where it was built. Setting the schedule
        // back happens inside the editor's own report, which means the editor must cope with being
        // changed at that moment.
        editor->setOnChanged([this](const Schedule &changed) {
            reported.append(changed);
            editor->setSchedule(changed);
        });
        window.resize(520, 400);
        window.show();
    }

    // Picks a mode with a real click in the open menu. The type must be the value of an offered
    // item, because the search stops only at a match.
    void chooseMode(const QString &type)
    {
        const QList<AppDropdownItem> items = editor->modeChooser()->items();
        int index = 0;
        while (items[index].value.toString() != type)
            ++index;
        editor->modeChooser()->openMenu();
        // An empty name matches any widget, so this takes the first direct child of the menu, and
        // the click position below is relative to that child.
        QWidget *panel = editor->modeChooser()->menu()->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        // Each item takes 36 pixels after an offset of 4, and 18 more reaches the middle of the
        // row. For the fourth item, index 3, y is 4 + 108 + 18 = 130. A change to the menu's row
        // height or margin has to be followed here.
        QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(30, 4 + 36 * index + 18));
    }

    // Sets hour and minute one after the other and then confirms. Callers expect a single report
    // from this, so the half-changed time between the two boxes must not be reported.
    void pickTime(TimeField *field, QTime time)
    {
        field->openPicker();
        field->pickerDialog()->hourBox()->setValue(time.hour());
        field->pickerDialog()->minuteBox()->setValue(time.minute());
        QTest::mouseClick(field->pickerDialog()->confirmButton(), Qt::LeftButton);
    }
};

} // namespace

class TestAvailabilityEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { applyAppTheme(*qApp); }

    void modesAreOfferedInOrder()
    {
        Page page(Schedule{});
        const QList<AppDropdownItem> items = page.editor->modeChooser()->items();
        QStringList labels;
        for (const AppDropdownItem &item : items)
            labels.append(item.label);
        // Comparing whole lists pins the order as well as the wording.
        QCOMPARE(labels, (QStringList{QStringLiteral("Always Available"), QStringLiteral("Date Range (Once)"),
                                      QStringLiteral("Daily (Time Range)"), QStringLiteral("Weekly Schedule")}));
        QCOMPARE(page.editor->modeChooser()->fieldHeight(), 44);
    }

    void controlsFollowTheMode_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("dates");
        QTest::addColumn<bool>("days");
        QTest::addColumn<bool>("times");
        QTest::newRow("always") << "always" << false << false << false;
        QTest::newRow("once") << "once" << true << false << true;
        QTest::newRow("daily") << "daily" << false << false << true;
        QTest::newRow("weekly") << "weekly" << false << true << true;
        // A type the editor does not know gets the same controls as "always", namely none.
        QTest::newRow("unknown type") << "monthly" << false << false << false;
    }

    void controlsFollowTheMode()
    {
        QFETCH(QString, type);
        QFETCH(bool, dates);
        QFETCH(bool, days);
        QFETCH(bool, times);
        Schedule schedule;
        schedule.type = type;
        Page page(schedule);
        // A control that the mode does not use is expected to be absent, with a null getter or an
        // empty chip list, and not merely hidden.
        QCOMPARE(page.editor->startDateField() != nullptr, dates);
        QCOMPARE(page.editor->endDateField() != nullptr, dates);
        QCOMPARE(page.editor->dayChips().size(), days ? 7 : 0);
        QCOMPARE(page.editor->startTimeField() != nullptr, times);
        QCOMPARE(page.editor->endTimeField() != nullptr, times);
    }

    // Showing an unknown type as "always" must not rewrite it. Choosing "always" picks the mode
    // already shown, so nothing is reported and "monthly" survives.
    void unknownTypeShowsAlwaysAndKeepsItsType()
    {
        Schedule schedule;
        schedule.type = QStringLiteral("monthly");
        Page page(schedule);
        QCOMPARE(page.editor->shownMode(), QStringLiteral("always"));
        QCOMPARE(page.editor->modeChooser()->shownText(), QStringLiteral("Always Available"));
        page.chooseMode(QStringLiteral("always"));
        // A report that should not come cannot be waited for, so the event loop runs for 20 ms to
        // give a late one the chance to arrive before the list is checked.
        QTest::qWait(20);
        QVERIFY(page.reported.isEmpty());
        QCOMPARE(page.editor->schedule().type, QStringLiteral("monthly"));
    }

    // Only isAvailable is carried over from the old schedule, and it stays missing where it was
    // missing. Times start again at 00:00 to 24:00, so the 09:00 to 17:00 of the daily rows is
    // dropped; weekly starts with days 1 to 5, and once takes both dates from the clock, even
    // where the old schedule had a startDate of 2020-01-01.
    void choosingAModeGivesAFreshSchedule_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("expected");
        const QString daily = R"({"type":"daily","startTime":"09:00","endTime":"17:00","isAvailable":false})";
        QTest::newRow("daily to weekly") << daily << "weekly"
                                         << R"({"type":"weekly","daysOfWeek":[1,2,3,4,5],"startTime":"00:00","endTime":"24:00","isAvailable":false})";
        QTest::newRow("daily to once") << daily << "once"
                                       << R"({"type":"once","startDate":"2026-03-05","endDate":"2026-03-05","startTime":"00:00","endTime":"24:00","isAvailable":false})";
        QTest::newRow("daily to always") << daily << "always" << R"({"type":"always","isAvailable":false})";
        QTest::newRow("always to daily") << R"({"type":"always","isAvailable":true})" << "daily"
                                         << R"({"type":"daily","startTime":"00:00","endTime":"24:00","isAvailable":true})";
        QTest::newRow("weekly to daily, no switch") << R"({"type":"weekly","daysOfWeek":[0,6]})" << "daily"
                                                    << R"({"type":"daily","startTime":"00:00","endTime":"24:00"})";
        QTest::newRow("unknown to once") << R"({"type":"monthly","startDate":"2020-01-01"})" << "once"
                                         << R"({"type":"once","startDate":"2026-03-05","endDate":"2026-03-05","startTime":"00:00","endTime":"24:00"})";
    }

    void choosingAModeGivesAFreshSchedule()
    {
        QFETCH(QString, from);
        QFETCH(QString, type);
        QFETCH(QString, expected);
        // The temporary byte array lives until the end of the full expression, so the pointer
        // stays valid while scheduleFrom parses it.
        Page page(scheduleFrom(from.toUtf8().constData()));
        page.chooseMode(type);
        QTRY_COMPARE(page.reported.size(), 1);
        QCOMPARE(page.reported.first(), scheduleFrom(expected.toUtf8().constData()));
        // Holds because Page has set the reported schedule back by now.
        QCOMPARE(page.editor->shownMode(), type);
    }

    void choosingTheShownModeChangesNothing()
    {
        Page page(scheduleFrom(R"({"type":"daily","startTime":"09:00","endTime":"17:00"})"));
        page.chooseMode(QStringLiteral("daily"));
        QTest::qWait(20);
        QVERIFY(page.reported.isEmpty());
    }

    // QTime has no 24:00, so an end of "24:00" is shown as 23:59. A missing start is shown as
    // 00:00 and a missing end as 23:59.
    void timesAreShownWithTheEndOfDayRule_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("end of day") << R"({"type":"daily","startTime":"08:00","endTime":"24:00"})" << "08:00" << "23:59";
        QTest::newRow("no times") << R"({"type":"daily"})" << "00:00" << "23:59";
        QTest::newRow("plain window") << R"({"type":"daily","startTime":"09:15","endTime":"17:45"})" << "09:15" << "17:45";
    }

    void timesAreShownWithTheEndOfDayRule()
    {
        QFETCH(QString, json);
        QFETCH(QString, start);
        QFETCH(QString, end);
        Page page(scheduleFrom(json.toUtf8().constData()));
        QCOMPARE(page.editor->startTimeField()->pickerField()->value(), start);
        QCOMPARE(page.editor->endTimeField()->pickerField()->value(), end);
    }

    // The reverse of the display rule: 23:59 is stored as "24:00", while 23:58 stays as picked. An
    // end of 06:00 before the 09:00 start is stored too, as the two times are not checked against
    // each other.
    void pickedEndTimeIsStored_data()
    {
        QTest::addColumn<QTime>("picked");
        QTest::addColumn<QString>("stored");
        QTest::newRow("last minute is the end of the day") << QTime(23, 59) << "24:00";
        QTest::newRow("a minute earlier is kept") << QTime(23, 58) << "23:58";
        QTest::newRow("before the start is kept") << QTime(6, 0) << "06:00";
    }

    void pickedEndTimeIsStored()
    {
        QFETCH(QTime, picked);
        QFETCH(QString, stored);
        Page page(scheduleFrom(R"({"type":"daily","startTime":"09:00","endTime":"17:00","isAvailable":false})"));
        page.pickTime(page.editor->endTimeField(), picked);
        QTRY_COMPARE(page.reported.size(), 1);
        // Start time and isAvailable are repeated from the original, so the comparison also proves
        // that picking an end leaves them alone.
        Schedule expected = scheduleFrom(R"({"type":"daily","startTime":"09:00","isAvailable":false})");
        expected.endTime = stored;
        QCOMPARE(page.reported.first(), expected);
        // Shown again as picked.
        QCOMPARE(page.editor->endTimeField()->pickerField()->value(), picked.toString(QStringLiteral("HH:mm")));
    }

    // A missing start looks like 00:00 but is not the same as a stored one. Picking only the end
    // must leave it unset, and picking 00:00, the time already shown, must still be reported and
    // stored.
    void missingStartTimeStaysMissingUntilPicked()
    {
        Page page(scheduleFrom(R"({"type":"daily","endTime":"17:00"})"));
        page.pickTime(page.editor->endTimeField(), QTime(18, 0));
        QTRY_COMPARE(page.reported.size(), 1);
        QVERIFY(!page.reported.last().startTime);
        page.pickTime(page.editor->startTimeField(), QTime(0, 0));
        QTRY_COMPARE(page.reported.size(), 2);
        QCOMPARE(page.reported.last().startTime, std::optional<QString>(QStringLiteral("00:00")));
    }

    // Days count from 0 for Sunday to 6 for Saturday. The result is sorted whatever the input
    // order, so tapping 3 with {6, 0} gives {0, 3, 6}, and taking away the only day leaves an
    // empty list.
    void dayChipsToggleTheirDay_data()
    {
        QTest::addColumn<QList<qint64>>("days");
        QTest::addColumn<int>("tapped");
        QTest::addColumn<QList<qint64>>("expected");
        QTest::newRow("add Wednesday") << QList<qint64>{1, 5} << 3 << QList<qint64>{1, 3, 5};
        QTest::newRow("remove the only day") << QList<qint64>{2} << 2 << QList<qint64>{};
        QTest::newRow("unsorted days come out sorted") << QList<qint64>{6, 0} << 3 << QList<qint64>{0, 3, 6};
        QTest::newRow("remove Sunday") << QList<qint64>{0, 1} << 0 << QList<qint64>{1};
    }

    void dayChipsToggleTheirDay()
    {
        QFETCH(QList<qint64>, days);
        QFETCH(int, tapped);
        QFETCH(QList<qint64>, expected);
        Schedule schedule = scheduleFrom(R"({"type":"weekly","startTime":"10:00","endTime":"24:00","isAvailable":true})");
        schedule.daysOfWeek = days;
        Page page(schedule);
        const QList<DayChip *> chips = page.editor->dayChips();
        QCOMPARE(chips[tapped]->text(), (QStringList{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}[tapped]));
        // The position of a chip is its day number, which lets the same index serve for the chip,
        // its text and the stored day.
        for (int day = 0; day < 7; ++day)
            QCOMPARE(chips[day]->isSelected(), days.contains(day));
        QTest::mouseClick(chips[tapped], Qt::LeftButton);
        QTRY_COMPARE(page.reported.size(), 1);
        Schedule changed = schedule;
        changed.daysOfWeek = expected;
        QCOMPARE(page.reported.first(), changed);
    }

    // The schedule has no times and the expected one has none either, so picking a date must not
    // fill them in.
    void pickedDatesAreStored()
    {
        Page page(scheduleFrom(R"({"type":"once","startDate":"2026-03-01","endDate":"2026-03-31"})"));
        QCOMPARE(page.editor->startDateField()->shownText(), QStringLiteral("2026-03-01"));
        DateField *end = page.editor->endDateField();
        end->openPicker();
        // No order is enforced: an end before the start is stored as picked.
        end->pickerDialog()->calendar()->setSelectedDate(QDate(2026, 2, 20));
        QTest::mouseClick(end->pickerDialog()->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE(page.reported.size(), 1);
        QCOMPARE(page.reported.first(),
                 scheduleFrom(R"({"type":"once","startDate":"2026-03-01","endDate":"2026-02-20"})"));
    }

    // Two edits in a row must add up. The start goes from 07:30 to 08:00, then chip 5 turns [1,3]
    // into [1,3,5], while the untouched "24:00" must not come back as the 23:59 it is shown as.
    void existingScheduleRoundTrips()
    {
        const char *json = R"({"type":"weekly","daysOfWeek":[1,3],"startTime":"07:30","endTime":"24:00","isAvailable":false})";
        Page page(scheduleFrom(json));
        page.pickTime(page.editor->startTimeField(), QTime(8, 0));
        QTRY_COMPARE(page.reported.size(), 1);
        // The chips are fetched after the first report, since the editor has been given a new
        // schedule in between.
        QTest::mouseClick(page.editor->dayChips()[5], Qt::LeftButton);
        QTRY_COMPARE(page.reported.size(), 2);
        const QJsonObject expected = QJsonDocument::fromJson(
            R"({"type":"weekly","daysOfWeek":[1,3,5],"startTime":"08:00","endTime":"24:00","isAvailable":false})").object();
        QCOMPARE(page.reported.last().toJson(), expected);
    }

    void labelIsOptional()
    {
        Page labelled(Schedule{});
        Page bare(Schedule{}, QString());
        // Only direct children are counted, so labels inside the fields or the mode chooser do not
        // disturb the result. Without a label text no QLabel is created at all.
        QCOMPARE(labelled.editor->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
        QCOMPARE(bare.editor->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly).size(), 0);
    }
};

QTEST_MAIN(TestAvailabilityEditor)
#include "tst_availabilityeditor.moc"

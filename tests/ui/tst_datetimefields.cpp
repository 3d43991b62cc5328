/*
 * Tests the date and time fields of a form, from the text they are given, through the picker
 * dialog they open, to the text they report. A field shows its value, opens a dialog on a matching
 * day or time, and calls the setOnChanged callback when the dialog is confirmed, not when it is
 * dismissed. A FakeClock fixes today for the date tests that depend on it. A closed dialog is
 * deleted later, so the dismissal tests hold it in a QPointer and wait.
 */
#include "support/faketime.h"
#include "ui/appbutton.h"
#include "ui/appcalendar.h"
#include "ui/datefield.h"
#include "ui/pickerfield.h"
#include "ui/theme.h"
#include "ui/timefield.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPointer>
#include <QSpinBox>
#include <QTest>

class TestDateTimeFields : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { applyAppTheme(*qApp); }

    void dateFieldShowsTheDatePart_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("date") << "2026-03-05" << "2026-03-05";
        // Only the text before the T counts. "T10:00" has nothing there, so it shows the same
        // prompt as an empty value.
        QTest::newRow("date-time") << "2026-03-05T14:07:00.000Z" << "2026-03-05";
        QTest::newRow("empty") << "" << "Pick a date";
        QTest::newRow("only a time part") << "T10:00" << "Pick a date";
    }

    void dateFieldShowsTheDatePart()
    {
        QFETCH(QString, value);
        QFETCH(QString, shown);
        DateField field(QStringLiteral("Start Date"), value);
        QCOMPARE(field.shownText(), shown);
        QCOMPARE(field.pickerField()->value(), shown);
    }

    void pickerOpensOnTodayWithinItsYears()
    {
        FakeClock clock(QDateTime(QDate(2025, 6, 14), QTime(9, 30)));
        DateField field(QStringLiteral("Start Date"), QString(), &clock);
        field.show();
        QTest::mouseClick(field.pickerField()->box(), Qt::LeftButton);
        // Read straight after the click, so the field has to create its dialog within the click
        // and not in a later event.
        DatePickerDialog *dialog = field.pickerDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->calendar()->minimumDate(), QDate(2023, 1, 1));
        // The upper bound is 1 January, so that single day is all of 2030 that can be picked.
        QCOMPARE(dialog->calendar()->maximumDate(), QDate(2030, 1, 1));
        QCOMPARE(dialog->calendar()->selectedDate(), QDate(2025, 6, 14));
        QCOMPARE(dialog->calendar()->today(), QDate(2025, 6, 14));
    }

    void pickerOpensOnTheFieldsDate_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QDate>("initial");
        QTest::newRow("date") << "2026-02-11" << QDate(2026, 2, 11);
        // The date is taken as written, with no shift of zone: in local time east of UTC, 23:30Z
        // could already be the 12th.
        QTest::newRow("date-time") << "2026-02-11T23:30:00Z" << QDate(2026, 2, 11);
        QTest::newRow("not a date") << "soon" << QDate(2025, 6, 14);
        // Outside the selectable years: opens on the nearest day that can be picked.
        QTest::newRow("too early") << "2001-05-05" << QDate(2023, 1, 1);
        QTest::newRow("too late") << "2040-05-05" << QDate(2030, 1, 1);
    }

    void pickerOpensOnTheFieldsDate()
    {
        QFETCH(QString, value);
        QFETCH(QDate, initial);
        FakeClock clock(QDateTime(QDate(2025, 6, 14), QTime(9, 30)));
        DateField field(QStringLiteral("Start Date"), value, &clock);
        field.openPicker();
        QCOMPARE(field.pickerDialog()->calendar()->selectedDate(), initial);
    }

    void pickedDateIsReportedAndDismissalIsNot()
    {
        FakeClock clock(QDateTime(QDate(2025, 6, 14), QTime(9, 30)));
        DateField field(QStringLiteral("End Date"), QStringLiteral("2025-06-01"), &clock);
        QStringList reported;
        field.setOnChanged([&reported](const QString &date) { reported.append(date); });

        field.openPicker();
        QPointer<DatePickerDialog> dialog = field.pickerDialog();
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        // The pointer turns null when the dialog is deleted. Waiting for that shows the dismissal
        // has run its course before the empty list is checked, and lets the second openPicker
        // start afresh.
        QTRY_VERIFY(!dialog);
        QVERIFY(reported.isEmpty());

        field.openPicker();
        dialog = field.pickerDialog();
        // Selecting a day reports nothing by itself; the single entry expected below comes from
        // the confirm click.
        dialog->calendar()->setSelectedDate(QDate(2025, 7, 4));
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE(reported, QStringList{QStringLiteral("2025-07-04")});
        // The page sets the value; the field shows what it is given.
        QCOMPARE(field.shownText(), QStringLiteral("2025-06-01"));
    }

    void timeFieldInitialTime_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QTime>("initial");
        QTest::newRow("plain") << "09:30" << QTime(9, 30);
        QTest::newRow("single digits") << "7:5" << QTime(7, 5);
        QTest::newRow("not a time") << "noon" << QTime(0, 0);
        QTest::newRow("empty") << "" << QTime(0, 0);
        // Hour and minute are limited each on its own: 25 becomes 23 and 70 becomes 59.
        QTest::newRow("too large") << "25:70" << QTime(23, 59);
        QTest::newRow("negative") << "-3:-4" << QTime(0, 0);
        QTest::newRow("hour only") << "18" << QTime(18, 0);
        // Limiting the parts apart gives 23:00 here, as 24 drops to 23 and the minute 0 stays.
        QTest::newRow("end of day") << "24:00" << QTime(23, 0);
    }

    void timeFieldInitialTime()
    {
        QFETCH(QString, value);
        QFETCH(QTime, initial);
        // The leading :: reaches the free function, which this slot of the same name hides.
        QCOMPARE(::timeFieldInitialTime(value), initial);
    }

    void timePickerOpensAtTheFieldsTimeOnTheTwentyFourHourClock()
    {
        TimeField field(QStringLiteral("Start Time"), QStringLiteral("7:5"));
        // The field keeps the text as given, while the dialog's boxes pad both numbers to two
        // digits.
        QCOMPARE(field.pickerField()->value(), QStringLiteral("7:5"));
        field.show();
        QTest::mouseClick(field.pickerField()->box(), Qt::LeftButton);
        TimePickerDialog *dialog = field.pickerDialog();
        QVERIFY(dialog);
        QVERIFY(dialog->usesTwentyFourHourClock());
        QCOMPARE(dialog->hourBox()->maximum(), 23);
        QCOMPARE(dialog->hourBox()->text(), QStringLiteral("07"));
        QCOMPARE(dialog->minuteBox()->text(), QStringLiteral("05"));
    }

    void pickedTimeIsReportedWithTwoDigits()
    {
        TimeField field(QStringLiteral("End Time"), QStringLiteral("23:59"));
        QStringList reported;
        field.setOnChanged([&reported](const QString &time) { reported.append(time); });
        field.openPicker();
        TimePickerDialog *dialog = field.pickerDialog();
        dialog->hourBox()->setValue(9);
        dialog->minuteBox()->setValue(5);
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE(reported, QStringList{QStringLiteral("09:05")});
    }

    void typedTimeDigitsCountWithoutReturn()
    {
        TimeField field(QStringLiteral("Start Time"), QStringLiteral("10:00"));
        QStringList reported;
        field.setOnChanged([&reported](const QString &time) { reported.append(time); });
        field.openPicker();
        TimePickerDialog *dialog = field.pickerDialog();
        // Selecting the old text makes the typed 45 replace it. No Return follows, so the confirm
        // click has to read the digits as they stand.
        dialog->minuteBox()->selectAll();
        QTest::keyClicks(dialog->minuteBox(), QStringLiteral("45"));
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE(reported, QStringList{QStringLiteral("10:45")});
    }

    void dismissedTimePickerReportsNothing()
    {
        TimeField field(QStringLiteral("Start Time"), QStringLiteral("10:00"));
        int calls = 0;
        field.setOnChanged([&calls](const QString &) { ++calls; });
        field.openPicker();
        QPointer<TimePickerDialog> dialog = field.pickerDialog();
        dialog->hourBox()->setValue(11);
        dialog->reject();
        QTRY_VERIFY(!dialog);
        // Gives a report queued behind the dialog's deletion the time to arrive before the count
        // is checked.
        QTest::qWait(10);
        QCOMPARE(calls, 0);
    }

    void pickerTimeRoundTripsOnEitherClock()
    {
        TimePickerDialog dialog(QTime(15, 20), TimePickerClock::twentyFour);
        QCOMPARE(dialog.time(), QTime(15, 20));
        // Whichever clock the locale uses, the time round-trips.
        TimePickerDialog localeClock(QTime(15, 20), TimePickerClock::locale);
        QCOMPARE(localeClock.time(), QTime(15, 20));
        // A twelve-hour clock writes 00:10 as 12:10 AM, so the hour must turn back into 0 and not
        // 12.
        TimePickerDialog midnight(QTime(0, 10), TimePickerClock::locale);
        QCOMPARE(midnight.time(), QTime(0, 10));
    }

    void pickerClockFollowsTheConsolesLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("twelveHour");
        QTest::newRow("US English, as the console shows times") << QLocale(QLocale::English, QLocale::UnitedStates) << true;
        QTest::newRow("British English") << QLocale(QLocale::English, QLocale::UnitedKingdom) << false;
    }
    void pickerClockFollowsTheConsolesLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(bool, twelveHour);
        // A QLocale made without arguments copies the current default. It is put back right after
        // the dialog is built, before a failed check can leave the test, so later tests keep their
        // locale. The dialog must therefore settle its clock while being built.
        const QLocale before;
        QLocale::setDefault(locale);
        TimePickerDialog dialog(QTime(14, 0), TimePickerClock::locale);
        QLocale::setDefault(before);
        QCOMPARE(!dialog.usesTwentyFourHourClock(), twelveHour);
        if (twelveHour) {
            QCOMPARE(dialog.hourBox()->value(), 2);
            QCOMPARE(dialog.periodBox()->currentText(), QStringLiteral("PM"));
        }
        QCOMPARE(dialog.time(), QTime(14, 0));
    }

    void pageMayReplaceTheFieldFromTheCallback()
    {
        auto *field = new TimeField(QStringLiteral("Start Time"), QStringLiteral("10:00"));
        QPointer<TimeField> guard = field;
        QStringList reported;
        // The callback deletes the field that is calling it, as a page may when it rebuilds its
        // form. The dialog and the field must cope with that, and the guard turns null once it has
        // happened.
        field->setOnChanged([&reported, field](const QString &time) {
            reported.append(time);
            delete field;
        });
        field->openPicker();
        QTest::mouseClick(field->pickerDialog()->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(!guard);
        // Confirming without a change still reports the time, 10:00.
        QCOMPARE(reported, QStringList{QStringLiteral("10:00")});
    }
};

QTEST_MAIN(TestDateTimeFields)
#include "tst_datetimefields.moc"

/*
 * Checks the front desk page and its parts against a scripted server, with a fake clock and
 * timers, so that answers, refusals and delays are chosen by the test. A test normally builds a
 * Fixture, adjusts its routes, opens the page, acts through the real widgets, and then compares
 * what is shown with what the server received. Held replies freeze a request halfway, which is how
 * busy states and leaving the page early are examined. Request counts are read before an action
 * and compared afterwards, since opening the page already causes reads. The history list is also
 * tested alone on a narrow page, where its height passes what a widget can have.
 */
#include "ui/linktextview.h"
#include "ui/modaloverlay.h"
#include "ui/theme.h"
#include "core/platformproviders.h"
#include "core/query/querycache.h"
#include "core/rooms/roomsproviders.h"
#include "core/rooms/roomqrs.h"
#include "core/session/sessionproviders.h"
#include "features/front_desk/checkinform.h"
#include "features/front_desk/currentstayslist.h"
#include "features/front_desk/frontdeskpage.h"
#include "features/front_desk/paststayspanel.h"
#include "features/front_desk/paststayslist.h"
#include "features/front_desk/roomqrcontrolcard.h"
#include "features/front_desk/roomqrcontrollist.h"
#include "features/front_desk/roomqrpreviewdialog.h"
#include "support/apitestrig.h"
#include "support/dropdownpick.h"
#include "support/inloop.h"
#include "ui/appbutton.h"
#include "ui/appcalendar.h"
#include "ui/appdropdown.h"
#include "ui/badgechip.h"
#include "ui/confirmdialog.h"
#include "ui/datepickerdialog.h"
#include "core/format.h"
#include "ui/pagescaffold.h"
#include "ui/pickerfield.h"
#include "ui/qrcodeview.h"
#include "ui/searchbox.h"
#include "ui/sectiontitle.h"
#include "ui/segmentedchoice.h"
#include "ui/timepickerdialog.h"
#include "ui/toast.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

// Lets a ScriptedReply be a column in the data-driven tests, whose values are stored as QVariant.
Q_DECLARE_METATYPE(ScriptedReply)

namespace {

// Builds a room as the server sends it. The mode goes under "qrActive" as the text "auto", "on" or
// "off", and a room is active unless the caller says otherwise.
QJsonObject roomJson(const QString &id, const QString &label, const QString &number, const QString &code,
                     const QString &mode, const QString &status = QStringLiteral("active"))
{
    return {{QStringLiteral("_id"), id},           {QStringLiteral("label"), label},
            {QStringLiteral("locationIdentifier"), number}, {QStringLiteral("accessCode"), code},
            {QStringLiteral("qrActive"), mode},    {QStringLiteral("status"), status}};
}

// Builds an active stay with a fixed check-in on 4 March at 10:00. Times written without a zone
// are read as local time, so the texts expected by the tests hold in any time zone.
QJsonObject stayJson(const QString &id, const QString &guest, const QString &registration, const QString &room,
                     const QString &code, const QString &checkOutAt)
{
    return {{QStringLiteral("_id"), id},
            {QStringLiteral("guestName"), guest},
            {QStringLiteral("registrationNumber"), registration},
            {QStringLiteral("roomLabel"), room},
            {QStringLiteral("roomAccessCode"), code},
            {QStringLiteral("checkInAt"), QStringLiteral("2026-03-04T10:00:00")},
            {QStringLiteral("checkOutAt"), checkOutAt},
            {QStringLiteral("status"), QStringLiteral("active")}};
}

// Rooms 101 (auto, occupied), 102 (auto, free), "Room 12" (on, no number), 9 (off, held by
// an overdue stay) and the archived 105. The scripted server answers both stay lists with
// the two active stays.
const QJsonArray rooms{
    roomJson("r1", "Room 101", "101", "c101", "auto"), roomJson("r2", "Room 102", "102", "c102", "auto"),
    roomJson("r3", "Room 12", "", "c12", "on"),        roomJson("r4", "Room 9", "9", "c9", "off"),
    roomJson("r5", "Room 105", "105", "c105", "auto", "archived"),
};
// At the fixture's 14:07 on 5 March the first stay still has a day to go, while the second should
// have left at 09:00. The second therefore counts both as a current stay and as history.
const QJsonArray stays{
    stayJson("s1", "Priya Sharma", "REG-2041", "101", "c101", "2026-03-06T11:00:00"),
    stayJson("s2", "Karan Mehta", "REG-2033", "9", "c9", "2026-03-05T09:00:00"), // overdue
};

// The front desk page over a scripted backend, fake time (5 March 2026, 14:07 local) and a
// toast host the test reads.
struct Fixture
{
    // The order of these members matters. toasts is built from window and rig.timers, and
    // destruction runs backwards, so toasts goes first and the rig, which the context's overrides
    // refer to, goes last.
    ApiTestRig rig;
    AppContext context;
    QWidget window;
    ToastHost toasts{&window, rig.timers};
    // Null until open() or the test itself creates the page. The destructor deletes it, so a test
    // that deletes the page earlier must also reset this pointer.
    FrontDeskPage *page = nullptr;

    Fixture()
    {
        // The default answers are in place before any page exists. A test can replace a route
        // between building the fixture and creating the page, and the page's first read then gets
        // the replacement.
        rig.server.route("GET", "/api/table", ScriptedReply::json(200, rooms));
        rig.server.route("GET", "/api/pms/stays", ScriptedReply::json(200, stays));
        rig.server.route("GET", "/api/restaurant",
                         ScriptedReply::json(200, QJsonObject{{QStringLiteral("_id"), QStringLiteral("h1")},
                                                              {QStringLiteral("qrSlug"), QStringLiteral("seaview")}}));
        context.overrideWith(apiClientProvider, *rig.client);
        context.overrideWith(clockProvider, rig.clock);
        context.overrideWith(timerServiceProvider, rig.timers);
        // The host is set application-wide, so a toast raised after the page has been deleted
        // still arrives here. The destructor clears it again, or the next user would find a
        // pointer to a dead host.
        ToastHost::setAppHost(&toasts);
    }
    ~Fixture()
    {
        // Modals left open go before the page: torn down with the window, they leave its
        // deactivation a deleted widget to notify.
        ModalOverlay::closeAllIn(&window);
        // Carries out deletions requested with deleteLater() now, because no event loop runs
        // between this point and the deletion of the page.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete page;
        ToastHost::setAppHost(nullptr);
    }

    // Opens the page at the given size and waits until every list has been read.
    void open(int width = 1280, int height = 820)
    {
        page = new FrontDeskPage(frontDeskServices(context), &window);
        window.resize(width, height);
        page->resize(width, height);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The link needs the hotel's slug, which comes from a different request than the rooms, so
        // a filled list isn't enough. The first room stands for the others here.
        QTRY_VERIFY(!page->roomQrList()->shownRooms().isEmpty() && page->roomQrList()->shownRooms().first().guestLink.has_value());
        // Both scripted stays count as current, the overdue one included.
        QTRY_COMPARE(page->currentStays()->shownStays().size(), 2);
    }

    CheckInForm &form() const { return *page->checkInForm(); }

    // Picks the room of accessCode with the keyboard, which skips disabled entries.
    void chooseRoom(const QString &accessCode)
    {
        pickDropdownValue(form().roomField(), accessCode);
        // The choice is reported once the menu has gone.
        QTRY_COMPARE(form().selectedRoom(), std::optional<QString>(accessCode));
    }

    void fill(const QString &name, const QString &registration)
    {
        form().guestNameField()->setText(name);
        form().registrationField()->setText(registration);
    }

    RoomQrControlCard *card(const QString &id) const
    {
        return page->roomQrList()->cardOf(id);
    }

    std::optional<ToastMessage> toast() const { return toasts.current(); }
    // Counts the POST requests that have reached the server, so a request that is still on its way
    // isn't included.
    int posts(const QString &path) const { return rig.server.count("POST", path); }
};

// Puts the order, the text and the enabled state of the entries into one list, so a single
// comparison covers all three. An occupied room reads "Room 9 (#9) — occupied [disabled]".
QStringList itemLabels(const AppDropdown *dropdown)
{
    QStringList labels;
    for (const AppDropdownItem &item : dropdown->items())
        labels.append(item.label + (item.enabled ? QString() : QStringLiteral(" [disabled]")));
    return labels;
}

// Handling one event may post another, such as a layout that leads to a repaint, so one pass may
// not be enough. It doesn't wait for timers or answers still to come.
void settleList()
{
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents();
}

// The colour the page shows inside the box of a history row (whose rect is in the list's
// coordinates), or 0 when the box is not painted there: no different from the gap below it.
QRgb paintedBoxColour(PageScaffold &page, const QWidget &list, const QRect &row)
{
    const QImage shot = page.viewport()->grab().toImage();
    // A row's rect includes the gap below its box. With a top of 0, a height of 48 and a gap of 8,
    // the box covers 0 to 39 and this point lies at y 20.
    const QPoint inBox = list.mapTo(page.viewport(), QPoint(row.left() + 4, row.top() + (row.height() - PastStayDelegate::gap) / 2));
    // In the same example bottom() is 47, so this point lies at y 43, in the middle of the gap.
    const QPoint inGap = list.mapTo(page.viewport(), QPoint(row.left() + 4, row.bottom() - PastStayDelegate::gap / 2));
    // Points outside the viewport are refused before a pixel is read. An opaque pixel has an alpha
    // of 255, so the returned 0 can't be mistaken for a real colour.
    if (!shot.rect().contains(inBox) || !shot.rect().contains(inGap) || shot.pixel(inBox) == shot.pixel(inGap))
        return 0;
    return shot.pixel(inBox);
}

// A history list alone on a page 400 wide, where the times go on a second line.
struct HistoryOnAPage
{
    // The body runs after the members have been initialised, so list already exists although it is
    // declared last.
    HistoryOnAPage()
    {
        list->setModel(&model);
        page.addSection(list);
        page.resize(400, 800);
        page.show();
    }

    // Declared before the page so that it is destroyed after it, and the list on the page doesn't
    // outlive its model.
    PastStaysModel model;
    PageScaffold page;
    PastStaysView *list = new PastStaysView;
};

} // namespace

// Has no members, so the tests share no page or server and can run alone or in any order. A slot
// ending in _data supplies the rows for the slot named before the suffix, which then runs once for
// each row.
class TestFrontDeskPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { applyAppTheme(*qApp); }

    void defaultCheckOutIsTomorrowAtEleven_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("checkOut");
        QTest::newRow("afternoon") << QDateTime(QDate(2026, 3, 3), QTime(15, 20)) << QDateTime(QDate(2026, 3, 4), QTime(11, 0));
        // Half a second before eleven, the coming eleven o'clock is still today's, yet the default
        // must be tomorrow's. The February and December rows check that the day rolls over into
        // the next month and year.
        QTest::newRow("just before eleven") << QDateTime(QDate(2026, 3, 3), QTime(10, 59, 59, 500))
                                            << QDateTime(QDate(2026, 3, 4), QTime(11, 0));
        QTest::newRow("end of February") << QDateTime(QDate(2026, 2, 28), QTime(0, 0)) << QDateTime(QDate(2026, 3, 1), QTime(11, 0));
        QTest::newRow("new year's eve") << QDateTime(QDate(2026, 12, 31), QTime(23, 59)) << QDateTime(QDate(2027, 1, 1), QTime(11, 0));
    }
    void defaultCheckOutIsTomorrowAtEleven()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, checkOut);
        // The function is static and takes the time as an argument, so neither a page nor a clock
        // is needed.
        QCOMPARE(CheckInForm::defaultCheckOut(now), checkOut);
    }

    void formStartsEmptyWithTheDefaultCheckOut()
    {
        Fixture f;
        f.open();

        // The fake clock stands at 5 March, 14:07, so tomorrow at eleven is 6 March, 11:00.
        QCOMPARE(f.form().checkOut(), QDateTime(QDate(2026, 3, 6), QTime(11, 0)));
        QCOMPARE(f.form().checkOutField()->value(), QStringLiteral("06 Mar, 11:00 AM"));
        QVERIFY(!f.form().selectedRoom());
        QCOMPARE(f.form().roomField()->shownText(), QStringLiteral("Select room…"));
        QCOMPARE(f.form().submitButton()->text(), QStringLiteral("Check in & activate room QR"));
        // The rooms have loaded and some of them are active, so the note has no reason to show.
        QVERIFY(f.form().noRoomsNote()->isHidden());
    }

    void roomChoicesAreTheActiveRoomsWithOccupiedOnesDisabled()
    {
        Fixture f;
        f.open();

        // Rooms are ordered by number and not as text, which would put 101 before 9. The room
        // without a number comes last and repeats its label after the "#". The archived room is
        // left out, and the two disabled entries are those whose access codes appear in the stays.
        QCOMPARE(itemLabels(f.form().roomField()),
                 (QStringList{"Room 9 (#9) — occupied [disabled]", "Room 101 (#101) — occupied [disabled]",
                              "Room 102 (#102)", "Room 12 (#Room 12)"}));
        // The entry carries the access code, not the room's id "r2", because a check-in sends the
        // code.
        QCOMPARE(f.form().roomField()->items().at(2).value.toString(), QStringLiteral("c102"));

        f.chooseRoom(QStringLiteral("c102"));
        QCOMPARE(f.form().selectedRoom(), std::optional<QString>(QStringLiteral("c102")));
        QCOMPARE(f.form().roomField()->shownText(), QStringLiteral("Room 102 (#102)"));
    }

    void noRoomsNoteOnlyOnceRoomsHaveLoaded_data()
    {
        QTest::addColumn<ScriptedReply>("answer");
        QTest::addColumn<bool>("noteShown");
        QTest::newRow("no rooms") << ScriptedReply::json(200, QJsonArray()) << true;
        QTest::newRow("only archived rooms")
            << ScriptedReply::json(200, QJsonArray{roomJson("r5", "Room 105", "105", "c105", "auto", "archived")}) << true;
        // After a failed load it is unknown whether there are rooms, so the note must stay hidden.
        QTest::newRow("failed load") << ScriptedReply::json(400, QJsonObject{{QStringLiteral("message"), QStringLiteral("No")}})
                                     << false;
    }
    void noRoomsNoteOnlyOnceRoomsHaveLoaded()
    {
        QFETCH(ScriptedReply, answer);
        QFETCH(bool, noteShown);
        Fixture f;
        // Replaces the fixture's route before the page is created, so the very first read gets
        // this answer. open() can't be used here because it waits for rooms to appear.
        f.rig.server.route("GET", "/api/table", answer);
        f.page = new FrontDeskPage(frontDeskServices(f.context), &f.window);
        f.window.show();
        // No events have been processed for an answer yet, so this sees the state before loading
        // has finished.
        QVERIFY(f.form().noRoomsNote()->isHidden()); // still loading
        QTRY_VERIFY(f.rig.server.count("GET", "/api/table") == 1);
        // isVisibleTo() asks whether the note would show if the page did, so the result doesn't
        // depend on the state of the window.
        QTRY_COMPARE(f.form().noRoomsNote()->isVisibleTo(f.page), noteShown);
        QVERIFY(f.form().roomField()->items().isEmpty());
        // Without an active room the room QR section takes no space.
        QVERIFY(f.page->roomQrList()->isHidden());
    }

    void submitChecksBeforeSending_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("registration");
        QTest::addColumn<bool>("chooseRoom");
        QTest::addColumn<int>("hoursLater");
        QTest::addColumn<QString>("nameError");
        QTest::addColumn<QString>("registrationError");
        QTest::addColumn<QString>("toast");
        // An expected text left empty means that no such message may appear. Blank fields are
        // reported beside the field and without a toast, while a missing room or a late check-out
        // gives a toast and no field errors.
        QTest::newRow("blank name") << "" << "98765" << true << 0 << "Required" << "" << "";
        QTest::newRow("name of blanks") << "   " << "98765" << true << 0 << "Required" << "" << "";
        // Both fields must be marked in one go, so the check doesn't stop at the first blank one.
        QTest::newRow("both blank") << "" << " " << true << 0 << "Required" << "Required" << "";
        QTest::newRow("no room") << "Asha Rao" << "98765" << false << 0 << "" << "" << "Select a room";
        // A check-out equal to the present moment already counts as too late.
        QTest::newRow("check-out reached while the form was open")
            << "Asha Rao" << "98765" << true << 21 << "" << "" << "Checkout must be in the future";
        QTest::newRow("check-out passed") << "Asha Rao" << "98765" << true << 30 << "" << "" << "Checkout must be in the future";
    }
    void submitChecksBeforeSending()
    {
        QFETCH(QString, name);
        QFETCH(QString, registration);
        QFETCH(bool, chooseRoom);
        QFETCH(int, hoursLater);
        QFETCH(QString, nameError);
        QFETCH(QString, registrationError);
        QFETCH(QString, toast);
        Fixture f;
        f.open();
        f.fill(name, registration);
        if (chooseRoom)
            f.chooseRoom(QStringLiteral("c102"));
        // 14:07 plus 21 h minus 7 min is 11:00 the next day, the check-out itself.
        f.rig.clock.setNow(f.rig.clock.now().addSecs(hoursLater * 3600 - (hoursLater == 21 ? 7 * 60 : 0)));

        f.form().submitButton()->click();

        QCOMPARE(f.form().guestNameError()->text(), nameError);
        QCOMPARE(f.form().registrationError()->text(), registrationError);
        QCOMPARE(f.form().guestNameError()->isVisibleTo(&f.form()), !nameError.isEmpty());
        if (toast.isEmpty()) {
            QVERIFY(!f.toast());
        } else {
            QVERIFY(f.toast());
            QCOMPARE(f.toast()->title, toast);
            QVERIFY(f.toast()->isError);
        }
        // A count of 0 straight after the click would prove little, so a wrongly sent request gets
        // time to arrive first.
        QTest::qWait(50);
        QCOMPARE(f.posts("/api/pms/check-in"), 0);
        QVERIFY(!f.form().isBusy());
    }

    void checkInSendsTheFormAndClearsIt()
    {
        Fixture f;
        f.open();
        // The reply is held until releaseHeld(), which keeps the form busy for as long as the test
        // needs to look at it.
        f.rig.server.route("POST", "/api/pms/check-in",
                           ScriptedReply::json(201, stayJson("s9", "Asha Rao", "98765 43210", "102", "c102",
                                                             "2026-03-06T05:30:00.000Z"))
                               .held());
        // The spaces around both values must be gone from the request, while the one inside the
        // number stays.
        f.fill(QStringLiteral("  Asha Rao "), QStringLiteral(" 98765 43210"));
        f.chooseRoom(QStringLiteral("c102"));
        const int staysReads = f.rig.server.count("GET", "/api/pms/stays");

        f.form().submitButton()->click();
        // A held reply means the request has reached the server and is waiting there.
        QTRY_COMPARE(f.rig.server.heldCount(), 1);
        QVERIFY(f.form().isBusy());
        QCOMPARE(f.form().submitButton()->text(), QStringLiteral("Checking in…"));
        QVERIFY(f.form().submitButton()->isSpinnerShown());
        // A busy form takes no second submit, from the button or otherwise.
        f.form().submitButton()->click();
        // Calls the form directly, so the form itself has to refuse and can't lean on its button
        // being busy.
        f.form().submit();
        QTest::qWait(50);
        QCOMPARE(f.posts("/api/pms/check-in"), 1);

        const QJsonObject body = f.rig.server.requestsTo("POST", "/api/pms/check-in").first().jsonBody().toObject();
        // QJsonObject returns its keys sorted, so this compares the complete set: a missing or an
        // extra field would fail.
        QCOMPARE(body.keys(), (QStringList{"accessCode", "checkOutAt", "guestName", "registrationNumber"}));
        QCOMPARE(body.value(QLatin1String("guestName")).toString(), QStringLiteral("Asha Rao"));
        QCOMPARE(body.value(QLatin1String("registrationNumber")).toString(), QStringLiteral("98765 43210"));
        QCOMPARE(body.value(QLatin1String("accessCode")).toString(), QStringLiteral("c102"));
        const QString checkOutAt = body.value(QLatin1String("checkOutAt")).toString();
        // The pattern asks for UTC with milliseconds and a closing "Z", as in
        // 2026-03-06T05:30:00.000Z.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z$")).match(checkOutAt).hasMatch(),
                 qPrintable(checkOutAt));
        // QDateTime compares moments, not their written form, so the UTC text equals local eleven
        // o'clock whatever the time zone of the machine.
        QCOMPARE(QDateTime::fromString(checkOutAt, Qt::ISODateWithMs), QDateTime(QDate(2026, 3, 6), QTime(11, 0)));

        f.rig.server.releaseHeld();
        QTRY_VERIFY(!f.form().isBusy());
        // The toast isn't waited for: it has to be there by the time the form stops being busy.
        QVERIFY(f.toast());
        QCOMPARE(f.toast()->title, QStringLiteral("Checked in"));
        QCOMPARE(f.toast()->detail, QStringLiteral("Asha Rao · Room 102 — room QR is now active."));
        QVERIFY(!f.toast()->isError);
        QCOMPARE(f.form().guestNameField()->text(), QString());
        QCOMPARE(f.form().registrationField()->text(), QString());
        QVERIFY(!f.form().selectedRoom());
        QCOMPARE(f.form().roomField()->shownText(), QStringLiteral("Select room…"));
        // The clock hasn't moved, so the cleared form arrives at the same default as before.
        QCOMPARE(f.form().checkOut(), QDateTime(QDate(2026, 3, 6), QTime(11, 0)));
        QCOMPARE(f.form().submitButton()->text(), QStringLiteral("Check in & activate room QR"));
        // Both stay lists are read again.
        QTRY_COMPARE(f.rig.server.count("GET", "/api/pms/stays"), staysReads + 2);
    }

    void failedCheckInKeepsTheForm()
    {
        Fixture f;
        f.open();
        f.rig.server.route("POST", "/api/pms/check-in",
                           ScriptedReply::json(409, QJsonObject{{QStringLiteral("message"),
                                                                 QStringLiteral("Room 102 already has a guest checked in.")}}));
        f.fill(QStringLiteral("Asha Rao"), QStringLiteral("98765 43210"));
        f.chooseRoom(QStringLiteral("c102"));
        // Taken after the page has opened, so that a later difference can come from the check-in
        // alone.
        const int staysReads = f.rig.server.count("GET", "/api/pms/stays");

        f.form().submitButton()->click();
        QTRY_VERIFY(f.toast());

        QCOMPARE(f.toast()->title, QStringLiteral("Room 102 already has a guest checked in."));
        QVERIFY(f.toast()->isError);
        QVERIFY(!f.form().isBusy());
        QCOMPARE(f.form().submitButton()->text(), QStringLiteral("Check in & activate room QR"));
        QCOMPARE(f.form().guestNameField()->text(), QStringLiteral("Asha Rao"));
        QCOMPARE(f.form().registrationField()->text(), QStringLiteral("98765 43210"));
        QCOMPARE(f.form().selectedRoom(), std::optional<QString>(QStringLiteral("c102")));
        QCOMPARE(f.form().checkOut(), QDateTime(QDate(2026, 3, 6), QTime(11, 0)));
        // A refused check-in changed nothing on the server, so the stays aren't read again.
        QCOMPARE(f.rig.server.count("GET", "/api/pms/stays"), staysReads);
    }

    // Typed and clicked as a user does; the user leaves the front desk before the answer.
    void checkInFinishesWhenThePageIsLeft()
    {
        Fixture f;
        f.open();
        f.rig.server.route("POST", "/api/pms/check-in",
                           ScriptedReply::json(201, stayJson("s9", "Asha Rao", "98765", "102", "c102",
                                                             "2026-03-06T05:30:00.000Z"))
                               .held());
        QTest::keyClicks(f.form().guestNameField(), QStringLiteral("Asha Rao"));
        QTest::keyClicks(f.form().registrationField(), QStringLiteral("98765"));
        f.chooseRoom(QStringLiteral("c102"));
        // The zero timer delays the click until the wait below runs the event loop, so it is
        // handled inside the loop as a user's click is. With the button as context, the call is
        // dropped if the button goes first.
        QTimer::singleShot(0, f.form().submitButton(),
                           [button = f.form().submitButton()] { QTest::mouseClick(button, Qt::LeftButton); });
        QTRY_COMPARE(f.rig.server.heldCount(), 1);

        // exchange() clears the fixture's pointer and hands over the old page, so the destructor
        // doesn't delete it a second time.
        delete std::exchange(f.page, nullptr);
        // Set while the check-in is still held, so that any read following its answer already
        // finds the new guest.
        f.rig.server.route("GET", "/api/pms/stays",
                           ScriptedReply::json(200, QJsonArray{stays.at(0), stays.at(1),
                                                               stayJson("s9", "Asha Rao", "98765", "102", "c102",
                                                                        "2026-03-06T05:30:00.000Z")}));
        f.rig.server.releaseHeld();

        // The page that sent the request is gone, so the answer has to be handled by something
        // that outlives it.
        QTRY_VERIFY(f.toast());
        QCOMPARE(f.toast()->title, QStringLiteral("Checked in"));
        QCOMPARE(f.toast()->detail, QStringLiteral("Asha Rao · Room 102 — room QR is now active."));
        // Back on the front desk: the guest is listed and the room is taken, without a refresh.
        f.page = new FrontDeskPage(frontDeskServices(f.context), &f.window);
        // A widget added to a window that is already visible stays hidden until it is shown
        // itself.
        f.page->show();
        QTRY_COMPARE(f.page->currentStays()->shownStays().size(), 3);
        QCOMPARE(f.page->currentStays()->shownStays().at(2).guestName, QStringLiteral("Asha Rao"));
        // The room is taken because the new stay carries its access code, although the rooms route
        // still gives its original answer.
        QTRY_VERIFY(itemLabels(f.form().roomField()).contains(QStringLiteral("Room 102 (#102) — occupied [disabled]")));
    }

    void aFailedCheckInIsReportedWhenThePageIsLeft()
    {
        Fixture f;
        f.open();
        f.rig.server.route("POST", "/api/pms/check-in",
                           ScriptedReply::json(409, QJsonObject{{QStringLiteral("message"),
                                                                 QStringLiteral("Room 102 already has a guest checked in.")}})
                               .held());
        f.fill(QStringLiteral("Asha Rao"), QStringLiteral("98765"));
        f.chooseRoom(QStringLiteral("c102"));
        f.form().submitButton()->click();
        // The page must not be deleted before the request has reached the server, or the test
        // would cover a request that was never sent.
        QTRY_COMPARE(f.rig.server.heldCount(), 1);

        delete std::exchange(f.page, nullptr);
        f.rig.server.releaseHeld();

        QTRY_VERIFY(f.toast());
        QCOMPARE(f.toast()->title, QStringLiteral("Room 102 already has a guest checked in."));
        // With no form left to keep the input, the toast is how the user learns of the refusal.
        QVERIFY(f.toast()->isError);
    }

    // The answer comes between the two clicks of a double-click, as it does from a quick backend.
    void aDoubleClickChecksInOnceAndLeavesNoErrors()
    {
        Fixture f;
        f.open();
        // This reply isn't held, so it can arrive between the two presses.
        f.rig.server.route("POST", "/api/pms/check-in",
                           ScriptedReply::json(201, stayJson("s9", "Asha Rao", "98765", "102", "c102",
                                                             "2026-03-06T05:30:00.000Z")));
        f.fill(QStringLiteral("Asha Rao"), QStringLiteral("98765"));
        f.chooseRoom(QStringLiteral("c102"));
        AppButton *button = f.form().submitButton();
        // The native window exists because open() has shown it.
        QWindow *window = f.window.windowHandle();
        const QPoint local = button->mapTo(&f.window, button->rect().center());
        const QPoint global = button->mapToGlobal(button->rect().center());
        // Feeds the events in at window level with timestamps chosen here, so Qt decides by itself
        // what counts as a double-click. Separate QTest clicks are spaced so that they don't form
        // one.
        const auto press = [&](QEvent::Type type, Qt::MouseButtons buttons, int timestamp) {
            qt_handleMouseEvent(window, local, global, buttons, Qt::LeftButton, type, Qt::NoModifier, timestamp);
        };
        // Starting 10 seconds after the last simulated mouse event keeps the first press from
        // pairing with an earlier click.
        const int start = QTest::lastMouseTimestamp + 10000;

        press(QEvent::MouseButtonPress, Qt::LeftButton, start);
        press(QEvent::MouseButtonRelease, Qt::NoButton, start + 40);
        QTRY_VERIFY(f.toast());
        QTRY_VERIFY(!f.form().isBusy());
        // By its timestamp this press comes 120 ms after the first, which makes the pair a
        // double-click however long the waits above really took.
        press(QEvent::MouseButtonPress, Qt::LeftButton, start + 120);
        press(QEvent::MouseButtonRelease, Qt::NoButton, start + 160);
        QTest::qWait(50);

        QCOMPARE(f.posts("/api/pms/check-in"), 1);
        QCOMPARE(f.toast()->title, QStringLiteral("Checked in"));
        // By now the form has been cleared, so a second submit would have marked the empty fields
        // as "Required".
        QCOMPARE(f.form().guestNameError()->text(), QString());
        QCOMPARE(f.form().registrationError()->text(), QString());
        QCOMPARE(f.form().guestNameField()->text(), QString());
    }

    void pickingTheCheckOut_data()
    {
        QTest::addColumn<bool>("pickDate");
        QTest::addColumn<bool>("pickTime");
        QTest::addColumn<QDateTime>("checkOut");
        // The expected values start from the default check-out of 6 March, 11:00. Leaving the time
        // picker keeps 11:00 on the newly picked day, and leaving the date picker keeps both
        // parts.
        QTest::newRow("date and time") << true << true << QDateTime(QDate(2026, 3, 10), QTime(9, 45));
        QTest::newRow("time picker cancelled keeps the hour and minute")
            << true << false << QDateTime(QDate(2026, 3, 10), QTime(11, 0));
        QTest::newRow("date picker cancelled changes nothing") << false << false << QDateTime(QDate(2026, 3, 6), QTime(11, 0));
    }
    void pickingTheCheckOut()
    {
        QFETCH(bool, pickDate);
        QFETCH(bool, pickTime);
        QFETCH(QDateTime, checkOut);
        Fixture f;
        f.open();

        QTest::mouseClick(f.form().checkOutField()->box(), Qt::LeftButton);
        // A QPointer turns null if the dialog is deleted, so the check below can't be fooled by a
        // stale address.
        QPointer<DatePickerDialog> dates = f.form().datePicker();
        QVERIFY(dates);
        QVERIFY(dates->isVisible());
        if (!pickDate) {
            dates->reject();
        } else {
            // The signal is emitted by hand, followed by accept(), in place of clicking a day in
            // the calendar.
            Q_EMIT dates->datePicked(QDate(2026, 3, 10));
            dates->accept();
            QPointer<TimePickerDialog> times = f.form().timePicker();
            QVERIFY(times);
            // The second dialog opens straight after the first and starts from the time the form
            // already has.
            QCOMPARE(times->time(), QTime(11, 0));
            if (pickTime) {
                Q_EMIT times->timePicked(QTime(9, 45));
                times->accept();
            } else {
                times->reject();
            }
        }

        QCOMPARE(f.form().checkOut(), checkOut);
        // The time shown has minutes but no seconds, so none may hide in the value.
        QCOMPARE(f.form().checkOut().time().second(), 0);
        QCOMPARE(f.form().checkOutField()->value(), formatDateTime(checkOut));
    }

    void datePickerRunsFromTodayForAYear()
    {
        Fixture f;
        f.open();
        f.form().pickCheckOut();
        DatePickerDialog *dates = f.form().datePicker();
        QVERIFY(dates);
        // The range follows the fake clock and not the computer's: from 5 March 2026 to the same
        // day a year later. The selected day is that of the form's check-out, not today.
        QCOMPARE(dates->calendar()->minimumDate(), QDate(2026, 3, 5));
        QCOMPARE(dates->calendar()->maximumDate(), QDate(2027, 3, 5));
        QCOMPARE(dates->calendar()->selectedDate(), QDate(2026, 3, 6));
        dates->reject();
    }

    void roomCardsTellWhichQrsWork()
    {
        Fixture f;
        f.open();
        RoomQrControlList &list = *f.page->roomQrList();

        // Two codes work: "auto" with a guest (r1) and "on" (r3). The "auto" room without a guest
        // (r2) and the "off" room (r4) don't count, even though r4 is occupied. The archived fifth
        // room is in neither number.
        QCOMPARE(list.countLine()->text(), QStringLiteral("4 rooms · 2 QRs active"));
        QStringList order;
        for (const RoomQrControlCard::Room &room : list.shownRooms())
            order.append(room.qr.id);
        // By room number this is 9, 101, 102 and then the room without one, the same order as in
        // the form's dropdown.
        QCOMPARE(order, (QStringList{"r4", "r1", "r2", "r3"}));
        QCOMPARE(f.card("r1")->statusLine()->accessibleName(), QStringLiteral("QR is ACTIVE · guest checked in"));
        QCOMPARE(f.card("r2")->statusLine()->accessibleName(), QStringLiteral("QR is inactive · no guest"));
        // The part about the guest belongs to "auto", where the guest decides. For "on" and "off"
        // the line ends after the state.
        QCOMPARE(f.card("r3")->statusLine()->accessibleName(), QStringLiteral("QR is ACTIVE"));
        QCOMPARE(f.card("r4")->statusLine()->accessibleName(), QStringLiteral("QR is inactive"));
        QCOMPARE(f.card("r2")->modeControl()->selectedIndex(), 0);
        QCOMPARE(f.card("r4")->modeControl()->selectedIndex(), 2);
        // The link joins the base address, the hotel's slug and the room's access code, so it
        // can't be built until both reads are in.
        QCOMPARE(f.card("r2")->room().guestLink,
                 std::optional<QString>(guestAppBaseUrl() + QStringLiteral("/menu/seaview?mode=guest&room=c102")));
    }

    void aLongAccessCodeIsShortened()
    {
        // Twenty characters become the first 16 and an ellipsis. Seventeen stay whole, because a
        // shortened form would be just as long.
        QCOMPARE(RoomQrControlCard::shownCode(QStringLiteral("abcdefghijklmnopqrst")), QStringLiteral("abcdefghijklmnop…"));
        QCOMPARE(RoomQrControlCard::shownCode(QStringLiteral("abcdefghijklmnopq")), QStringLiteral("abcdefghijklmnopq"));
    }

    void copyingTheGuestLink()
    {
        Fixture f;
        f.open();
        f.card("r2")->copyLinkButton()->click();

        // The clipboard is shared by the application, so the exact link is compared and not merely
        // that something is there.
        QCOMPARE(QGuiApplication::clipboard()->text(), guestAppBaseUrl() + QStringLiteral("/menu/seaview?mode=guest&room=c102"));
        QVERIFY(f.toast());
        QCOMPARE(f.toast()->title, QStringLiteral("Guest link copied"));
        QCOMPARE(f.toast()->detail, QStringLiteral("Use this exact link/QR for this room."));
    }

    void previewShowsTheRoomsCode()
    {
        Fixture f;
        f.open();
        f.card("r2")->previewButton()->click();

        // The dialog must exist as soon as the click returns, since nothing waits for it here.
        auto *preview = f.window.findChild<RoomQrPreviewDialog *>();
        QVERIFY(preview);
        QCOMPARE(preview->codeView()->data(), guestAppBaseUrl() + QStringLiteral("/menu/seaview?mode=guest&room=c102"));
        // Takes the first label found in the dialog as its title, so a label added before it would
        // break this check.
        QVERIFY(preview->findChildren<QLabel *>().first()->text() == QStringLiteral("Room 102 — guest QR"));
    }

    // The dialog is padded 24 on each side, once: the link spans the rest of its width.
    void previewPadsItsContentOnce()
    {
        Fixture f;
        f.open();
        f.card("r2")->previewButton()->click();
        auto *preview = f.window.findChild<RoomQrPreviewDialog *>();
        QVERIFY(preview);
        QWidget *panel = preview->parentWidget();
        QTRY_VERIFY(panel->isVisible());
        QCOMPARE(panel->width(), 320);
        // If the panel and the dialog both added the padding, the link would start at 48 and be
        // 224 wide. With one padding it starts at 24 and is 320 - 48 = 272 wide.
        QCOMPARE(preview->linkText()->mapTo(panel, QPoint()).x(), 24);
        QCOMPARE(preview->linkText()->width(), panel->width() - 2 * 24);
    }

    void noLinkWhileTheHotelIsUnknown()
    {
        Fixture f;
        // Without the hotel's slug no guest link can be formed. The route is replaced before the
        // page is created, so no earlier answer can supply it.
        f.rig.server.route("GET", "/api/restaurant", ScriptedReply::json(403, QJsonObject()));
        f.page = new FrontDeskPage(frontDeskServices(f.context), &f.window);
        QTRY_VERIFY(!f.page->roomQrList()->shownRooms().isEmpty());
        // Gives the refused hotel request time to be answered, so the cards are checked after the
        // refusal and not just before it.
        QTest::qWait(50);
        for (const RoomQrControlCard::Room &room : f.page->roomQrList()->shownRooms()) {
            RoomQrControlCard *card = f.page->roomQrList()->cardOf(room.qr.id);
            QVERIFY(!card->room().guestLink);
            // The buttons are missing altogether, not merely disabled, so code that uses them must
            // expect null.
            QVERIFY(!card->previewButton());
            QVERIFY(!card->copyLinkButton());
        }
    }

    void filtersNarrowTheRooms()
    {
        Fixture f;
        f.open();
        RoomQrControlList &list = *f.page->roomQrList();

        // "10" is found in 101 and 102 but not in 9 or 12. The archived 105 would match as well,
        // but it isn't among the four rooms.
        QTest::keyClicks(list.searchBox(), QStringLiteral("10"));
        QCOMPARE(list.shownRooms().size(), 2);
        QCOMPARE(list.countLine()->text(), QStringLiteral("Showing 2 of 4 rooms"));
        QVERIFY(list.clearFiltersButton()->isVisibleTo(&list));

        list.searchBox()->clearAction()->trigger();
        QCOMPARE(list.shownRooms().size(), 4);
        list.statusChoice()->segments().at(2)->click(); // inactive
        // Index 2 is "on" here but "off" on a card's mode control, because index 0 of this choice
        // stands for no filter. A room switched "on" is active, so together with "inactive"
        // nothing can match.
        list.modeChoice()->segments().at(2)->click();   // on
        QVERIFY(list.shownRooms().isEmpty());
        QVERIFY(list.noMatch()->isVisibleTo(&list));
        QCOMPARE(list.countLine()->text(), QStringLiteral("Showing 0 of 4 rooms"));

        // This button sits inside the message shown for an empty result, separate from
        // clearFiltersButton().
        auto *clear = list.noMatch()->findChild<AppButton *>();
        QVERIFY(clear);
        QCOMPARE(clear->text(), QStringLiteral("Clear filters"));
        clear->click();
        // Clearing has to reset the filter and also both choices, or the controls would show a
        // filter that no longer applies.
        QCOMPARE(list.filter(), RoomQrFilter{});
        QCOMPARE(list.statusChoice()->selectedIndex(), 0);
        QCOMPARE(list.modeChoice()->selectedIndex(), 0);
        QCOMPARE(list.shownRooms().size(), 4);
        QVERIFY(!list.clearFiltersButton()->isVisibleTo(&list));
        QCOMPARE(list.countLine()->text(), QStringLiteral("4 rooms · 2 QRs active"));
    }

    // The QR and Mode choices wrap centred, 16 apart on a line and 8 between lines.
    void filterControlsWrapCentred()
    {
        Fixture f;
        // The narrow window forces the two choices onto separate lines, which the check of their y
        // positions confirms.
        f.open(400, 820);
        RoomQrControlList &list = *f.page->roomQrList();
        QWidget *status = list.statusChoice()->parentWidget();
        QWidget *mode = list.modeChoice()->parentWidget();
        QWidget *controls = status->parentWidget();
        QCOMPARE(mode->parentWidget(), controls);
        QVERIFY2(mode->y() > status->y(), "the choices share a line at this width");
        // QRect::bottom() is the last row inside the rect, hence the extra 1. A line from 0 with a
        // height of 30 has its bottom at 29, and the next one at 38 gives 38 - 29 - 1 = 8.
        QCOMPARE(mode->y() - status->geometry().bottom() - 1, 8);
        for (QWidget *line : {status, mode}) {
            const int left = line->x();
            const int right = controls->width() - line->geometry().right() - 1;
            // An odd remainder can't be split evenly, so the two sides may differ by one pixel.
            QVERIFY2(std::abs(left - right) <= 1, qPrintable(QStringLiteral("%1 left, %2 right").arg(left).arg(right)));
        }
    }

    void choosingAModeSendsItAndReadsTheRoomsAgain()
    {
        Fixture f;
        f.open();
        // QJson values are copies, so changing this object leaves the shared rooms array as it was
        // for the other tests.
        QJsonObject changed = rooms.at(1).toObject();
        changed.insert(QStringLiteral("qrActive"), QStringLiteral("off"));
        f.rig.server.route("PUT", "/api/table/r2", ScriptedReply::json(200, changed));
        const int reads = f.rig.server.count("GET", "/api/table");
        // The list must report the new mode before the click, because the read that follows the
        // change decides what the card shows.
        f.rig.server.route("GET", "/api/table",
                           ScriptedReply::json(200, QJsonArray{rooms.at(0), changed, rooms.at(2), rooms.at(3)}));

        f.card("r2")->modeControl()->segments().at(2)->click();

        QTRY_COMPARE(f.rig.server.count("PUT", "/api/table/r2"), 1);
        // The whole body is compared: a mode change sends the mode and no other room field.
        QCOMPARE(f.rig.server.requestsTo("PUT", "/api/table/r2").first().jsonBody(),
                 QJsonValue(QJsonObject{{QStringLiteral("qrActive"), QStringLiteral("off")}}));
        QTRY_COMPARE(f.rig.server.count("GET", "/api/table"), reads + 1);
        QTRY_COMPARE(f.card("r2")->room().qr.qrActive, QStringLiteral("off"));
        QCOMPARE(f.card("r2")->modeControl()->selectedIndex(), 2);
        // A successful change shows on the card itself and raises no toast.
        QVERIFY(!f.toast());
    }

    void choosingTheCurrentModeSendsNothing()
    {
        Fixture f;
        f.open();
        // Room r2 is already in "auto", which is segment 0.
        f.card("r2")->modeControl()->segments().at(0)->click();
        QTest::qWait(100);
        QCOMPARE(f.rig.server.count("PUT", "/api/table/r2"), 0);
    }

    void aRefusedModeKeepsTheServersMode()
    {
        Fixture f;
        f.open();
        f.rig.server.route("PUT", "/api/table/r2",
                           ScriptedReply::json(403, QJsonObject{{QStringLiteral("message"),
                                                                 QStringLiteral("You do not have permission to do this.")}}));
        const int reads = f.rig.server.count("GET", "/api/table");

        // Segment 1 asks for "on", while the room is in "auto".
        f.card("r2")->modeControl()->segments().at(1)->click();
        // The control shows the server's mode while the change is under way.
        QCOMPARE(f.card("r2")->modeControl()->selectedIndex(), 0);
        QTRY_VERIFY(f.toast());

        QCOMPARE(f.toast()->title, QStringLiteral("You do not have permission to do this."));
        QVERIFY(f.toast()->isError);
        QCOMPARE(f.card("r2")->modeControl()->selectedIndex(), 0);
        QCOMPARE(f.card("r2")->room().qr.qrActive, QStringLiteral("auto"));
        // Nothing has changed on the server after a refusal, so the rooms aren't read again.
        QCOMPARE(f.rig.server.count("GET", "/api/table"), reads);
    }

    void aRefusedModeIsReportedAfterThePageHasGone()
    {
        Fixture f;
        f.open();
        f.rig.server.route("PUT", "/api/table/r2",
                           ScriptedReply::json(403, QJsonObject{{QStringLiteral("message"), QStringLiteral("Not allowed.")}})
                               .held());
        f.card("r2")->modeControl()->segments().at(1)->click();
        QTRY_COMPARE(f.rig.server.heldCount(), 1);
        // Deleted and reset by hand, because the fixture's destructor would otherwise delete the
        // page again.
        delete f.page;
        f.page = nullptr;
        f.rig.server.releaseHeld();

        QTRY_VERIFY(f.toast());
        QCOMPARE(f.toast()->title, QStringLiteral("Not allowed."));
        QVERIFY(f.toast()->isError);
    }

    void currentStaysListTheActiveStays()
    {
        Fixture f;
        f.open();
        CurrentStaysList &current = *f.page->currentStays();

        QCOMPARE(current.title()->countBadge()->label(), QStringLiteral("2"));
        QCOMPARE(current.shownStays().at(0).guestName, QStringLiteral("Priya Sharma"));
        // Gathers the label texts once, both for the searches and for the failure output, so a
        // mismatch prints what was really shown.
        const QStringList texts = [&] {
            QStringList all;
            for (QLabel *label : current.row(0)->findChildren<QLabel *>())
                all.append(label->text());
            return all;
        }();
        QVERIFY2(texts.contains(QStringLiteral("Room 101 · Priya Sharma")), qPrintable(texts.join(u'|')));
        QVERIFY2(texts.contains(QStringLiteral("Reg: REG-2041 · In: 04 Mar, 10:00 AM · Out: 06 Mar, 11:00 AM")),
                 qPrintable(texts.join(u'|')));
        QVERIFY(current.progress()->isHidden());
    }

    void noStaysAndFailedStays_data()
    {
        QTest::addColumn<ScriptedReply>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("none") << ScriptedReply::json(200, QJsonArray()) << "No guests are currently checked in.";
        QTest::newRow("failed") << ScriptedReply::json(400, QJsonObject{{QStringLiteral("message"), QStringLiteral("Stays are resting")}})
                                << "Stays are resting";
    }
    void noStaysAndFailedStays()
    {
        QFETCH(ScriptedReply, answer);
        QFETCH(QString, message);
        Fixture f;
        f.rig.server.route("GET", "/api/pms/stays", answer);
        f.page = new FrontDeskPage(frontDeskServices(f.context), &f.window);
        CurrentStaysList &current = *f.page->currentStays();
        // Checked before any events run, while the first read can't have been answered yet.
        QVERIFY(current.progress()->isVisibleTo(&current));

        QTRY_VERIFY(current.progress()->isHidden());
        // One label serves both cases, showing either the text for an empty list or the server's
        // own message.
        QCOMPARE(current.message()->text(), message);
        QVERIFY(current.message()->isVisibleTo(&current));
        QVERIFY(current.shownStays().isEmpty());
        QCOMPARE(current.title()->countBadge()->label(), QStringLiteral("0"));
        // The route answers both stay lists, so the history must show a plain zero as well, also
        // after a failure.
        QCOMPARE(f.page->pastStays()->countBadge()->label(), QStringLiteral("0"));
    }

    void cancellingTheCheckOutSendsNothing()
    {
        Fixture f;
        f.open();
        AppButton *button = f.page->currentStays()->row(0)->checkOutButton();

        button->click();
        auto *dialog = f.window.findChild<ConfirmDialog *>();
        QVERIFY(dialog);
        // The button counts as running from the moment the question opens, before any request
        // exists. That is what keeps a second press from opening another dialog.
        QVERIFY(button->isRunning());
        const QStringList texts = [&] {
            QStringList all;
            for (QLabel *label : f.window.findChildren<QLabel *>())
                all.append(label->text());
            return all;
        }();
        QVERIFY2(texts.contains(QStringLiteral("Check out Priya Sharma?")), qPrintable(texts.join(u'|')));
        QVERIFY(texts.contains(QStringLiteral("Room 101's QR stops working immediately and any open guest screens are closed.")));
        QCOMPARE(dialog->confirmButton()->text(), QStringLiteral("Check out"));
        QCOMPARE(dialog->confirmButton()->variant(), AppButtonVariant::primary);
        // A second press while the question is open does nothing.
        button->click();
        QCOMPARE(f.window.findChildren<ConfirmDialog *>().size(), 1);

        dialog->cancelButton()->click();
        // Cancelling has to release the button, or the guest could no longer be checked out from
        // this row.
        QTRY_VERIFY(!button->isRunning());
        QTest::qWait(50);
        QCOMPARE(f.posts("/api/pms/check-out/s1"), 0);
        QVERIFY(!f.toast());
    }

    void checkingOut()
    {
        Fixture f;
        f.open();
        QJsonObject ended = stays.at(0).toObject();
        ended.insert(QStringLiteral("status"), QStringLiteral("checked_out"));
        f.rig.server.route("POST", "/api/pms/check-out/s1", ScriptedReply::json(200, ended));
        const int staysReads = f.rig.server.count("GET", "/api/pms/stays");
        // From here on the stays no longer include the first guest. This must be set before the
        // click, since the lists are read again as soon as the check-out succeeds.
        f.rig.server.route("GET", "/api/pms/stays", ScriptedReply::json(200, QJsonArray{stays.at(1)}));

        // Both clicks from inside the running event loop, as the app's are.
        QVERIFY(actInLoop([&] { QTest::mouseClick(f.page->currentStays()->row(0)->checkOutButton(), Qt::LeftButton); },
                          [&] { return f.window.findChild<ConfirmDialog *>() != nullptr; }));
        QVERIFY(actInLoop([&] { QTest::mouseClick(f.window.findChild<ConfirmDialog *>()->confirmButton(), Qt::LeftButton); },
                          [&] { return f.toast().has_value(); }));
        QCOMPARE(f.toast()->title, QStringLiteral("Checked out"));
        QCOMPARE(f.toast()->detail, QStringLiteral("Room 101 QR is now inactive."));
        QCOMPARE(f.posts("/api/pms/check-out/s1"), 1);
        // The stay's id in the path says everything, so the request has no body.
        QVERIFY(f.rig.server.requestsTo("POST", "/api/pms/check-out/s1").first().body.isEmpty());
        // Two more reads are expected, one for the current stays and one for the history.
        QTRY_COMPARE(f.rig.server.count("GET", "/api/pms/stays"), staysReads + 2);
        QTRY_COMPARE(f.page->currentStays()->shownStays().size(), 1);
        // Room 101 is free now, so its "auto" QR stops.
        QTRY_COMPARE(f.card("r1")->statusLine()->accessibleName(), QStringLiteral("QR is inactive · no guest"));
    }

    void aRefusedCheckOutShowsOnTheButton()
    {
        Fixture f;
        f.open();
        f.rig.server.route("POST", "/api/pms/check-out/s1",
                           ScriptedReply::json(400, QJsonObject{{QStringLiteral("message"),
                                                                 QStringLiteral("This guest has already checked out.")}}));
        const int staysReads = f.rig.server.count("GET", "/api/pms/stays");
        AppButton *button = f.page->currentStays()->row(0)->checkOutButton();
        // Attached before the click. The failure is reported by the button's signal, with the
        // message as its first argument.
        QSignalSpy failures(button, &AppButton::failed);

        button->click();
        f.window.findChild<ConfirmDialog *>()->confirmButton()->click();

        QTRY_COMPARE(failures.size(), 1);
        QCOMPARE(failures.first().first().toString(), QStringLiteral("This guest has already checked out."));
        // The button is usable again after a refusal, so the user can retry.
        QVERIFY(!button->isRunning());
        QCOMPARE(f.page->currentStays()->shownStays().size(), 2);
        QCOMPARE(f.rig.server.count("GET", "/api/pms/stays"), staysReads);
        // The button's own message is not a "Checked out" toast.
        const std::optional<ToastMessage> shown = f.toast();
        QVERIFY(!shown || shown->title != QStringLiteral("Checked out"));
    }

    // Another read of the stays (a check-in, a refresh) comes while a check-out waits for its answer.
    void aCheckOutUnderWayKeepsItsRowThroughANewRead()
    {
        Fixture f;
        f.open();
        f.rig.server.route("POST", "/api/pms/check-out/s1",
                           ScriptedReply::json(400, QJsonObject{{QStringLiteral("message"),
                                                                 QStringLiteral("This guest has already checked out.")}})
                               .held());
        // The QPointers would turn null if the new read rebuilt the row, which is the point tested
        // further down.
        QPointer<CurrentStayRow> row = f.page->currentStays()->row(0);
        QPointer<AppButton> button = row->checkOutButton();
        QSignalSpy failures(button.data(), &AppButton::failed);
        button->click();
        f.window.findChild<ConfirmDialog *>()->confirmButton()->click();
        QTRY_COMPARE(f.rig.server.heldCount(), 1);

        // The same stay with a later check-out. A changed value lets the test see when the new
        // read has reached the list.
        QJsonObject later = stays.at(0).toObject();
        later.insert(QStringLiteral("checkOutAt"), QStringLiteral("2026-03-07T11:00:00"));
        f.rig.server.route("GET", "/api/pms/stays", ScriptedReply::json(200, QJsonArray{later, stays.at(1)}));
        const int staysReads = f.rig.server.count("GET", "/api/pms/stays");
        // Marks the stays as out of date, which makes the page read both lists again without the
        // user doing anything.
        invalidateStays(f.context.read(queryCacheProvider));
        QTRY_COMPARE(f.rig.server.count("GET", "/api/pms/stays"), staysReads + 2);
        QTRY_COMPARE(f.page->currentStays()->shownStays().at(0).checkOutAt, QDateTime(QDate(2026, 3, 7), QTime(11, 0)));

        QVERIFY(row && button);
        // The row is the same object as before, with new data. Replacing it would drop the button
        // that is waiting for its answer.
        QCOMPARE(f.page->currentStays()->row(0), row.data());
        QVERIFY(button->isRunning());
        button->click();
        // The button is still busy, so the click opens no second question.
        QVERIFY(!f.window.findChild<ConfirmDialog *>());
        f.rig.server.releaseHeld();
        QTRY_COMPARE(failures.size(), 1);
        QCOMPARE(failures.first().first().toString(), QStringLiteral("This guest has already checked out."));
        // The failure came through the original button, and the extra click sent nothing.
        QCOMPARE(f.posts("/api/pms/check-out/s1"), 1);
    }

    // The rows are painted at heights measured once for every row alike; a row whose text
    // wraps, or that stacks its button in a narrow window, is as tall as its own widgets need.
    void everyStayRowIsAsTallAsItsTexts_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 1280;
        QTest::newRow("medium") << 700;
        QTest::newRow("narrow") << 480;
    }
    void everyStayRowIsAsTallAsItsTexts()
    {
        QFETCH(int, width);
        Fixture f;
        const QString longName = QStringLiteral("Maximiliana Alexandrovna Konstantinopoulou-Vanderbilt de la Fuente y Montenegro "
                                                "née Castellanos-Oyelaran of the Windermere and Ambleside Estates");
        // The third stay has a name that needs several lines, with short ones before and after it.
        // One height used for every row would therefore show up as an error.
        QJsonArray current{stays.at(0), stays.at(1),
                           stayJson("s3", longName, "REG-2042", "102", "c102", "2026-03-06T11:00:00"),
                           stayJson("s4", "Asha Rao", "REG-2043", "12", "c12", "2026-03-06T11:00:00")};
        f.rig.server.route("GET", "/api/pms/stays", ScriptedReply::json(200, current));
        f.page = new FrontDeskPage(frontDeskServices(f.context), &f.window);
        f.window.resize(width, 820);
        f.page->resize(width, 820);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        CurrentStaysList &list = *f.page->currentStays();
        QTRY_COMPARE(list.shownStays().size(), 4);
        // Lets pending layout events run, so the heights are read after the rows have been
        // arranged.
        QTest::qWait(0);

        QList<int> heights;
        for (int row = 0; row < 4; ++row) {
            CurrentStayRow *shown = list.row(row);
            QVERIFY(shown->isVisible());
            heights.append(shown->height());
            // Each row must have the height it asks for at its own width, neither cut off nor
            // padded to match its neighbours.
            QCOMPARE(shown->height(), shown->heightForWidth(shown->width()));
            // Of the three widths, 480 is the one at which the button goes below the text.
            QCOMPARE(shown->isStacked(), width == 480);
        }
        // The long name takes more lines than the short ones, which are all alike.
        QVERIFY(heights.at(2) > heights.at(0));
        QCOMPARE(heights.at(1), heights.at(0));
        QCOMPARE(heights.at(3), heights.at(0));
    }

    void pastStaysStartCollapsedAndHoldTheOverdueStay()
    {
        Fixture f;
        f.open();
        PastStaysPanel &past = *f.page->pastStays();

        QVERIFY(!past.isExpanded());
        QCOMPARE(past.countBadge()->label(), QStringLiteral("1"));
        QVERIFY(!past.list()->isVisibleTo(&past));
        // The one entry is the stay due out at 09:00, five hours before the fake time. The other
        // stay has until the next day.
        QCOMPARE(past.model()->rowCount(), 1);
        const QModelIndex row = past.model()->index(0);
        QCOMPARE(row.data().toString(), QStringLiteral("Room 9 · Karan Mehta"));
        QCOMPARE(row.data(PastStaysModel::timesRole).toString(), QStringLiteral("04 Mar, 10:00 AM → 05 Mar, 09:00 AM"));
        // The overdue stay is a current stay as well.
        QCOMPARE(f.page->currentStays()->shownStays().at(1).guestName, QStringLiteral("Karan Mehta"));

        QTest::mouseClick(past.header(), Qt::LeftButton);
        QVERIFY(past.isExpanded());
        QVERIFY(past.list()->isVisibleTo(&past));
        QVERIFY(past.emptyText()->isHidden());
        QVERIFY(past.list()->height() > 0);
        // A second click closes the panel again, so the header works both ways.
        QTest::mouseClick(past.header(), Qt::LeftButton);
        QVERIFY(!past.isExpanded());
        QVERIFY(!past.list()->isVisibleTo(&past));
    }

    // A closed history is not laid out at each read; opened, it shows the latest one whole.
    void aHistoryReadWhileClosedShowsWhenOpened()
    {
        Fixture f;
        f.open();
        PastStaysPanel &past = *f.page->pastStays();
        QTest::mouseClick(past.header(), Qt::LeftButton);
        // Opened once to measure the height of a single row, which serves as the unit for the
        // check of three rows below.
        const int oneRow = past.list()->height();
        QVERIFY(oneRow > 0);
        QTest::mouseClick(past.header(), Qt::LeftButton);

        // The two added stays should have left at 08:00 and 07:00 on 5 March. With the one due at
        // 09:00 that makes three in the history, while the first stay isn't due yet.
        f.rig.server.route("GET", "/api/pms/stays",
                           ScriptedReply::json(200, QJsonArray{stays.at(0), stays.at(1),
                                                               stayJson("s5", "Asha Rao", "REG-1", "12", "c12", "2026-03-05T08:00:00"),
                                                               stayJson("s6", "Ravi Iyer", "REG-2", "102", "c102", "2026-03-05T07:00:00")}));
        invalidateStays(f.context.read(queryCacheProvider));
        // The badge follows the read even while the panel is closed.
        QTRY_COMPARE(past.countBadge()->label(), QStringLiteral("3"));

        QTest::mouseClick(past.header(), Qt::LeftButton);
        QCOMPARE(past.model()->rowCount(), 3);
        const QRect last = past.list()->visualRect(past.model()->index(2));
        QVERIFY(last.isValid());
        // The last row's rect still includes its gap, but the list ends at the box, so the gap is
        // subtracted.
        QCOMPARE(past.list()->height(), last.bottom() + 1 - PastStayDelegate::gap);
        // With rows of 40 and a gap of 8 this would be 3 * 40 + 2 * 8 = 136.
        QCOMPARE(past.list()->height(), 3 * oneRow + 2 * PastStayDelegate::gap);
    }

    // Each read shows its own stays' times, whatever the rows of an earlier read showed.
    void aNewReadShowsItsOwnTimes()
    {
        PastStaysModel model;
        Stay stay;
        stay.checkInAt = QDateTime(QDate(2026, 3, 4), QTime(10, 0));
        stay.checkOutAt = QDateTime(QDate(2026, 3, 5), QTime(9, 0));
        model.setStays({stay});
        QCOMPARE(model.index(0).data(PastStaysModel::timesRole).toString(), QStringLiteral("04 Mar, 10:00 AM → 05 Mar, 09:00 AM"));

        Stay longer = stay;
        longer.checkOutAt = QDateTime(QDate(2026, 3, 7), QTime(18, 30));
        // The new stay takes index 0 and pushes the old one to index 1. A text remembered by row
        // number would show the old times in the first row.
        model.setStays({longer, stay});
        QCOMPARE(model.index(0).data(PastStaysModel::timesRole).toString(), QStringLiteral("04 Mar, 10:00 AM → 07 Mar, 06:30 PM"));
        QCOMPARE(model.index(1).data(PastStaysModel::timesRole).toString(), QStringLiteral("04 Mar, 10:00 AM → 05 Mar, 09:00 AM"));
    }

    // A hotel's history outgrows the tallest widget: the page still scrolls to every stay, the
    // last one in particular, and paints each where the page shows it.
    void everyPastStayCanBeScrolledToPastTheWidgetHeightLimit()
    {
        HistoryOnAPage f; // the times on a second line: fewer rows pass the limit
        auto &[model, page, list] = f;
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        Stay stay;
        stay.guestName = QStringLiteral("Priya Sharma");
        stay.roomLabel = QStringLiteral("101");
        stay.checkInAt = QDateTime(QDate(2026, 3, 4), QTime(10, 0));
        stay.checkOutAt = QDateTime(QDate(2026, 3, 6), QTime(11, 0));
        model.setStays({stay});
        const QModelIndex sample = model.index(0);
        // Measured with the same texts and width as the real rows, so that the position of any row
        // can be worked out as index * step.
        const int step = PastStayDelegate().rowHeight(sample.data().toString(),
                                                      sample.data(PastStaysModel::timesRole).toString(), page.contentWidth());
        // QWIDGETSIZE_MAX is 16777215. With a step of 60 this gives 279620 + 2000 = 281620 rows,
        // or 16897200 pixels, which is more than a widget can be high.
        const int count = QWIDGETSIZE_MAX / step + 2000;
        model.setStays(QList<Stay>(count, stay));
        settleList();
        QCOMPARE(list->width(), page.contentWidth());

        const int top = PageScaffold::sideMarginFor(400); // where the list starts in the page
        QScrollBar *bar = page.verticalScrollBar();
        QRgb boxColour = 0;
        // The first two positions lie below the height limit and the last two beyond it, since the
        // limit falls about 2000 rows before the end.
        for (int index : {0, count / 2, count - 1500, count - 100}) {
            // Scrolls so that the top edge of the chosen row meets the top of the viewport, which
            // the mapping below must confirm as y 0.
            bar->setValue(top + index * step);
            settleList();
            const QRect row = list->visualRect(model.index(index));
            QCOMPARE(row.height(), step);
            QCOMPARE(list->mapTo(page.viewport(), row.topLeft()).y(), 0);
            const QRgb painted = paintedBoxColour(page, *list, row);
            QVERIFY2(painted != 0, qPrintable(QString::number(index)));
            // The first row supplies the colour that the later ones must match, so no theme colour
            // is written into the test.
            if (index == 0)
                boxColour = painted;
            QCOMPARE(painted, boxColour);
        }
        bar->setValue(bar->maximum());
        settleList();
        const QRect last = list->visualRect(model.index(count - 1));
        // At the end of the page, the margin and one section gap remain below the last box. A
        // wrong total height would show up here as a shift.
        QCOMPARE(list->mapTo(page.viewport(), QPoint(0, last.bottom() + 1 - PastStayDelegate::gap)).y(),
                 page.viewport()->height() - top - PageScaffold::sectionGap);
        QCOMPARE(paintedBoxColour(page, *list, last), boxColour);
    }

    // On the front desk page, a history longer than the part of the list the page holds at
    // once still scrolls to its last stay, painted where the page shows it.
    void theLastPastStayCanBeScrolledToOnThePage()
    {
        Fixture f;
        f.open(480, 820);
        // Enough rows to pass the window at the lowest a row can be, whatever the fonts.
        const int lowestRow = PastStayDelegate().rowHeight(QString(), QString(), 10000);
        // Dividing by the lowest possible height gives the largest number of rows that could fit,
        // so a thousand more exceed the limit with any font.
        const int count = TallContent::windowLimit / lowestRow + 1000;
        QJsonArray history;
        for (int i = 0; i < count; ++i) {
            QJsonObject stay = stayJson(QStringLiteral("p%1").arg(i), QStringLiteral("Guest %1").arg(i), QStringLiteral("REG"),
                                        QStringLiteral("12"), QStringLiteral("c12"), QStringLiteral("2026-03-01T11:00:00"));
            // These stays have ended, so they belong in the history by their status and not just
            // by their dates.
            stay.insert(QStringLiteral("status"), QStringLiteral("checked_out"));
            history.append(stay);
        }
        f.rig.server.route("GET", "/api/pms/stays", ScriptedReply::json(200, history));
        invalidateStays(f.context.read(queryCacheProvider));
        PastStaysPanel &past = *f.page->pastStays();
        QTRY_COMPARE(past.countBadge()->label(), QString::number(count));
        QTest::mouseClick(past.header(), Qt::LeftButton);
        settleList();
        PastStaysView &list = *past.list();
        // The list's widget covers a part of its full content, which is the case this test is
        // about.
        QVERIFY(list.fullHeight() > list.height());

        QScrollBar *bar = f.page->verticalScrollBar();
        bar->setValue(bar->maximum());
        settleList();
        const QModelIndex lastStay = past.model()->index(count - 1);
        // Checks that the index really belongs to the last stay before its position is used.
        QCOMPARE(lastStay.data().toString(), QStringLiteral("Room 12 · Guest %1").arg(count - 1));
        const QRect last = list.visualRect(lastStay);
        QCOMPARE(last.bottom() + 1 - PastStayDelegate::gap, list.height()); // the list ends with it
        const int bottom = list.mapTo(f.page->viewport(), QPoint(0, list.height())).y();
        // The end of the list must lie inside the viewport with room for a whole row above it, so
        // the last stay is fully visible.
        QVERIFY(bottom > last.height() && bottom < f.page->viewport()->height());
        QVERIFY(paintedBoxColour(*f.page, list, last) != 0);
    }

    // The page scrolls the history, never the list itself: the wheel over its rows is left to
    // the page, also where the rows run past the part of the list the page shows at once.
    void theWheelOverTheHistoryIsLeftToThePage()
    {
        HistoryOnAPage f;
        auto &[model, page, list] = f;
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        Stay stay;
        stay.guestName = QStringLiteral("Priya Sharma");
        stay.roomLabel = QStringLiteral("101");
        model.setStays(QList<Stay>(TallContent::windowLimit / 40 + 1000, stay)); // rows are over 40 high
        settleList();
        QVERIFY(list->fullHeight() > list->height());

        const QRect first = list->visualRect(model.index(0));
        const QPoint over = list->mapTo(page.viewport(), first.center());
        // childAt() finds the innermost widget under the point, which is the one a real wheel
        // event would reach.
        QWidget *target = page.viewport()->childAt(over);
        QVERIFY(target && list->isAncestorOf(target));
        // An angle of -120 is one notch of an ordinary mouse wheel, turned towards the user.
        QWheelEvent wheel(target->mapFrom(page.viewport(), over), page.viewport()->mapToGlobal(over), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
        settleList();
        // An ignored event is what lets Qt pass the wheel on to the parents. If the list accepted
        // it, the page would stop scrolling over the history.
        QVERIFY(!wheel.isAccepted());
        // The row has kept its place within the list, so the list hasn't scrolled its own content.
        QCOMPARE(list->visualRect(model.index(0)), first);
    }

    void refreshReadsEverythingAgain()
    {
        Fixture f;
        f.open();
        // These two counts hide the arrays of the same names for the rest of the function.
        const int rooms = f.rig.server.count("GET", "/api/table");
        const int stays = f.rig.server.count("GET", "/api/pms/stays");

        auto refresh = f.page->refresh();
        // Both stay lists and the rooms have to be read again, hence two more requests here and
        // one more below.
        QTRY_COMPARE(f.rig.server.count("GET", "/api/pms/stays"), stays + 2);
        QTRY_COMPARE(f.rig.server.count("GET", "/api/table"), rooms + 1);
    }

    void guestDetailsNeverReachTheLog()
    {
        // Static because a message handler is a plain function pointer, so the lambda can't
        // capture a local. It therefore keeps its content between runs and is cleared first.
        static QStringList logged;
        logged.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &message) { logged.append(message); });
        {
            // The inner scope destroys the fixture while the handler is still installed, so
            // messages from taking the page down are collected as well.
            Fixture f;
            f.open();
            f.rig.server.route("POST", "/api/pms/check-in",
                               ScriptedReply::json(409, QJsonObject{{QStringLiteral("message"), QStringLiteral("Busy")}}));
            // Both requests are refused so that the error paths run too, where a message might
            // quote the request.
            f.rig.server.route("POST", "/api/pms/check-out/s1", ScriptedReply::json(400, QJsonObject()));
            f.fill(QStringLiteral("Zara Quentin"), QStringLiteral("REG-777"));
            f.chooseRoom(QStringLiteral("c102"));
            f.form().submitButton()->click();
            QTRY_VERIFY(f.toast());
            f.page->currentStays()->row(0)->checkOutButton()->click();
            f.window.findChild<ConfirmDialog *>()->confirmButton()->click();
            // Waits for the refusal to be handled, so that anything logged along the way is in the
            // list.
            QTRY_VERIFY(!f.page->currentStays()->row(0)->checkOutButton()->isRunning());
        }
        qInstallMessageHandler(previous);
        for (const QString &line : std::as_const(logged)) {
            // Covers what the user typed, the room's access code, and details that arrived from
            // the server.
            for (const QString &secret : {QStringLiteral("Zara Quentin"), QStringLiteral("REG-777"), QStringLiteral("c102"),
                                          QStringLiteral("Priya Sharma"), QStringLiteral("REG-2041")})
                QVERIFY2(!line.contains(secret), qPrintable(line));
        }
    }
};

// The class is defined in a .cpp file, so its generated moc code has to be included after it, or
// the slots and signals would not link.
QTEST_MAIN(TestFrontDeskPage)
#include "tst_frontdeskpage.moc"

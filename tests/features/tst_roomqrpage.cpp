/*
 * Drives the room QR page as a user would, through its fields, buttons, mouse and keyboard, over a
 * scripted server and fake time. Each test builds a Fixture, which sets default replies and puts
 * the fakes into the AppContext; open() then creates the page and, unless told otherwise, waits
 * for its reads. Routes replaced before open() shape the first load, and those replaced afterwards
 * answer the next request. Outcomes are read from widgets, the toast host, the server's recorded
 * requests and the recording save dialog, printer and launcher.
 */
#include "core/platformproviders.h"
#include "core/rooms/roomqrs.h"
#include "core/session/sessionproviders.h"
#include "features/rooms/bulkroomqrcard.h"
#include "features/rooms/createroomqrcard.h"
#include "features/rooms/currentqrpreview.h"
#include "features/rooms/guestlink.h"
#include "features/rooms/printqrcardsdialog.h"
#include "features/rooms/qrlibrarypreviewdialog.h"
#include "features/rooms/qrlibraryrow.h"
#include "features/rooms/qrlibrarysection.h"
#include "ui/widgetrowview.h"
#include "features/rooms/roomqrpill.h"
#include "core/rooms/roomqrcreation.h"
#include "features/rooms/qrsectionheading.h"
#include "features/rooms/roomqrcodespage.h"
#include "roomqrcardrig.h"
#include "support/apitestrig.h"
#include "support/fakeplatform.h"
#include "ui/appbutton.h"
#include "ui/confirmdialog.h"
#include "ui/emptystate.h"
#include "ui/linktextview.h"
#include "ui/filedialogs.h"
#include "ui/platformwidgetproviders.h"
#include "ui/qrcodeview.h"
#include "ui/searchbox.h"
#include "ui/stattile.h"
#include "ui/toast.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QApplication>
#include <QTest>
#include <QTimeZone>

#include <chrono>

// Lets toasts_data() keep a whole reply in a table column and QFETCH take it out again.
Q_DECLARE_METATYPE(ScriptedReply)

namespace {

QJsonObject roomJson(const QString &id, const QString &label, const QString &number, const QString &code,
                     const QString &status = QStringLiteral("active"), const QString &batchId = {},
                     const QString &batchLabel = {})
{
    // The creation time is the same for all rooms, so it cannot explain the order in which the
    // page lists them.
    QJsonObject room{{QStringLiteral("_id"), id},
                     {QStringLiteral("label"), label},
                     {QStringLiteral("locationIdentifier"), number},
                     {QStringLiteral("accessCode"), code},
                     {QStringLiteral("status"), status},
                     {QStringLiteral("createdAt"), QStringLiteral("2026-03-05T08:30:00Z")}};
    // An empty batch id or label is left out of the object instead of being sent as an empty
    // string, as for a room made on its own.
    if (!batchId.isEmpty())
        room.insert(QStringLiteral("batchId"), batchId);
    if (!batchLabel.isEmpty())
        room.insert(QStringLiteral("batchLabel"), batchLabel);
    return room;
}

// Five room QRs: Room 1, 101 and 102 (two batches), "Garden" without a number whose code
// needs encoding, and the archived Room 105. Listed by the page as 1, 101, 102, Garden, 105.
const QJsonArray rooms{
    roomJson("r101", "Room 101", "101", "c101", "active", "b1", "Room range"),
    roomJson("r102", "Room 102", "102", "c102", "active", "b1", "Room range"),
    roomJson("garden", "Garden", "", "a b&c"),
    roomJson("r105", "Room 105", "105", "c105", "archived"),
    roomJson("r1", "Room 1", "1", "c1", "active", "b2"),
};

// The slug goes into the guest links, and the name becomes the "seaview-residency" of file and job
// names.
const QJsonObject hotel{{QStringLiteral("_id"), QStringLiteral("h1")},
                        {QStringLiteral("name"), QStringLiteral("Seaview Residency")},
                        {QStringLiteral("qrSlug"), QStringLiteral("seaview")}};

ScriptedReply refusal(int status, const QString &message)
{
    // The page shows this message to the user, as the detail of a toast or as the text of the
    // error box.
    return ScriptedReply::json(status, QJsonObject{{QStringLiteral("message"), message}});
}

// The page over a scripted backend, fake time, a save dialog that writes into a temporary
// folder, a print service and a launcher that record, and a toast host the test reads.
struct Fixture
{
    ApiTestRig rig;
    QTemporaryDir folder;
    // Built from the folder's path, so the folder has to be declared before it.
    FolderSaveDialog saveDialog{folder.path()};
    RecordingPrintService printer;
    RecordingUrlLauncher launcher;
    // Declared after the fakes it hands out, and therefore destroyed before them.
    AppContext context;
    QWidget window;
    ToastHost toasts{&window, rig.timers};
    // Null until open() runs. The fixture deletes it, so a test that deletes the page itself must
    // set this back to null.
    RoomQrCodesPage *page = nullptr;

    explicit Fixture(bool withHotel = true)
    {
        rig.server.route("GET", "/api/table", ScriptedReply::json(200, rooms));
        // Without a hotel the query ends in an error, which leaves the page with no slug to build
        // links from.
        rig.server.route("GET", "/api/restaurant",
                         withHotel ? ScriptedReply::json(200, hotel) : refusal(403, QStringLiteral("No hotel")));
        context.overrideWith(apiClientProvider, *rig.client);
        context.overrideWith(clockProvider, rig.clock);
        context.overrideWith(timerServiceProvider, rig.timers);
        context.overrideWith(printServiceProvider, printer);
        context.overrideWith(saveFileDialogProvider, saveDialog);
        context.overrideWith(urlLauncherProvider, launcher);
        ToastHost::setAppHost(&toasts);
    }
    ~Fixture()
    {
        // The page goes first, while the context, window and fakes it uses still exist. Deleting
        // null is harmless for a test that never opened it.
        delete page;
        // The application-wide pointer would otherwise still refer to the toast host of a finished
        // test.
        ToastHost::setAppHost(nullptr);
    }

    // Opens the page and waits until the list (and the hotel, when there is one) is read.
    void open(int width = 1280, int height = 820, bool waitForRows = true)
    {
        page = new RoomQrCodesPage(roomQrPageServices(context), &window);
        window.resize(width, height);
        page->resize(width, height);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Tests that replace the list reply pass false, since the wait below expects the default
        // rooms.
        if (!waitForRows)
            return;
        // Four of the five rooms, because archived ones are hidden at first.
        QTRY_COMPARE(library().shownRooms().size(), 4);
        QTRY_VERIFY(rig.server.count("GET", "/api/restaurant") > 0);
        // A refused read also leaves the loading state, so this wait ends with or without a hotel.
        QTRY_VERIFY(roomQrPageServices(context).hotel->status() != QueryStatus::loading);
    }

    QrLibrarySection &library() const { return *page->library(); }
    QrLibraryRow *row(const QString &id) const { return library().rowOf(id); }

    QStringList shownIds() const
    {
        // Ids in the order shown, after search and archive filter, so a comparison checks
        // selection and sorting together.
        QStringList ids;
        for (const RoomQr &room : library().shownRooms())
            ids.append(room.id);
        return ids;
    }

    std::optional<ToastMessage> toast() const { return toasts.current(); }

    // Answers the open confirmation; false when none is open.
    bool answer(bool confirm, const QString &word = {})
    {
        auto *dialog = window.findChild<ConfirmDialog *>();
        if (!dialog)
            return false;
        // The word goes in before the click, because the confirm button stays disabled until the
        // right one is typed.
        if (!word.isEmpty())
            dialog->wordField()->setText(word);
        (confirm ? dialog->confirmButton() : dialog->cancelButton())->click();
        return true;
    }

    // A running total since the fixture was built. Tests note it before an action and compare the
    // difference to see whether the list was read again.
    int reads() const { return rig.server.count("GET", "/api/table"); }
};

QString linkOf(const QString &code)
{
    // Builds the expected link with the function from guestlink.h, so a comparison shows which
    // code was used but not that the encoding is right. opensWithCountsAndTheActiveRooms() checks
    // that once against literal text.
    RoomQr room;
    room.accessCode = code;
    return guestRoomLink(room, QStringLiteral("seaview"));
}

} // namespace

class TestRoomQrPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensWithCountsAndTheActiveRooms()
    {
        Fixture f;
        f.open();
        QCOMPARE(f.page->orderingLine()->text(), QStringLiteral("Ordering QR for Room 1."));
        QCOMPARE(f.page->totalTile()->value(), QStringLiteral("5"));
        // The archived Room 105 counts in the total of 5 but not here. The batches are b1 and b2;
        // Garden and Room 105 belong to none.
        QCOMPARE(f.page->activeTile()->value(), QStringLiteral("4"));
        QCOMPARE(f.page->batchesTile()->value(), QStringLiteral("2"));
        // Sorted by room number and not in the server's order, which starts with 101. Garden has
        // no number and comes after the numbered rooms.
        QCOMPARE(f.shownIds(), (QStringList{"r1", "r101", "r102", "garden"}));
        QCOMPARE(f.library().printAllButton()->text(), QStringLiteral("Print all (4)"));
        QCOMPARE(f.library().downloadAllButton()->text(), QStringLiteral("Download all (4)"));
        QVERIFY(f.library().printAllButton()->isEnabled());
        QVERIFY(f.library().deleteAllButton()->isEnabled());
        QVERIFY(!f.library().emptyBox()->isVisibleTo(f.page));
        QVERIFY(!f.library().skeleton()->isVisibleTo(f.page));

        QrLibraryRow *garden = f.row("garden");
        // Garden has no number, so its label stands in the line. The expected time goes from UTC
        // to local time, which lets the test pass in any time zone.
        QCOMPARE(garden->subLine(), QStringLiteral("Room Garden • ")
                                        + QLocale(QLocale::English).toString(
                                            QDateTime(QDate(2026, 3, 5), QTime(8, 30), Qt::UTC).toLocalTime(),
                                            QStringLiteral("d MMM yyyy, h:mm AP")));
        // A blank and an ampersand in the code are encoded in the link.
        QCOMPARE(garden->link(), std::optional<QString>(linkOf(QStringLiteral("a b&c"))));
        // Literal text, independent of linkOf(): the blank must become %20 and the ampersand %26,
        // or the code would be cut off at the ampersand.
        QVERIFY(garden->link()->endsWith(QStringLiteral("room=a%20b%26c")));
        QCOMPARE(garden->archiveButton()->text(), QStringLiteral("Archive"));
        for (AppButton *button : {garden->previewButton(), garden->copyButton(), garden->downloadButton(),
                                  garden->archiveButton(), garden->deleteButton(), garden->openButton()})
            QVERIFY(button->isEnabled());
    }

    void filters_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("showArchived");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("archived hidden at first") << "" << false << QStringList{"r1", "r101", "r102", "garden"};
        QTest::newRow("archived shown, still in list order") << "" << true
                                                              << QStringList{"r1", "r101", "r102", "garden", "r105"};
        // Blanks around the text are ignored. "10" is in 101 and 102 but not in Room 1, and Room
        // 105 matches only in the next row, once archived rooms are shown.
        QTest::newRow("10 with blanks, any case") << " 10 " << false << QStringList{"r101", "r102"};
        QTest::newRow("an archived match once shown") << "10" << true << QStringList{"r101", "r102", "r105"};
        // Matches the codes c1, c101 and c102 without regard to case. c105 would match too but is
        // archived.
        QTest::newRow("the code in capitals") << "C1" << false << QStringList{"r1", "r101", "r102"};
        // Garden's raw code holds a blank and not "%20", so this match can come only from its
        // link.
        QTest::newRow("the encoded code in the link") << "a%20b" << false << QStringList{"garden"};
        QTest::newRow("nothing") << "nowhere" << true << QStringList{};
    }
    void filters()
    {
        QFETCH(QString, search);
        QFETCH(bool, showArchived);
        QFETCH(QStringList, ids);
        Fixture f;
        f.open();
        if (showArchived)
            f.library().archivedButton()->click();
        QTest::keyClicks(f.library().searchBox(), search);

        QCOMPARE(f.shownIds(), ids);
        QCOMPARE(f.library().archivedButton()->text(),
                 showArchived ? QStringLiteral("Hide archived") : QStringLiteral("Show archived"));
        // Both "all" buttons act on the shown rows, so number and enabled state follow the filter.
        QCOMPARE(f.library().printAllButton()->text(), QStringLiteral("Print all (%1)").arg(ids.size()));
        QCOMPARE(f.library().printAllButton()->isEnabled(), !ids.isEmpty());
        QCOMPARE(f.library().downloadAllButton()->isEnabled(), !ids.isEmpty());
        QCOMPARE(f.library().emptyBox()->isVisibleTo(f.page), ids.isEmpty());
        // The counters and "Delete all" go by the whole library.
        QCOMPARE(f.page->totalTile()->value(), QStringLiteral("5"));
        QVERIFY(f.library().deleteAllButton()->isEnabled());
    }

    void theRowInUseStaysThroughAKeystrokeAndANewRead()
    {
        Fixture f;
        f.open();
        // A QPointer turns null when its row is destroyed. Comparing it with the live row shows
        // that the same widget survived and was not rebuilt.
        const QPointer<QrLibraryRow> garden = f.row("garden");
        QTest::keyClicks(f.library().searchBox(), QStringLiteral("gar"));
        QCOMPARE(f.shownIds(), QStringList{"garden"});
        QCOMPARE(f.library().rowView()->liveRowOf(QStringLiteral("garden")), garden.data());

        QJsonArray changed = rooms;
        // Index 4 is Room 1. Archiving it lowers the active count from 4 to 3, which tells the
        // test that the new list has arrived, while Garden is left unchanged.
        changed.replace(4, roomJson("r1", "Room 1", "1", "c1", "archived", "b2"));
        f.rig.server.route("GET", "/api/table", ScriptedReply::json(200, changed));
        invalidateRoomQrs(f.context.read(queryCacheProvider));
        QTRY_COMPARE(f.page->activeTile()->value(), QStringLiteral("3"));
        QCOMPARE(f.library().rowView()->liveRowOf(QStringLiteral("garden")), garden.data());
        QCOMPARE(garden->room().label, QStringLiteral("Garden"));

        // Room 1 is now hidden twice, by the search text and as an archived room. Both filters
        // must be lifted before its row can be asked for.
        f.library().setSearch(QString());
        f.library().setShowArchived(true);
        QCOMPARE(f.row("r1")->archiveButton()->text(), QStringLiteral("Restore"));
    }

    void withoutTheHotelNoLinkIsBuilt()
    {
        // The hotel read is refused, so there is no slug. Whatever needs a link is off, while
        // archiving and deleting need just the room's id and stay on.
        Fixture f(false);
        f.open();
        QrLibraryRow *row = f.row("r101");
        QVERIFY(!row->link());
        QVERIFY(!row->linkField());
        QVERIFY(!row->copyButton()->isEnabled());
        QVERIFY(!row->openButton()->isEnabled());
        QVERIFY(!row->downloadButton()->isEnabled());
        QVERIFY(row->previewButton()->isEnabled());
        QVERIFY(row->archiveButton()->isEnabled());
        QVERIFY(row->deleteButton()->isEnabled());
        QVERIFY(!f.library().printAllButton()->isEnabled());
        QVERIFY(!f.library().downloadAllButton()->isEnabled());

        // The preview button stays enabled, but without a link the click opens no dialog.
        row->previewButton()->click();
        QVERIFY(!f.window.findChild<QrLibraryPreviewDialog *>());
        // Only labels, room keys and codes are searched.
        QTest::keyClicks(f.library().searchBox(), QStringLiteral("seaview"));
        QVERIFY(f.shownIds().isEmpty());
        // Room 1 has an active QR, so the absent link is what keeps this button off.
        QVERIFY(!f.page->createCard()->preview()->downloadButton()->isEnabled());
    }

    void previewShowsTheLinkOfTheMoment()
    {
        Fixture f;
        f.open();
        f.row("r101")->previewButton()->click();
        auto *dialog = f.window.findChild<QrLibraryPreviewDialog *>();
        QVERIFY(dialog);
        QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Room 101 — QR preview"));
        // The drawn code and the text below it are separate widgets. Both must hold the same link,
        // or the user would check one address and print another.
        QCOMPARE(dialog->codeView()->data(), linkOf(QStringLiteral("c101")));
        QCOMPARE(dialog->linkText()->toPlainText(), linkOf(QStringLiteral("c101")));
    }

    void copyAndOpenTheGuestLink()
    {
        Fixture f;
        f.open();
        f.row("garden")->copyButton()->click();
        // The encoded link is copied, as the raw code's blank and ampersand would not survive
        // being pasted into a browser.
        QCOMPARE(QGuiApplication::clipboard()->text(), linkOf(QStringLiteral("a b&c")));
        QVERIFY(f.toast());
        QCOMPARE(f.toast()->title, QStringLiteral("Link copied!"));
        QVERIFY(!f.toast()->isError);

        f.row("garden")->openButton()->click();
        // The launcher records the address instead of opening a browser.
        QCOMPARE(f.launcher.opened, QList<QUrl>{QUrl(linkOf(QStringLiteral("a b&c")))});
    }

    void toasts_data()
    {
        QTest::addColumn<QString>("action");
        // A bare string literal in a row is stored as a QString, so values for this column are
        // wrapped in QByteArray explicitly to match its type.
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<ScriptedReply>("reply");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<bool>("isError");
        // True where the action succeeded and the list must be fetched again. A refused action
        // must leave the list alone.
        QTest::addColumn<bool>("readsAgain");
        const ScriptedReply refused = refusal(409, QStringLiteral("Not now"));
        QTest::newRow("delete one") << "delete" << QByteArray("DELETE") << "/api/table/r101"
                                    << ScriptedReply::json(200, QJsonObject{}) << "QR removed from library" << ""
                                    << false << true;
        QTest::newRow("delete one refused") << "delete" << QByteArray("DELETE") << "/api/table/r101" << refused
                                            << "Failed to delete room QR" << "Not now" << true << false;
        QTest::newRow("archive refused") << "archive" << QByteArray("PUT") << "/api/table/r101" << refused
                                         << "Failed to update room QR" << "Not now" << true << false;
        QTest::newRow("delete all") << "delete all" << QByteArray("DELETE") << "/api/table"
                                    << ScriptedReply::json(200, QJsonObject{{"deletedCount", 5}})
                                    << "All room QR codes deleted" << "5 QR codes removed." << false << true;
        // The count arrives as the double 1.0 and must be shown as "1", with the singular wording.
        QTest::newRow("delete all of one") << "delete all" << QByteArray("DELETE") << "/api/table"
                                           << ScriptedReply::json(200, QJsonObject{{"deletedCount", 1.0}})
                                           << "All room QR codes deleted" << "1 QR code removed." << false << true;
        QTest::newRow("delete all refused") << "delete all" << QByteArray("DELETE") << "/api/table" << refused
                                            << "Failed to delete room QRs" << "Not now" << true << false;
        QTest::newRow("create one") << "create" << QByteArray("POST") << "/api/table"
                                    << ScriptedReply::json(201, roomJson("n7", "Room 7", "7", "c7"))
                                    << "Room QR created" << "" << false << true;
        QTest::newRow("create one refused") << "create" << QByteArray("POST") << "/api/table" << refused
                                            << "Failed to create room QR" << "Not now" << true << false;
        // The test asks for three rooms and the server returns two. The message has to count the
        // two returned records, not the three requested.
        QTest::newRow("batch counts the records returned")
            << "batch" << QByteArray("POST") << "/api/table/bulk"
            << ScriptedReply::json(201, QJsonArray{roomJson("n7", "Room 7", "7", "c7"), roomJson("n8", "Room 8", "8", "c8")})
            << "Bulk QR batch created!" << "2 room QR codes were added to your library." << false << true;
        QTest::newRow("batch of one") << "batch" << QByteArray("POST") << "/api/table/bulk"
                                      << ScriptedReply::json(201, QJsonArray{roomJson("n7", "Room 7", "7", "c7")})
                                      << "Bulk QR batch created!" << "1 room QR code was added to your library."
                                      << false << true;
        QTest::newRow("batch refused") << "batch" << QByteArray("POST") << "/api/table/bulk" << refused
                                       << "Failed to create bulk QRs" << "Not now" << true << false;
    }
    void toasts()
    {
        QFETCH(QString, action);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(ScriptedReply, reply);
        QFETCH(QString, title);
        QFETCH(QString, detail);
        QFETCH(bool, isError);
        QFETCH(bool, readsAgain);
        Fixture f;
        f.open();
        // Set after open(), and for this method alone: GET, POST and DELETE share /api/table, so
        // the list reply stays in force.
        f.rig.server.route(method, path, reply);
        const int reads = f.reads();
        // Leaves Rooms 101 and 102 on show. A refused action must keep this filter and its rows,
        // and "delete all" must work in spite of it.
        QTest::keyClicks(f.library().searchBox(), QStringLiteral("Room 10"));

        if (action == u"delete") {
            f.row("r101")->deleteButton()->click();
            QVERIFY(f.answer(true));
        } else if (action == u"archive") {
            f.row("r101")->archiveButton()->click();
        } else if (action == u"delete all") {
            f.library().deleteAllButton()->click();
            QVERIFY(f.answer(true, QStringLiteral("DELETE ALL")));
        } else if (action == u"create") {
            f.page->createCard()->numberField()->setText(QStringLiteral("7"));
            f.page->createCard()->createButton()->click();
        } else {
            // Start 7 and count 3 mean rooms 7, 8 and 9. None of them is active, so no conflict
            // disables the button.
            f.page->bulkCard()->startField()->setText(QStringLiteral("7"));
            f.page->bulkCard()->countField()->setText(QStringLiteral("3"));
            f.page->bulkCard()->createButton()->click();
        }

        QTRY_VERIFY(f.toast());
        QCOMPARE(f.toast()->title, title);
        QCOMPARE(f.toast()->detail, detail);
        QCOMPARE(f.toast()->isError, isError);
        QCOMPARE(f.rig.server.count(method, path), 1);
        if (readsAgain) {
            QTRY_COMPARE(f.reads(), reads + 1);
        } else {
            // That something does not happen cannot be waited for, so a stray read gets 50 ms to
            // show up before the count is compared.
            QTest::qWait(50);
            QCOMPARE(f.reads(), reads);
            // The list stays as it was.
            QCOMPARE(f.shownIds(), (QStringList{"r101", "r102"}));
        }
        // The toast can appear before the button's task has ended. The waits come first, then both
        // cards must have dropped their busy state, after a success and after a refusal alike.
        QTRY_VERIFY(!f.page->createCard()->createButton()->isRunning());
        QTRY_VERIFY(!f.page->bulkCard()->createButton()->isRunning());
        QVERIFY(!f.page->createCard()->isCreating());
        QVERIFY(!f.page->bulkCard()->isCreating());
    }

    void deletingOneAsksFirst()
    {
        Fixture f;
        f.open();
        f.rig.server.route("DELETE", "/api/table/r101", ScriptedReply::json(200, QJsonObject{}));
        AppButton *button = f.row("r101")->deleteButton();
        // The click returns while the question is still open, so the test can inspect the dialog
        // in the next lines.
        button->click();
        auto *dialog = f.window.findChild<ConfirmDialog *>();
        QVERIFY(dialog);
        QStringList texts;
        // Searches the dialog's whole window, so the texts are found wherever the dialog puts
        // them.
        for (QLabel *label : dialog->window()->findChildren<QLabel *>())
            texts.append(label->text());
        QVERIFY2(texts.contains(QStringLiteral("Delete Room 101?")), qPrintable(texts.join(u'|')));
        QVERIFY(texts.contains(QStringLiteral("Its printed QR stops working immediately.")));
        QCOMPARE(dialog->confirmButton()->text(), QStringLiteral("Delete"));

        QVERIFY(f.answer(false));
        // Cancelling has to end the button's task as well, or the button would stay busy. Neither
        // a request nor a toast may follow.
        QTRY_VERIFY(!button->isRunning());
        QTest::qWait(50);
        QCOMPARE(f.rig.server.count("DELETE", "/api/table/r101"), 0);
        QVERIFY(!f.toast());
    }

    void archiveAndRestoreSendOnlyTheStatus_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("status");
        QTest::newRow("an active QR is archived") << "r101" << "Archive" << "archived";
        QTest::newRow("an archived QR is restored") << "r105" << "Restore" << "active";
    }
    void archiveAndRestoreSendOnlyTheStatus()
    {
        QFETCH(QString, id);
        QFETCH(QString, label);
        QFETCH(QString, status);
        Fixture f;
        f.open();
        // Room 105 is archived and has no row until archived rooms are shown.
        f.library().archivedButton()->click();
        f.rig.server.route("PUT", "/api/table/" + id, ScriptedReply::json(200, roomJson(id, "R", "1", "c", status)));
        const int reads = f.reads();
        QCOMPARE(f.row(id)->archiveButton()->text(), label);
        f.row(id)->archiveButton()->click();

        QTRY_COMPARE(f.reads(), reads + 1);
        const QList<RecordedRequest> sent = f.rig.server.requestsTo("PUT", "/api/table/" + id);
        QCOMPARE(sent.size(), 1);
        // The whole body is compared, so any field sent besides the status fails the test.
        QCOMPARE(sent.first().jsonBody(), QJsonValue(QJsonObject{{QStringLiteral("status"), status}}));
        // A successful archive or restore is silent, since the row itself shows the change. Only a
        // refusal brings a toast.
        QVERIFY(!f.toast());
    }

    void deleteAllWaitsForTheTypedWord()
    {
        Fixture f;
        f.open();
        f.rig.server.route("DELETE", "/api/table", ScriptedReply::json(200, QJsonObject{{"deletedCount", 5}}));
        // Every row hidden by the search: the button stays and the message counts everything.
        QTest::keyClicks(f.library().searchBox(), QStringLiteral("nowhere"));
        QVERIFY(f.library().deleteAllButton()->isEnabled());
        // The message must count 4 active and 1 archived although no row is on show, because the
        // deletion ignores the search.
        f.library().deleteAllButton()->click();
        auto *dialog = f.window.findChild<ConfirmDialog *>();
        QVERIFY(dialog);
        QStringList texts;
        for (QLabel *label : dialog->window()->findChildren<QLabel *>())
            texts.append(label->text());
        QVERIFY(texts.contains(QStringLiteral("Delete every room QR?")));
        QVERIFY2(texts.contains(QStringLiteral(
                     "This permanently deletes all 5 QR codes in your library — 4 active and 1 archived — including "
                     "every printed one still stuck to a room door. Guests scanning them will see an invalid QR "
                     "immediately. This cannot be undone.")),
                 qPrintable(texts.join(u'|')));
        QCOMPARE(dialog->confirmButton()->text(), QStringLiteral("Yes, delete all"));

        // Empty, lower case, half the phrase and one extra character: the comparison is exact and
        // case-sensitive. Only blanks around the phrase are forgiven, as the next step shows.
        for (const QString &word : {QStringLiteral(""), QStringLiteral("delete all"), QStringLiteral("DELETE"),
                                    QStringLiteral("DELETE ALL!")}) {
            dialog->wordField()->setText(word);
            QVERIFY2(!dialog->isConfirmEnabled(), qPrintable(word));
        }
        dialog->wordField()->setText(QStringLiteral("  DELETE ALL "));
        QVERIFY(dialog->isConfirmEnabled());
        // Typing the phrase sends nothing by itself; the request waits for the confirm button.
        QCOMPARE(f.rig.server.count("DELETE", "/api/table"), 0);
        dialog->confirmButton()->click();

        QTRY_COMPARE(f.rig.server.count("DELETE", "/api/table"), 1);
        const RecordedRequest sent = f.rig.server.requestsTo("DELETE", "/api/table").first();
        // The request carries its own confirmation in the query, which is "DELETE" and not the
        // phrase typed by the user.
        QCOMPARE(sent.query.toString(), QStringLiteral("confirm=DELETE"));
        QVERIFY(sent.body.isEmpty());
    }

    void deleteAllIsOffForAnEmptyLibrary()
    {
        Fixture f;
        // Replaces the fixture's list before the page exists, so the very first read finds an
        // empty library.
        f.rig.server.route("GET", "/api/table", ScriptedReply::json(200, QJsonArray{}));
        f.open(1280, 820, false);
        // The empty box appears once the answer is in, so this also serves as the wait for the
        // first read.
        QTRY_VERIFY(f.library().emptyBox()->isVisibleTo(f.page));
        QVERIFY(!f.library().deleteAllButton()->isEnabled());
        QCOMPARE(f.page->totalTile()->value(), QStringLiteral("0"));
        QCOMPARE(f.page->activeTile()->value(), QStringLiteral("0"));
        QCOMPARE(f.page->batchesTile()->value(), QStringLiteral("0"));
        QCOMPARE(f.library().printAllButton()->text(), QStringLiteral("Print all (0)"));
        QVERIFY(!f.library().printAllButton()->isEnabled());
    }

    void aFailedRereadKeepsTheRows()
    {
        Fixture f;
        f.open();
        f.rig.server.route("GET", "/api/table", refusal(403, QStringLiteral("Not allowed")));
        const int reads = f.reads();
        // Holds the refresh task for as long as the test watches its effects.
        auto pulling = f.page->refresh();
        QTRY_COMPARE(f.reads(), reads + 1);
        // The read count rises when the request reaches the server, before the page has handled
        // the answer. The checks below mean something only after the query has reached its error
        // state.
        QTRY_VERIFY(roomQrPageServices(f.context).roomQrs->status() == QueryStatus::error);
        QCOMPARE(f.shownIds(), (QStringList{"r1", "r101", "r102", "garden"}));
        // Old rows are more use than an error, so the error box is kept for the case where nothing
        // could be loaded at all.
        QVERIFY(!f.library().errorBox()->isVisibleTo(f.page));
        QCOMPARE(f.page->totalTile()->value(), QStringLiteral("5"));
        QVERIFY(!f.toast());
    }

    void aFailedFirstReadOffersTryAgain()
    {
        Fixture f;
        f.rig.server.route("GET", "/api/table", refusal(403, QStringLiteral("Not allowed")));
        f.open(1280, 820, false);
        QTRY_VERIFY(f.library().errorBox()->isVisibleTo(f.page));
        auto *error = f.library().errorBox()->findChild<ErrorState *>();
        QVERIFY(error);
        // The text is the server's own message and not a general one.
        QCOMPARE(error->message(), QStringLiteral("Not allowed"));
        QVERIFY(f.library().shownRooms().isEmpty());
        // The rest of the page counts an empty list and stays usable.
        QCOMPARE(f.page->totalTile()->value(), QStringLiteral("0"));
        QVERIFY(f.page->createCard()->createButton()->isEnabled());

        // The good reply has to be in place before the click, because the button starts a new
        // read.
        f.rig.server.route("GET", "/api/table", ScriptedReply::json(200, rooms));
        error->retryButton()->click();
        QTRY_COMPARE(f.library().shownRooms().size(), 4);
        QVERIFY(!f.library().errorBox()->isVisibleTo(f.page));
    }

    void singleCreation_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("duplicate");
        QTest::addColumn<QString>("ordering");
        QTest::addColumn<QString>("status");
        QTest::newRow("an active number") << "101" << true << "Ordering QR for Room 101."
                                          << "Room 101 is ready for ordering.";
        // Garden has no number, so the typed text is compared with its label, ignoring case.
        QTest::newRow("other letter case") << "GARDEN" << true << "Ordering QR for Room GARDEN."
                                           << "Room GARDEN is ready for ordering.";
        // An archived QR leaves its number free but gives the preview nothing to show, hence
        // "Create Room 105".
        QTest::newRow("an archived number does not block") << "105" << false << "Ordering QR for Room 105."
                                                           << "Create Room 105 to get its QR.";
        QTest::newRow("an empty field is room 1, a duplicate of the active Room 1")
            << "" << true << "Ordering QR for Room 1." << "Room 1 is ready for ordering.";
        // The blanks around the number are dropped before it is compared and shown.
        QTest::newRow("a new number") << " 7 " << false << "Ordering QR for Room 7." << "Create Room 7 to get its QR.";
    }
    void singleCreation()
    {
        QFETCH(QString, typed);
        QFETCH(bool, duplicate);
        QFETCH(QString, ordering);
        QFETCH(QString, status);
        Fixture f;
        f.open();
        CreateRoomQrCard *card = f.page->createCard();
        card->numberField()->clear();
        // Typed key by key, as a user would. For the empty row this sends nothing and the field
        // stays cleared.
        QTest::keyClicks(card->numberField(), typed);

        QCOMPARE(f.page->orderingLine()->text(), ordering);
        QCOMPARE(card->duplicateWarning()->isVisibleTo(card), duplicate);
        if (duplicate)
            QCOMPARE(card->duplicateWarning()->text(),
                     QStringLiteral("Room ") + singleRoomNumber(typed)
                         + QStringLiteral(" already has an active QR. Archive it first to reissue one."));
        // The field carries its error state as a dynamic property, which must follow the warning.
        QCOMPARE(card->numberField()->property("error").toBool(), duplicate);
        QCOMPARE(card->createButton()->isEnabled(), !duplicate);
        // Hint and warning exclude each other, so one of the two is visible at any time.
        QCOMPARE(card->hint()->isVisibleTo(card), !duplicate);
        QCOMPARE(card->preview()->statusLabel()->text(), status);
        // The expected state of the buttons follows from the status text: without an active QR for
        // the typed room there is nothing to download, copy or open.
        const bool ready = status.endsWith(QStringLiteral("ready for ordering."));
        QCOMPARE(card->preview()->downloadButton()->isEnabled(), ready);
        QCOMPARE(card->preview()->copyButton()->isEnabled(), ready);
        QCOMPARE(card->preview()->openButton()->isEnabled(), ready);
    }

    void anEmptyNumberCreatesRoomOne()
    {
        Fixture f;
        // Only Room 101 is listed. With the default list, the active Room 1 would block an empty
        // field.
        f.rig.server.route("GET", "/api/table", ScriptedReply::json(200, QJsonArray{rooms.at(0)}));
        f.rig.server.route("POST", "/api/table", ScriptedReply::json(201, roomJson("n1", "Room 1", "1", "c1")));
        f.open(1280, 820, false);
        QTRY_COMPARE(f.library().shownRooms().size(), 1);
        CreateRoomQrCard *card = f.page->createCard();
        card->numberField()->clear();
        QVERIFY(card->createButton()->isEnabled());
        card->createButton()->click();

        QTRY_COMPARE(f.rig.server.count("POST", "/api/table"), 1);
        // Compared as a whole: label and number both come from the assumed room 1, and no batch or
        // status is sent.
        QCOMPARE(f.rig.server.requestsTo("POST", "/api/table").first().jsonBody(),
                 QJsonValue(QJsonObject{{QStringLiteral("label"), QStringLiteral("Room 1")},
                                        {QStringLiteral("locationIdentifier"), QStringLiteral("1")}}));
    }

    void anEmptyNumberIsRefusedWhileRoomOneIsActive()
    {
        Fixture f;
        f.open();
        CreateRoomQrCard *card = f.page->createCard();
        card->numberField()->clear();
        QVERIFY(card->duplicateWarning()->isVisibleTo(card));
        QVERIFY(!card->createButton()->isEnabled());
        // A click on a disabled button has no effect in Qt, so after the short wait no request may
        // have arrived.
        card->createButton()->click();
        QTest::qWait(50);
        QCOMPARE(f.rig.server.count("POST", "/api/table"), 0);
    }

    void anAnswerOtherThanTheRecordShowsWhatTheServerHolds()
    {
        Fixture f;
        f.rig.server.route("GET", "/api/table", ScriptedReply::json(200, QJsonArray{rooms.at(0)}));
        // The request succeeds, but the answer holds no room record that the page could add to its
        // list.
        f.rig.server.route("POST", "/api/table", ScriptedReply::json(200, QJsonObject{{QStringLiteral("ok"), true}}));
        f.open(1280, 820, false);
        QTRY_COMPARE(f.library().shownRooms().size(), 1);
        const int reads = f.reads();
        // Set after the first load, so the next read is the one that brings Room 7.
        f.rig.server.route("GET", "/api/table", ScriptedReply::json(200, QJsonArray{rooms.at(0), roomJson("n7", "Room 7", "7", "c7")}));
        CreateRoomQrCard *card = f.page->createCard();
        card->numberField()->setText(QStringLiteral("7"));
        card->createButton()->click();

        QTRY_COMPARE(f.reads(), reads + 1);
        // The answer gave the page nothing to show, so this text can come only from the list read
        // again.
        QTRY_COMPARE(card->preview()->statusLabel()->text(), QStringLiteral("Room 7 is ready for ordering."));
        // Room 7 sorts before Room 101 by number. Compared as text, "101" would come first.
        QCOMPARE(f.shownIds(), (QStringList{"n7", "r101"}));
        QVERIFY(f.toast());
        QCOMPARE(f.toast()->title, QStringLiteral("Room QR created"));
    }

    void creatingShowsItsBusyStateAndKeepsTheField()
    {
        Fixture f;
        f.open();
        // The server never answers, so the busy state lasts while the test looks at it.
        f.rig.server.route("POST", "/api/table", ScriptedReply::hang());
        CreateRoomQrCard *card = f.page->createCard();
        f.page->bulkCard()->startField()->setText(QStringLiteral("20"));
        card->numberField()->setText(QStringLiteral("7"));
        card->createButton()->click();
        QVERIFY(card->isCreating());
        QCOMPARE(card->createButton()->text(), QStringLiteral("Creating..."));
        QVERIFY(!card->createButton()->isEnabled());
        // A batch can run at the same time.
        QVERIFY(f.page->bulkCard()->createButton()->isEnabled());
        delete f.page; // leaving the page while the request runs
        // Keeps the fixture's destructor from deleting the page a second time.
        f.page = nullptr;
        // Runs the event loop with the page gone, so that anything still reaching for it would
        // show up here.
        QTest::qWait(20);
    }

    void bulkConflictsAndGuards_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("detail");
        // 100 and three rooms cover 100, 101 and 102. The last two are active and both are named
        // in the warning.
        QTest::newRow("conflicts disable the button")
            << "100" << "3" << "Rooms 101, 102 already have an active QR. Adjust the range or archive them first." << ""
            << "";
        QTest::newRow("an archived room is no conflict") << "105" << "1" << "" << "" << "";
        // 600 is above the limit of 500. This and the range errors are reported at the click and
        // do not disable the button beforehand.
        QTest::newRow("too many, without a request") << "1000" << "600" << ""
                                                     << "Create at most 500 room QRs at a time." << "";
        QTest::newRow("a sign") << "-5" << "3" << "" << "Invalid bulk range" << "Enter a valid starting number and quantity.";
        // Only plain decimal digits count as a number, so neither a sign nor a hexadecimal prefix
        // is accepted.
        QTest::newRow("hexadecimal") << "0x10" << "3" << "" << "Invalid bulk range"
                                     << "Enter a valid starting number and quantity.";
        QTest::newRow("count 0") << "5" << "0" << "" << "Invalid bulk range" << "Enter a valid starting number and quantity.";
        QTest::newRow("junk") << "abc" << "3" << "" << "Invalid bulk range" << "Enter a valid starting number and quantity.";
        // The largest signed 64-bit number ends in 5807. Ten rooms from ...5800 would end at
        // ...5809, so the range must be refused before the sum overflows.
        QTest::newRow("a range past the largest number") << "9223372036854775800" << "10" << "" << "Invalid bulk range"
                                                         << "Enter a valid starting number and quantity.";
    }
    void bulkConflictsAndGuards()
    {
        QFETCH(QString, start);
        QFETCH(QString, count);
        QFETCH(QString, warning);
        QFETCH(QString, toast);
        QFETCH(QString, detail);
        Fixture f;
        f.open();
        BulkRoomQrCard *card = f.page->bulkCard();
        card->startField()->setText(start);
        card->countField()->setText(count);

        QCOMPARE(card->conflictWarning()->isVisibleTo(card), !warning.isEmpty());
        if (!warning.isEmpty()) {
            QCOMPARE(card->conflictWarning()->text(), warning);
            QVERIFY(!card->createButton()->isEnabled());
            // With the button disabled there is nothing to click, so a conflict row ends here.
            return;
        }
        QVERIFY(card->createButton()->isEnabled());
        // A row without warning and toast is a valid range. It stops before the click, as only the
        // absence of a conflict is tested.
        if (toast.isEmpty())
            return;
        card->createButton()->click();
        QTRY_VERIFY(f.toast());
        QCOMPARE(f.toast()->title, toast);
        QCOMPARE(f.toast()->detail, detail);
        QVERIFY(f.toast()->isError);
        QTest::qWait(50);
        QCOMPARE(f.rig.server.count("POST", "/api/table/bulk"), 0);
        QVERIFY(!card->isCreating());
    }

    void aBatchSendsOneEntryPerNumber()
    {
        Fixture f;
        f.open();
        // Which rooms come back does not matter here; the test looks at what was sent.
        f.rig.server.route("POST", "/api/table/bulk", ScriptedReply::json(201, QJsonArray{}));
        BulkRoomQrCard *card = f.page->bulkCard();
        // A prefix of blanks counts as empty, and the labels then start with "Room".
        card->prefixField()->setText(QStringLiteral("   "));
        // Leading zeros are dropped in the result: 007 and a count of 3 give rooms 7, 8 and 9.
        card->startField()->setText(QStringLiteral("007"));
        card->countField()->setText(QStringLiteral("3"));
        // The batch id ends in a time in microseconds. This reading, taken from the system clock
        // just before the click, is its lower bound.
        const auto before = std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::system_clock::now().time_since_epoch()).count();
        card->createButton()->click();

        QTRY_COMPARE(f.rig.server.count("POST", "/api/table/bulk"), 1);
        const QJsonArray entries = f.rig.server.requestsTo("POST", "/api/table/bulk").first().jsonBody()
                                       .toObject().value(QStringLiteral("entries")).toArray();
        QCOMPARE(entries.size(), 3);
        const QString batchId = entries.first().toObject().value(QStringLiteral("batchId")).toString();
        const QRegularExpressionMatch digits = QRegularExpression(QStringLiteral("^batch-(\\d+)$")).match(batchId);
        QVERIFY2(digits.hasMatch(), qPrintable(batchId));
        QVERIFY(digits.captured(1).toLongLong() >= before);
        QStringList labels;
        for (const QJsonValue &entry : entries) {
            const QJsonObject object = entry.toObject();
            labels.append(object.value(QStringLiteral("label")).toString() + u'/'
                          + object.value(QStringLiteral("locationIdentifier")).toString());
            // The shared id is what joins the rooms into one batch, so each entry repeats the
            // first one's.
            QCOMPARE(object.value(QStringLiteral("batchId")).toString(), batchId);
            QCOMPARE(object.value(QStringLiteral("batchLabel")).toString(), QStringLiteral("Room range"));
            // Label, number, batch id and batch label, and nothing else.
            QCOMPARE(object.size(), 4);
        }
        QCOMPARE(labels, (QStringList{"Room 7/7", "Room 8/8", "Room 9/9"}));
        // None of the fields is cleared.
        QCOMPARE(card->startField()->text(), QStringLiteral("007"));
    }

    void downloadingOneCardAndAll()
    {
        Fixture f;
        f.open();
        f.row("r101")->downloadButton()->click();
        QTRY_COMPARE(f.saveDialog.suggestedNames, QStringList{"room-101-code.png"});
        // The name is recorded when the dialog is asked, which can be before the file is written.
        // Hence a separate wait.
        QTRY_VERIFY(QFile::exists(f.folder.filePath(QStringLiteral("room-101-code.png"))));

        // Narrows the library to Rooms 101 and 102, as "all" means the shown rows.
        QTest::keyClicks(f.library().searchBox(), QStringLiteral("Room 10"));
        f.library().downloadAllButton()->click();
        QTRY_COMPARE(f.saveDialog.suggestedNames.size(), 2);
        QCOMPARE(f.saveDialog.suggestedNames.last(), QStringLiteral("seaview-residency-room-qr-codes.zip"));
        // Lets the task finish while the page, folder and save dialog still exist.
        QTRY_VERIFY(!f.library().downloadAllButton()->isRunning());
    }

    void printingTheShownCards()
    {
        Fixture f;
        f.open();
        QTest::keyClicks(f.library().searchBox(), QStringLiteral("Room 10"));
        f.library().printAllButton()->click();
        auto *dialog = f.window.findChild<PrintQrCardsDialog *>();
        QVERIFY(dialog);
        dialog->continueButton()->click();
        // The same name as the ZIP without its ending, built from the hotel's name.
        QTRY_COMPARE(f.printer.jobNames, QStringList{"seaview-residency-room-qr-codes"});
        // The recorded painter is run here, after the click has been handled, and must still be
        // able to produce a document.
        QVERIFY(!pdfOf(f.printer.paint).isEmpty());
    }

    void onlyTheRowUnderTheMouseIsBuilt()
    {
        Fixture f;
        // Rows 2 and 3 must be in view, as mouse moves go to positions inside the viewport.
        f.open(1280, 2400); // the whole library in view
        WidgetRowView *view = f.library().rowView();
        // A row becomes a widget only when it is needed, so before the mouse arrives none exists.
        QCOMPARE(view->liveRowCount(), 0);
        // Model rows follow the shown order r1, r101, r102, garden, so index 2 is r102 and index 3
        // is garden.
        QTest::mouseMove(view->viewport(), view->visualRect(view->model()->index(2, 0)).center());
        QVERIFY(view->liveRowOf(QStringLiteral("r102")));
        QTest::mouseMove(view->viewport(), view->visualRect(view->model()->index(3, 0)).center());
        QVERIFY(view->liveRowOf(QStringLiteral("garden")));
        QVERIFY(!view->liveRowOf(QStringLiteral("r102")));
        QCOMPARE(view->liveRowCount(), 1);
        // The row built under the mouse is the one the user clicks.
        auto *garden = static_cast<QrLibraryRow *>(view->liveRowOf(QStringLiteral("garden")));
        QCOMPARE(garden->room().id, QStringLiteral("garden"));
        // The list item is 16 pixels taller than the row widget, which leaves the gap between two
        // rows.
        QCOMPARE(garden->geometry(), view->visualRect(view->model()->index(3, 0)).adjusted(0, 0, 0, -16));
    }

    void theKeyboardWalksThroughEveryRow()
    {
        Fixture f;
        f.open();
        f.window.activateWindow();
        // Keyboard focus needs an active window; without it focusWidget() could be null.
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        WidgetRowView *view = f.library().rowView();
        // The last stop before the list, so one Tab must land inside the first row.
        f.library().deleteAllButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QrLibraryRow *first = f.row("r1");
        QVERIFY(first->isAncestorOf(QApplication::focusWidget()));
        // The limit of ten stops the loop if the focus goes astray. The open button is the last
        // stop in a row.
        for (int i = 0; i < 10 && QApplication::focusWidget() != first->openButton(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), first->openButton());

        // The next row has no widget until the focus needs it, so Tab has to build it instead of
        // jumping past the list.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *second = view->liveRowOf(QStringLiteral("r101"));
        QVERIFY(second);
        QVERIFY(second->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        // Going back reaches the last button of the previous row, not its first. The row is asked
        // for again, since its widget may have been rebuilt in the meantime.
        QCOMPARE(QApplication::focusWidget(), f.row("r1")->openButton());
        // Rows left behind must be given up, or walking through a long library would build them
        // all.
        QVERIFY(view->liveRowCount() <= 2);
    }

    void pillsShowTheirWholeText()
    {
        Fixture f;
        f.open();
        QrLibraryRow *row = f.row("r101");
        // Compares the text as shown: capitals, and in full, not shortened to fit.
        QCOMPARE(row->statusPill()->shownText(), QStringLiteral("ACTIVE"));
        QCOMPARE(row->batchPill()->shownText(), QStringLiteral("ROOM RANGE"));
        f.library().setShowArchived(true);
        QCOMPARE(f.row("r105")->statusPill()->shownText(), QStringLiteral("ARCHIVED"));
    }

    void previewLinkStaysInsideTheDialog_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 1280;
        QTest::newRow("narrow") << 700;
    }

    void previewLinkStaysInsideTheDialog()
    {
        QFETCH(int, width);
        Fixture f;
        f.open(width, 820);
        f.row("r101")->previewButton()->click();
        auto *dialog = f.window.findChild<QrLibraryPreviewDialog *>();
        QVERIFY(dialog);
        // The geometry compared below is settled only once the dialog is on screen.
        QTRY_VERIFY(dialog->isVisible());
        QVERIFY2(dialog->rect().contains(dialog->linkText()->geometry()),
                 qPrintable(QStringLiteral("link %1 wide at x %2 in a dialog %3 wide")
                                .arg(dialog->linkText()->width())
                                .arg(dialog->linkText()->x())
                                .arg(dialog->width())));
        // The code is 220 pixels wide and centred: a dialog 500 wide would put it at (500 - 220) /
        // 2 = 140.
        QCOMPARE(dialog->codeView()->mapTo(dialog, QPoint()).x(), (dialog->width() - 220) / 2);
    }

    // With no QR for the typed room yet, every line of the card takes the card's width and the
    // preview keeps its box, heading and buttons apart and inside it.
    void theCreateCardUsesItsWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 1280;
        QTest::newRow("narrow") << 700;
    }

    void theCreateCardUsesItsWidth()
    {
        QFETCH(int, width);
        Fixture f;
        f.open(width, 820);
        CreateRoomQrCard *card = f.page->createCard();
        CurrentQrPreview *preview = card->preview();
        // Layout changes travel as posted events. They are delivered here, so that the sizes below
        // are final.
        QCoreApplication::sendPostedEvents();
        const QMargins margins = card->contentLayout()->contentsMargins();
        QCOMPARE(preview->width(), card->width() - margins.left() - margins.right());
        // The field takes the full width up to 320 pixels: 320 in a preview 600 wide, 280 in one
        // of 280.
        QCOMPARE(card->numberField()->width(), std::min(320, preview->width()));

        // The framed box is two levels above the code view. A change to that nesting has to be
        // followed here.
        QWidget *box = preview->codeView()->parentWidget()->parentWidget();
        // Box, labels and buttons have different parents, so all are mapped to the preview's
        // coordinates before they are compared.
        const QRect boxRect(box->mapTo(preview, QPoint()), box->size());
        for (QLabel *label : preview->findChildren<QLabel *>()) {
            // Only the heading and the status line must keep clear of the box. Other labels may
            // lie inside it.
            if (label->text() != QStringLiteral("Current QR Preview") && label != preview->statusLabel())
                continue;
            const QRect shown(label->mapTo(preview, QPoint()), label->size());
            QVERIFY2(!boxRect.intersects(shown), qPrintable(label->text()));
        }
        for (AppButton *button : {preview->downloadButton(), preview->copyButton(), preview->openButton()}) {
            const QRect shown(button->mapTo(preview, QPoint()), button->size());
            QVERIFY2(preview->rect().contains(shown), qPrintable(button->text()));
            QVERIFY(!boxRect.intersects(shown));
        }
    }

    void narrowLayoutsStack()
    {
        Fixture f;
        f.open(700, 820);
        QrLibraryRow *row = f.row("r101");
        // Confirms that 700 pixels really leads to the stacked layout; the checks that follow have
        // no meaning above the limit.
        QVERIFY(row->width() < QrLibraryRow::sideBySideWidth);
        // Actions under the information: the Preview button starts at the row's left padding.
        QCOMPARE(row->previewButton()->mapTo(row, QPoint()).x(), 16);
        // The two cards stand one below the other, the batch card second.
        QVERIFY(f.page->bulkCard()->y() > f.page->createCard()->y());
    }
};

// The clipboard, focus and widget checks need a QApplication, which this macro creates before it
// runs the tests.
QTEST_MAIN(TestRoomQrPage)
#include "tst_roomqrpage.moc"

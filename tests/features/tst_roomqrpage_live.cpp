/*
 * Walks the room QR codes page through one long staff session against a running backend and checks
 * toasts, rows, tiles and saved files on the way. The set-up signs in and swaps the print service,
 * the save dialog and the URL launcher for recording or folder-bound ones before the page is
 * built, so output can be inspected. The single test is one chain: rooms created at the start are
 * later searched, saved, printed, archived, restored and counted on deletion, so its steps can't
 * be reordered or run alone. Changes that need the backend are awaited with long timeouts, while
 * filters on the loaded list are checked at once.
 */
#include "core/platformproviders.h"
#include "core/session/sessionproviders.h"
#include "features/rooms/bulkroomqrcard.h"
#include "features/rooms/createroomqrcard.h"
#include "features/rooms/printqrcardsdialog.h"
#include "features/rooms/qrlibraryrow.h"
#include "features/rooms/qrlibrarysection.h"
#include "features/rooms/roomqrcodespage.h"
#include "roomqrcardrig.h"
#include "support/fakeplatform.h"
#include "support/standinpagerig.h"
#include "support/taskprobe.h"
#include "ui/appbutton.h"
#include "ui/confirmdialog.h"
#include "ui/filedialogs.h"
#include "ui/platformwidgetproviders.h"
#include "ui/stattile.h"
#include "ui/theme.h"
#include "ui/toast.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

// The room QR codes page against the stand-in backend, as staff use it: one room and a
// range created, searched, a card downloaded, all cards zipped and printed, a room archived
// and restored, and the library deleted. Real peer, fake timers.
class TestRoomQrPageLive : public QObject
{
    Q_OBJECT

private:
    // Dereferences m_page, so it can be used only after init() has built the page.
    QrLibrarySection &library() const { return *m_page->library(); }

    // Looks through the shown rooms only. A null result therefore means that the room doesn't
    // exist or that the search or the archived filter hides it, and the archive step relies on the
    // latter.
    QrLibraryRow *rowLabelled(const QString &label) const
    {
        for (const RoomQr &room : library().shownRooms()) {
            if (room.label == label)
                return library().rowOf(room.id);
        }
        return nullptr;
    }

private Q_SLOTS:
    // The backend is started once for the whole run, and its output becomes the failure message if
    // it doesn't come up.
    void initTestCase()
    {
        loadAppFonts();
        applyAppTheme(*qApp);
        QVERIFY2(m_rig.backend.start(), qPrintable(m_rig.backend.output()));
    }

    void init()
    {
        QVERIFY(m_rig.open());
        m_rig.context->overrideWith(printServiceProvider, m_printer);
        m_rig.context->overrideWith(saveFileDialogProvider, m_saveDialog);
        m_rig.context->overrideWith(urlLauncherProvider, m_launcher);
        QVERIFY(m_rig.signIn());
        m_page = new RoomQrCodesPage(roomQrPageServices(*m_rig.context), m_rig.window.get());
        QVERIFY(m_rig.show(m_page));
        // The seed: eight active rooms and one archived.
        QTRY_COMPARE_WITH_TIMEOUT(library().shownRooms().size(), 8, 10000);
        // link() is optional, so a listed row may still be without one. The copy step dereferences
        // a link later.
        QTRY_VERIFY_WITH_TIMEOUT(library().rowOf(library().shownRooms().first().id)->link().has_value(), 10000);
    }

    // The page was given the rig's window as its parent, and init() assigns a fresh m_page before
    // the next test.
    void cleanup() { m_rig.close(); }

    void createSearchDownloadPrintArchiveAndDeleteAll()
    {
        // One room.
        CreateRoomQrCard &create = *m_page->createCard();
        create.numberField()->setText(QStringLiteral("701"));
        create.createButton()->click();
        QCOMPARE(m_rig.nextToast(), QStringLiteral("Room QR created"));
        QTRY_VERIFY_WITH_TIMEOUT(rowLabelled(QStringLiteral("Room 701")), 10000);
        // The card now previews the new QR and refuses a second one.
        QTRY_VERIFY(!create.createButton()->isEnabled());

        // A range of 20.
        BulkRoomQrCard &bulk = *m_page->bulkCard();
        bulk.startField()->setText(QStringLiteral("801"));
        bulk.countField()->setText(QStringLiteral("20"));
        bulk.createButton()->click();
        QCOMPARE(m_rig.nextToast(), QStringLiteral("Bulk QR batch created! / 20 room QR codes were added to your library."));
        QTRY_COMPARE_WITH_TIMEOUT(library().shownRooms().size(), 8 + 1 + 20, 10000);
        QCOMPARE(m_page->batchesTile()->value(), QStringLiteral("2"));

        // Search.
        library().setSearch(QStringLiteral("Room 81"));
        QCOMPARE(library().shownRooms().size(), 10); // 810 to 819
        QrLibraryRow *room815 = rowLabelled(QStringLiteral("Room 815"));
        QVERIFY(room815);
        room815->copyButton()->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), *room815->link());
        QCOMPARE(m_rig.nextToast(), QStringLiteral("Link copied!"));

        // One card and all shown cards.
        room815->downloadButton()->click();
        // One download raises two toasts, the start and then the saved name. The file is looked
        // for after the second, when it has been written.
        QCOMPARE(m_rig.nextToast(), QStringLiteral("QR Code downloading..."));
        QCOMPARE(m_rig.nextToast(), QStringLiteral("Saved room-815-code.png"));
        QVERIFY(QFile::exists(m_folder.filePath(QStringLiteral("room-815-code.png"))));
        library().downloadAllButton()->click();
        QCOMPARE(m_rig.nextToast(), QStringLiteral("Saved seaview-residency-room-qr-codes.zip"));
        QVERIFY(QFile(m_folder.filePath(QStringLiteral("seaview-residency-room-qr-codes.zip"))).size() > 0);

        // Print all to a PDF.
        library().printAllButton()->click();
        QTRY_VERIFY(m_rig.window->findChild<PrintQrCardsDialog *>());
        m_rig.window->findChild<PrintQrCardsDialog *>()->continueButton()->click();
        // The job name has no extension, unlike the zip of the same cards. The recorded paint is
        // then run into a PDF, whose bytes begin with %PDF.
        QTRY_COMPARE_WITH_TIMEOUT(m_printer.jobNames, QStringList{"seaview-residency-room-qr-codes"}, 20000);
        QVERIFY(pdfOf(m_printer.paint).startsWith("%PDF"));

        // Archive and restore.
        room815->archiveButton()->click();
        // The row leaves the list here, so the lines below look the room up again instead of using
        // room815.
        QTRY_VERIFY_WITH_TIMEOUT(!rowLabelled(QStringLiteral("Room 815")), 10000);
        library().setShowArchived(true);
        QrLibraryRow *archived = rowLabelled(QStringLiteral("Room 815"));
        QVERIFY(archived);
        QCOMPARE(archived->archiveButton()->text(), QStringLiteral("Restore"));
        archived->archiveButton()->click();
        // Archived rooms are still switched on, and the restored room stays listed beside them, so
        // the lookup finds a row throughout.
        QTRY_COMPARE_WITH_TIMEOUT(rowLabelled(QStringLiteral("Room 815"))->archiveButton()->text(),
                                  QStringLiteral("Archive"), 10000);

        // Delete everything with the typed word.
        library().deleteAllButton()->click();
        auto *confirm = m_rig.window->findChild<ConfirmDialog *>();
        QVERIFY(confirm);
        confirm->wordField()->setText(QStringLiteral("DELETE ALL"));
        confirm->confirmButton()->click();
        // 30 is the whole library: 8 active and 1 archived from the seed, 1 single room and 20
        // from the range. The search that still narrows the list doesn't limit the deletion.
        QCOMPARE(m_rig.nextToast(), QStringLiteral("All room QR codes deleted / 30 QR codes removed."));
        QTRY_VERIFY_WITH_TIMEOUT(library().emptyBox()->isVisibleTo(m_page), 10000);
        QCOMPARE(m_page->totalTile()->value(), QStringLiteral("0"));
    }

private:
    StandInPageRig m_rig;
    QTemporaryDir m_folder;
    // Takes its path from m_folder, which must therefore stay declared above it.
    FolderSaveDialog m_saveDialog{m_folder.path()};
    RecordingPrintService m_printer;
    RecordingUrlLauncher m_launcher;
    RoomQrCodesPage *m_page = nullptr;
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included below.
QTEST_MAIN(TestRoomQrPageLive)
#include "tst_roomqrpage_live.moc"

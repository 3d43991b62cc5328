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
#include "support/fakesecurestorage.h"
#include "support/faketime.h"
#include "support/standinbackend.h"
#include "support/taskprobe.h"
#include "ui/appbutton.h"
#include "ui/stattile.h"
#include "ui/confirmdialog.h"
#include "ui/filedialogs.h"
#include "ui/platformwidgetproviders.h"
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
    QrLibrarySection &library() const { return *m_page->library(); }

    QrLibraryRow *rowLabelled(const QString &label) const
    {
        for (QrLibraryRow *row : library().shownRows()) {
            if (row->room().label == label)
                return row;
        }
        return nullptr;
    }

    // Waits for the toast and takes it away, so the next one shows at once.
    QString nextToast()
    {
        if (!QTest::qWaitFor([this] { return m_toasts->current().has_value(); }, 10000))
            return QStringLiteral("(no toast)");
        const ToastMessage toast = *m_toasts->current();
        m_toasts->clear();
        return toast.title + (toast.detail.isEmpty() ? QString() : QStringLiteral(" / ") + toast.detail);
    }

private Q_SLOTS:
    void initTestCase()
    {
        loadAppFonts();
        applyAppTheme(*qApp);
        QVERIFY2(m_backend.start(), qPrintable(m_backend.output()));
    }

    void init()
    {
        QVERIFY(m_backend.reset());
        m_context = std::make_unique<AppContext>();
        m_context->overrideWith(secureStorageProvider, m_storage);
        m_context->overrideWith(clockProvider, m_clock);
        m_context->overrideWith(timerServiceProvider, m_timers);
        m_context->overrideWith(printServiceProvider, m_printer);
        m_context->overrideWith(saveFileDialogProvider, m_saveDialog);
        m_context->overrideWith(urlLauncherProvider, m_launcher);
        const QString origin = m_backend.origin().toString();
        m_context->override(backendOriginProvider, [origin](AppContext &) { return std::make_shared<QString>(origin); });
        const StandInBackend::Reply signedIn = m_backend.signIn(StandInBackend::ownerEmail(), StandInBackend::ownerPassword());
        QVERIFY(signedIn.ok());
        VoidTaskProbe saved(m_context->read(tokenStoreProvider)
                                .save(signedIn.object().value(QLatin1String("token")).toString(),
                                      signedIn.object().value(QLatin1String("refreshToken")).toString()));
        QTRY_VERIFY(saved.isDone());

        m_window = std::make_unique<QWidget>();
        m_toasts = std::make_unique<ToastHost>(m_window.get(), m_timers);
        ToastHost::setAppHost(m_toasts.get());
        m_page = new RoomQrCodesPage(roomQrPageServices(*m_context), m_window.get());
        m_window->resize(1280, 820);
        m_page->resize(1280, 820);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // The seed: eight active rooms and one archived.
        QTRY_COMPARE_WITH_TIMEOUT(library().shownRows().size(), 8, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(library().shownRows().first()->link().has_value(), 10000);
    }

    void cleanup()
    {
        ToastHost::setAppHost(nullptr);
        m_toasts.reset();
        m_window.reset();
        m_context.reset();
    }

    void createSearchDownloadPrintArchiveAndDeleteAll()
    {
        // One room.
        CreateRoomQrCard &create = *m_page->createCard();
        create.numberField()->setText(QStringLiteral("701"));
        create.createButton()->click();
        QCOMPARE(nextToast(), QStringLiteral("Room QR created"));
        QTRY_VERIFY_WITH_TIMEOUT(rowLabelled(QStringLiteral("Room 701")), 10000);
        // The card now previews the new QR and refuses a second one.
        QTRY_VERIFY(!create.createButton()->isEnabled());

        // A range of 20.
        BulkRoomQrCard &bulk = *m_page->bulkCard();
        bulk.startField()->setText(QStringLiteral("801"));
        bulk.countField()->setText(QStringLiteral("20"));
        bulk.createButton()->click();
        QCOMPARE(nextToast(), QStringLiteral("Bulk QR batch created! / 20 room QR codes were added to your library."));
        QTRY_COMPARE_WITH_TIMEOUT(library().shownRows().size(), 8 + 1 + 20, 10000);
        QCOMPARE(m_page->batchesTile()->value(), QStringLiteral("2"));

        // Search.
        library().setSearch(QStringLiteral("Room 81"));
        QCOMPARE(library().shownRows().size(), 10); // 810 to 819
        QrLibraryRow *room815 = rowLabelled(QStringLiteral("Room 815"));
        QVERIFY(room815);
        room815->copyButton()->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), *room815->link());
        QCOMPARE(nextToast(), QStringLiteral("Link copied!"));

        // One card and all shown cards.
        room815->downloadButton()->click();
        QCOMPARE(nextToast(), QStringLiteral("QR Code downloading..."));
        QCOMPARE(nextToast(), QStringLiteral("Saved room-815-code.png"));
        QVERIFY(QFile::exists(m_folder.filePath(QStringLiteral("room-815-code.png"))));
        library().downloadAllButton()->click();
        QCOMPARE(nextToast(), QStringLiteral("Saved seaview-residency-room-qr-codes.zip"));
        QVERIFY(QFile(m_folder.filePath(QStringLiteral("seaview-residency-room-qr-codes.zip"))).size() > 0);

        // Print all to a PDF.
        library().printAllButton()->click();
        QTRY_VERIFY(m_window->findChild<PrintQrCardsDialog *>());
        m_window->findChild<PrintQrCardsDialog *>()->continueButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(m_printer.jobNames, QStringList{"seaview-residency-room-qr-codes"}, 20000);
        QVERIFY(pdfOf(m_printer.paint).startsWith("%PDF"));

        // Archive and restore.
        room815->archiveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!rowLabelled(QStringLiteral("Room 815")), 10000);
        library().setShowArchived(true);
        QrLibraryRow *archived = rowLabelled(QStringLiteral("Room 815"));
        QVERIFY(archived);
        QCOMPARE(archived->archiveButton()->text(), QStringLiteral("Restore"));
        archived->archiveButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(rowLabelled(QStringLiteral("Room 815"))->archiveButton()->text(),
                                  QStringLiteral("Archive"), 10000);

        // Delete everything with the typed word.
        library().deleteAllButton()->click();
        auto *confirm = m_window->findChild<ConfirmDialog *>();
        QVERIFY(confirm);
        confirm->wordField()->setText(QStringLiteral("DELETE ALL"));
        confirm->confirmButton()->click();
        QCOMPARE(nextToast(), QStringLiteral("All room QR codes deleted / 30 QR codes removed."));
        QTRY_VERIFY_WITH_TIMEOUT(library().emptyBox()->isVisibleTo(m_page), 10000);
        QCOMPARE(m_page->totalTile()->value(), QStringLiteral("0"));
    }

private:
    StandInBackend m_backend;
    FakeSecureStorage m_storage;
    FakeClock m_clock;
    FakeTimerService m_timers{&m_clock};
    QTemporaryDir m_folder;
    FolderSaveDialog m_saveDialog{m_folder.path()};
    RecordingPrintService m_printer;
    RecordingUrlLauncher m_launcher;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<ToastHost> m_toasts;
    RoomQrCodesPage *m_page = nullptr;
};

QTEST_MAIN(TestRoomQrPageLive)
#include "tst_roomqrpage_live.moc"

// The room QR codes page with a library of 500 rooms: the first paint of the page once the
// list is in, closing it, the memory it holds and gives back, and one keystroke in the
// library's search with the frame after it. Each figure is printed beside its budget.
#include "core/platformproviders.h"
#include "core/query/querycache.h"
#include "core/session/sessionproviders.h"
#include "features/rooms/qrlibrarysection.h"
#include "features/rooms/roomqrcodespage.h"
#include "roomqrcardrig.h"
#include "budget.h"
#include "support/apitestrig.h"
#include "ui/filedialogs.h"
#include "ui/platformwidgetproviders.h"
#include "ui/searchbox.h"
#include "ui/theme.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int roomCount = 500;

QJsonArray makeRooms()
{
    QJsonArray rooms;
    for (int i = 0; i < roomCount; ++i) {
        const QString number = QString::number(101 + i);
        QJsonObject room{{QStringLiteral("_id"), QStringLiteral("r") + number},
                         {QStringLiteral("label"), QStringLiteral("Room ") + number},
                         {QStringLiteral("locationIdentifier"), number},
                         {QStringLiteral("accessCode"), QStringLiteral("code-") + number},
                         {QStringLiteral("status"), i % 10 == 0 ? QStringLiteral("archived") : QStringLiteral("active")},
                         {QStringLiteral("createdAt"), QStringLiteral("2026-03-01T10:00:00Z")}};
        if (i % 2 == 0) {
            room.insert(QStringLiteral("batchId"), QStringLiteral("batch-%1").arg(i / 50));
            room.insert(QStringLiteral("batchLabel"), QStringLiteral("Room range"));
        }
        rooms.append(room);
    }
    return rooms;
}

class NoUrlLauncher final : public UrlLauncher
{
public:
    bool openUrl(const QUrl &) override { return false; }
};

} // namespace

class BenchRoomQrPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        loadAppFonts();
        applyAppTheme(*qApp);
        m_rig.server.route("GET", "/api/table", ScriptedReply::json(200, makeRooms()));
        m_rig.server.route("GET", "/api/restaurant",
                           ScriptedReply::json(200, QJsonObject{{QStringLiteral("name"), QStringLiteral("Bench Hotel")},
                                                                {QStringLiteral("qrSlug"), QStringLiteral("bench")}}));
        m_context.overrideWith(apiClientProvider, *m_rig.client);
        m_context.overrideWith(clockProvider, m_rig.clock);
        m_context.overrideWith(timerServiceProvider, m_rig.timers);
        m_context.overrideWith(printServiceProvider, m_printer);
        m_context.overrideWith(saveFileDialogProvider, m_saveDialog);
        m_context.overrideWith(urlLauncherProvider, m_launcher);
        // Read once before the page opens, so that opening measures building and painting.
        auto rooms = roomQrPageServices(m_context);
        rooms.roomQrs->watch(this, [] {});
        rooms.hotel->watch(this, [] {});
        QTRY_VERIFY_WITH_TIMEOUT(rooms.roomQrs->data() && rooms.hotel->data(), 30000);
    }

    // Building the page over the loaded list of 500 rooms and painting it once, then closing
    // it; the two are timed apart.
    void firstPaint()
    {
        const MemoryMark before = MemoryMark::now();
        QElapsedTimer timer;
        timer.start();
        auto *page = new RoomQrCodesPage(roomQrPageServices(m_context));
        page->resize(1280, 820);
        page->show();
        page->grab();
        const qint64 opening = timer.nsecsElapsed();
        QCOMPARE(page->library()->shownRooms().size(), qsizetype(roomCount - roomCount / 10));
        reportMemory("memory the open page holds", before, 30, 30);
        timer.restart();
        delete page;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const qint64 closing = timer.nsecsElapsed();
        reportFigure("first paint", opening / 1e6, 150);
        reportFigure("closing", closing / 1e6, 50);
        // The heap in use comes back but for what any page leaves in shared caches.
        reportMemory("memory still held after leaving", before, 10, 3);
        QTest::setBenchmarkResult(opening / 1e6, QTest::WalltimeMilliseconds);
    }

    // One character typed into the search, and taken out again: the filter and the layout it
    // asks for, and apart from them the page painted whole after it.
    void searchKeystroke()
    {
        auto *page = new RoomQrCodesPage(roomQrPageServices(m_context));
        page->resize(1280, 820);
        page->show();
        page->grab();
        QrLibrarySection &library = *page->library();
        int round = 0;
        QElapsedTimer timer;
        qint64 slowest = 0;
        qint64 slowestFrame = 0;
        QBENCHMARK {
            timer.start();
            library.setSearch((round++ % 2) ? QStringLiteral("1") : QString());
            QCoreApplication::sendPostedEvents();
            slowest = std::max(slowest, timer.nsecsElapsed());
            // The frame that follows, painted whole (a real one paints only what changed).
            timer.start();
            page->grab();
            slowestFrame = std::max(slowestFrame, timer.nsecsElapsed());
        }
        reportFigure("slowest keystroke, filter and layout", slowest / 1e6, 16);
        reportFigure("slowest whole-page frame after it", slowestFrame / 1e6, 16);
        delete page;
    }

private:
    ApiTestRig m_rig;
    QTemporaryDir m_folder;
    FolderSaveDialog m_saveDialog{m_folder.path()};
    RecordingPrintService m_printer;
    NoUrlLauncher m_launcher;
    AppContext m_context;
};

QTEST_MAIN(BenchRoomQrPage)
#include "bench_roomqrpage.moc"

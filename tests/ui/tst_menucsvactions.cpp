/*
 * Runs the menu CSV import and export tasks from file dialog to toast, against a scripted server,
 * scripted dialogs and hand-driven toast timers. A test sets what the dialog answers and what the
 * server replies, runs the task to its end, then checks the requests sent, the toast shown, the
 * files written, the cached menu lists and the busy marks. The plain pair of tasks takes an outlet
 * key, where an empty key stands for the main outlet; the outlet pair takes a whole outlet and a
 * busy mark. Dialogs, window, folder and timers live as long as the test object, so init and
 * cleanup must reset what one test leaves for the next.
 */
#include "ui/filedialogs.h"
#include "ui/menucsvactions.h"
#include "ui/toast.h"

#include "core/session/sessionproviders.h"
#include "support/apitestrig.h"
#include "support/scriptedfiledialogs.h"
#include "support/taskprobe.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file that cannot be opened reads as empty, so comparing the result with the non-empty csv also
// proves that the file was written.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Byte E9 alone is not valid UTF-8, and the two lines end differently (CRLF, then LF). Any
// decoding, re-encoding or newline conversion on the way would change these bytes and fail the
// comparisons.
const char csvBytes[] = "name,price\r\nCaf\xe9,1\n";
// One less than the array size, which leaves out the terminating zero: 19 bytes in all.
const QByteArray csv(csvBytes, sizeof(csvBytes) - 1);

// The main outlet is the one with isDefault set. Most tests use an ordinary outlet, hence the
// default.
Outlet outletNamed(const QString &id, const QString &name, bool isDefault = false)
{
    Outlet outlet;
    outlet.id = id;
    outlet.name = name;
    outlet.isDefault = isDefault;
    return outlet;
}

// The bytes written to a pipe that no reader has taken yet.
int unreadBytes(int pipe)
{
    // Stays -1 when the ioctl fails, so a wait for 0 cannot pass by mistake.
    int count = -1;
    ::ioctl(pipe, FIONREAD, &count);
    return count;
}

} // namespace

// Both types are used as test data columns, and addColumn and QFETCH need them known to the meta
// type system.
Q_DECLARE_METATYPE(OutletKey)
Q_DECLARE_METATYPE(ScriptedReply)

class TestMenuCsvActions : public QObject
{
    Q_OBJECT

private:
    // Owns the scripted server and the client that the context is given in init, so it has to
    // outlive the context.
    std::unique_ptr<ApiTestRig> m_rig;
    std::unique_ptr<AppContext> m_context;
    // The dialogs are members that init resets, so a test sets an answer before it starts a task.
    // Without an answer the dialog acts as cancelled.
    ScriptedOpenDialog m_open;
    ScriptedSaveDialog m_save;
    QTemporaryDir m_dir;
    // A widget can be a plain member here because QTEST_MAIN creates the application before the
    // test object.
    QWidget m_window;
    FakeTimerService m_toastTimers;
    ToastHost *m_host = nullptr;
    // The calls to the busy mark in order: an id when an outlet becomes busy, an empty value when
    // it is free again. A complete run for o-1 therefore leaves the two entries "o-1" and empty.
    QList<std::optional<QString>> m_busyMarks;

    // Writes csv to a file and returns its path, ready to be used as the dialog's answer. The
    // blank in the name shows that the upload passes the file name on unchanged.
    QString pickedFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("my menu.csv"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(csv);
        return path;
    }

    // The cached menu lists of outlet, read once so that an import has something to discard.
    void cacheMenuOf(const OutletKey &outlet)
    {
        // Empty lists are enough: the tests ask whether an entry is in the cache, not what it
        // holds.
        for (const QString &path : {QStringLiteral("/api/menu-item"), QStringLiteral("/api/category"),
                                    QStringLiteral("/api/main-category")})
            m_rig->server.route("GET", path, ScriptedReply::json(200, QJsonArray{}));
        // The handles are kept in locals until all three reads have finished. They are released on
        // return, and the tests rely on the entries still being cached after that.
        auto items = menuItemsProvider(*m_context, outlet);
        auto subcategories = subcategoriesProvider(*m_context, outlet);
        auto mains = mainCategoriesProvider(*m_context, outlet);
        QTRY_VERIFY(items->status() == QueryStatus::data && subcategories->status() == QueryStatus::data
                    && mains->status() == QueryStatus::data);
    }

    // True only when all three lists are cached. This is not the opposite of menuDiscarded: with
    // one or two lists left, both are false, so a partial discard fails either check.
    bool menuCached(const OutletKey &outlet) const
    {
        const QueryCache &cache = m_context->read(queryCacheProvider);
        return cache.contains(menuItemsProvider.keyOf(outlet)) && cache.contains(subcategoriesProvider.keyOf(outlet))
            && cache.contains(mainCategoriesProvider.keyOf(outlet));
    }

    // True only when none of the three lists is left, so an import that forgets one of them is
    // noticed.
    bool menuDiscarded(const OutletKey &outlet) const
    {
        const QueryCache &cache = m_context->read(queryCacheProvider);
        return !cache.contains(menuItemsProvider.keyOf(outlet)) && !cache.contains(subcategoriesProvider.keyOf(outlet))
            && !cache.contains(mainCategoriesProvider.keyOf(outlet));
    }

    // Pairs the recorder with the object on whose behalf the task runs. The recorder itself needs
    // only the test object, so it can still record a call made after the caller is deleted, which
    // is what busyMarkIsLeftAloneOnceTheCallerIsGone checks for.
    OutletBusyMark busyMark(QObject *caller)
    {
        return {caller, [this](std::optional<QString> id) { m_busyMarks.append(id); }};
    }

    // Waits for a task that must end without an exception. A failed check returns from this helper
    // only: the test is marked as failed, but its remaining lines still run.
    template<typename Task>
    void run(Task task)
    {
        VoidTaskProbe probe(std::move(task));
        QTRY_VERIFY(probe.isDone());
        QVERIFY(!probe.failed());
    }

private Q_SLOTS:
    // Builds a fresh server, context and toast host for each data row as well as each test, since
    // Qt Test calls init before every row.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_rig = std::make_unique<ApiTestRig>();
        m_context = std::make_unique<AppContext>();
        // The overrides come before any provider is read, so the tasks reach the scripted client
        // and dialogs from their first step.
        m_context->overrideWith(apiClientProvider, *m_rig->client);
        m_context->overrideWith(openFileDialogProvider, m_open);
        m_context->overrideWith(saveFileDialogProvider, m_save);
        // Clears the answer, the count of openings and the recorded texts of the previous test. A
        // leftover answer would turn a cancelled dialog into a picked file.
        m_open = {};
        m_save = {};
        m_busyMarks.clear();
        m_host = new ToastHost(&m_window, m_toastTimers);
        // The tasks are not handed a host, so their toasts reach this one through the
        // application-wide setting.
        ToastHost::setAppHost(m_host);
    }
    void cleanup()
    {
        // The host goes before the context, and the context before the rig, whose client it was
        // given. The host is a child of m_window, which lives on, so without this delete the hosts
        // would pile up from test to test.
        delete m_host;
        m_context.reset();
        m_rig.reset();
        // The temporary folder is shared by all tests, so it is emptied by removing and creating
        // it again. cancelledExportSaveShowsNothing depends on starting with an empty folder.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
    }

    // The server's message wins when there is one, and a number is turned into text (7 becomes
    // "7"). A missing message and a null one both fall back to "Menu imported."
    void importShowsTheAnswersMessage_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("toast");
        QTest::newRow("a text") << QJsonObject{{"message", "12 items imported"}} << QStringLiteral("12 items imported");
        QTest::newRow("a number shown as text") << QJsonObject{{"message", 7}} << QStringLiteral("7");
        QTest::newRow("no message") << QJsonObject{{"count", 3}} << QStringLiteral("Menu imported.");
        QTest::newRow("a null message") << QJsonObject{{"message", QJsonValue()}} << QStringLiteral("Menu imported.");
    }
    void importShowsTheAnswersMessage()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(QString, toast);
        m_open.answer = pickedFile();
        m_rig->server.route("POST", "/api/menu/import", ScriptedReply::json(200, answer));

        run(importMenuCsv(*m_context, std::nullopt));
        // Checked after the run, since the scripted dialog keeps the filter it was opened with.
        QCOMPARE(m_open.nameFilter, QStringLiteral("CSV files (*.csv)"));
        QCOMPARE(m_host->current()->title, toast);
        QVERIFY(!m_host->current()->isError);
    }

    // Each row imports into one outlet and uses the other as a control, in both directions, so
    // that discarding every outlet's lists would fail as well.
    void importSendsThePickedFileAndRereadsThatOutletsMenu_data()
    {
        QTest::addColumn<OutletKey>("outlet");
        QTest::addColumn<OutletKey>("other");
        QTest::newRow("main outlet") << OutletKey() << OutletKey(QStringLiteral("o-2"));
        QTest::newRow("an outlet") << OutletKey(QStringLiteral("o-2")) << OutletKey();
    }
    void importSendsThePickedFileAndRereadsThatOutletsMenu()
    {
        QFETCH(OutletKey, outlet);
        QFETCH(OutletKey, other);
        // Both outlets must be cached before the import; otherwise menuDiscarded would be true
        // without any discard.
        cacheMenuOf(outlet);
        cacheMenuOf(other);
        m_open.answer = pickedFile();
        m_rig->server.route("POST", "/api/menu/import", ScriptedReply::json(200, QJsonObject{}));

        run(importMenuCsv(*m_context, outlet));
        const auto sent = m_rig->server.requestsTo("POST", "/api/menu/import");
        QCOMPARE(sent.size(), 1);
        // queryItemValue gives an empty string for an absent item too, so the main outlet row
        // accepts a request with no outlet item.
        QCOMPARE(sent[0].query.queryItemValue(QStringLiteral("outlet")), outlet.value_or(QString()));
        // The blank line ends the part's headers and "\r\n--" begins the next boundary, so the
        // file's bytes must stand between them with nothing added or lost.
        QVERIFY(sent[0].body.contains("filename=\"my menu.csv\"\r\nContent-Type: text/csv\r\n\r\n" + csv + "\r\n--"));
        QVERIFY(menuDiscarded(outlet));
        QVERIFY(menuCached(other));
    }

    // No answer is set, so both dialogs are cancelled. The count of two openings shows that the
    // tasks did ask, and did not end early for another reason.
    void cancelledPickDoesNothing()
    {
        cacheMenuOf(std::nullopt);
        run(importMenuCsv(*m_context, std::nullopt));
        run(importOutletMenu(*m_context, busyMark(&m_window), outletNamed("o-1", "Bar")));
        QCOMPARE(m_open.opened, 2);
        QCOMPARE(m_rig->server.count("POST", "/api/menu/import"), 0);
        QVERIFY(!m_host->current());
        // The outlet import marks its outlet as busy only after a file has been picked. An export
        // behaves differently: see cancelledExportSaveShowsNothing.
        QVERIFY(m_busyMarks.isEmpty());
        QVERIFY(menuCached(std::nullopt));
    }

    // A refused import changed nothing on the server, so the cached lists remain valid and are
    // kept.
    void failedImportShowsTheMessageAndKeepsTheLists()
    {
        cacheMenuOf(std::nullopt);
        m_open.answer = pickedFile();
        m_rig->server.route("POST", "/api/menu/import",
                            ScriptedReply::json(400, QJsonObject{{"message", "Row 3: price missing"}}));

        run(importMenuCsv(*m_context, std::nullopt));
        QCOMPARE(m_host->current()->title, QStringLiteral("Row 3: price missing"));
        QVERIFY(m_host->current()->isError);
        QVERIFY(menuCached(std::nullopt));
    }

    void unreadableFileIsAnErrorToast()
    {
        // This path is never created, so the pick succeeds but reading the file fails. The task
        // itself still ends normally, as run requires; the error appears only as a toast naming
        // the file.
        m_open.answer = m_dir.filePath(QStringLiteral("gone.csv"));
        run(importMenuCsv(*m_context, std::nullopt));
        QVERIFY(m_host->current()->isError);
        QVERIFY(m_host->current()->title.contains(QStringLiteral("gone.csv")));
        QCOMPARE(m_rig->server.count("POST", "/api/menu/import"), 0);
    }

    // The picked file is read on a worker thread: while the file is slow to give its bytes
    // (here a pipe that the test fills later) the window's event loop keeps running.
    void pickedFileIsReadOffTheWindowsThread()
    {
        const QByteArray path = QFile::encodeName(m_dir.filePath(QStringLiteral("slow.csv")));
        // Opening the pipe for reading and writing does not wait for a reader on Linux, whereas
        // opening it for writing alone would block this thread until one came.
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
        // Held open for writing, so that reading waits for the test to close it.
        const int writer = ::open(path.constData(), O_RDWR);
        QVERIFY(writer >= 0);
        // If a check fails before the explicit close, this still closes the pipe, so the reading
        // thread meets the end of the file and is not left waiting.
        auto closeWriter = qScopeGuard([writer] { ::close(writer); });
        m_open.answer = QFile::decodeName(path);
        m_rig->server.route("POST", "/api/menu/import", ScriptedReply::json(200, QJsonObject{}));

        // The probe is used directly because run would wait for the end, which cannot come before
        // the pipe is filled and closed below.
        VoidTaskProbe probe(importMenuCsv(*m_context, std::nullopt));
        QCOMPARE(m_open.opened, 1);
        // Reaching this line at all shows that the read does not block this thread: the pipe is
        // still empty and held open.
        QVERIFY(!probe.isDone());
        // The 19 bytes fit into the pipe's buffer, so this write does not wait for the reader.
        QCOMPARE(::write(writer, csv.constData(), size_t(csv.size())), ssize_t(csv.size()));
        // Closed once the reader has taken the bytes (so it has the pipe open): then it meets the end.
        QTRY_COMPARE(unreadBytes(writer), 0);
        // Dismissed before the explicit close, so that the descriptor is closed once. A second
        // close could hit a descriptor that has been given out again meanwhile.
        closeWriter.dismiss();
        ::close(writer);
        QTRY_VERIFY(probe.isDone());
        QVERIFY(!probe.failed());
        const auto sent = m_rig->server.requestsTo("POST", "/api/menu/import");
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent[0].body.contains("filename=\"slow.csv\"\r\nContent-Type: text/csv\r\n\r\n" + csv + "\r\n--"));
    }

    // The outlet changes the request but not the suggested name; a name made from the outlet
    // belongs to exportOutletMenu.
    void exportSavesTheBytesAsMenuCsv_data()
    {
        QTest::addColumn<OutletKey>("outlet");
        QTest::newRow("main outlet") << OutletKey();
        QTest::newRow("an outlet still suggests menu.csv") << OutletKey(QStringLiteral("o-2"));
    }
    void exportSavesTheBytesAsMenuCsv()
    {
        QFETCH(OutletKey, outlet);
        m_save.answer = m_dir.filePath(QStringLiteral("chosen.csv"));
        m_rig->server.route("GET", "/api/menu/export", ScriptedReply::text(200, csv, "text/csv"));

        run(exportMenuCsv(*m_context, outlet));
        // value(0) gives an empty request when none was sent, so a missing request does not read
        // past the end of the list.
        QCOMPARE(m_rig->server.requestsTo("GET", "/api/menu/export").value(0).query.queryItemValue("outlet"),
                 outlet.value_or(QString()));
        QCOMPARE(m_save.title, QStringLiteral("Save menu.csv"));
        QCOMPARE(m_save.suggestedName, QStringLiteral("menu.csv"));
        QCOMPARE(readAll(*m_save.answer), csv);
        QCOMPARE(m_host->current()->title, QStringLiteral("Saved menu.csv"));
        // No second toast is queued, unlike after an outlet export.
        QCOMPARE(m_host->waitingCount(), 0);
    }

    // The two rows fail at different steps. The first is refused by the server; the second
    // downloads the bytes but saves into a folder that does not exist.
    void exportFailureShowsItsMessage_data()
    {
        QTest::addColumn<ScriptedReply>("reply");
        QTest::addColumn<QString>("savePath");
        QTest::newRow("the request") << ScriptedReply::json(403, QJsonObject{{"message", "Not allowed"}}) << QString();
        QTest::newRow("the write") << ScriptedReply::text(200, csv, "text/csv") << QStringLiteral("no-folder/menu.csv");
    }
    void exportFailureShowsItsMessage()
    {
        QFETCH(ScriptedReply, reply);
        QFETCH(QString, savePath);
        m_rig->server.route("GET", "/api/menu/export", reply);
        if (!savePath.isEmpty())
            m_save.answer = m_dir.filePath(savePath);

        run(exportMenuCsv(*m_context, std::nullopt));
        QVERIFY(m_host->current()->isError);
        // The server's text is known exactly. The text of a failed write may depend on the system,
        // so it only has to be non-empty.
        if (savePath.isEmpty())
            QCOMPARE(m_host->current()->title, QStringLiteral("Not allowed"));
        else
            QVERIFY(!m_host->current()->title.isEmpty());
    }

    // The download succeeds in both runs and the save dialog is then cancelled, so neither a file
    // nor a toast may appear.
    void cancelledExportSaveShowsNothing()
    {
        m_rig->server.route("GET", "/api/menu/export", ScriptedReply::text(200, csv, "text/csv"));
        run(exportMenuCsv(*m_context, std::nullopt));
        run(exportOutletMenu(*m_context, busyMark(&m_window), outletNamed("o-1", "Pool Bar")));
        QCOMPARE(m_save.opened, 2);
        QVERIFY(!m_host->current());
        QVERIFY(QDir(m_dir.path()).isEmpty());
        // Both marks come from the second task, as the first takes no busy mark. An export is busy
        // even if the save is cancelled, and the mark must be cleared on that way out too.
        QCOMPARE(m_busyMarks, (QList<std::optional<QString>>{QStringLiteral("o-1"), std::nullopt}));
    }

    void outletExportSavesUnderTheOutletsName()
    {
        m_save.answer = m_dir.filePath(QStringLiteral("x.csv"));
        m_rig->server.route("GET", "/api/menu/export", ScriptedReply::text(200, csv, "text/csv"));

        run(exportOutletMenu(*m_context, busyMark(&m_window), outletNamed("o-1", "Pool Bar & Grill")));
        // Comparing the whole query shows that the outlet is the only item sent.
        QCOMPARE(m_rig->server.requestsTo("GET", "/api/menu/export").value(0).query.toString(), QStringLiteral("outlet=o-1"));
        QCOMPARE(m_save.suggestedName, QStringLiteral("pool-bar-grill-menu.csv"));
        QCOMPARE(readAll(*m_save.answer), csv);
        QCOMPARE(m_host->current()->title, QStringLiteral("Saved pool-bar-grill-menu.csv"));
        QCOMPARE(m_host->waitingCount(), 1); // "Pool Bar & Grill menu exported" follows
        // Six seconds on the fake clock end the first toast. The wait below gives the host time to
        // bring up the one in the queue.
        m_toastTimers.advance(std::chrono::milliseconds(6000));
        QTRY_COMPARE(m_host->current()->title, QStringLiteral("Pool Bar & Grill menu exported"));
        QCOMPARE(m_busyMarks, (QList<std::optional<QString>>{QStringLiteral("o-1"), std::nullopt}));
    }

    // exportMenuCsv shows the server's message, but this task shows a fixed title and leaves the
    // detail empty, so "Disk full" must appear in neither.
    void outletExportFailureHidesTheBackendsMessage()
    {
        m_rig->server.route("GET", "/api/menu/export", ScriptedReply::json(400, QJsonObject{{"message", "Disk full"}}));
        run(exportOutletMenu(*m_context, busyMark(&m_window), outletNamed("o-1", "Bar")));
        QCOMPARE(m_host->current()->title, QStringLiteral("Export failed"));
        QCOMPARE(m_host->current()->detail, QString());
        QVERIFY(m_host->current()->isError);
        // The mark is cleared after a failure as well; otherwise the outlet would stay busy.
        QCOMPARE(m_busyMarks.last(), std::nullopt);
    }

    void outletImportRereadsThatOutletsMenu()
    {
        const Outlet outlet = outletNamed("o-2", "Rooftop");
        cacheMenuOf(outlet.id);
        cacheMenuOf(std::nullopt);
        m_open.answer = pickedFile();
        // The server's message must not reach the toast here: the title is made from the outlet's
        // name.
        m_rig->server.route("POST", "/api/menu/import", ScriptedReply::json(200, QJsonObject{{"message", "ignored"}}));

        run(importOutletMenu(*m_context, busyMark(&m_window), outlet));
        QCOMPARE(m_rig->server.requestsTo("POST", "/api/menu/import").value(0).query.toString(), QStringLiteral("outlet=o-2"));
        QCOMPARE(m_host->current()->title, QStringLiteral("Menu imported into Rooftop"));
        QVERIFY(menuDiscarded(outlet.id));
        // An ordinary outlet's import leaves the main outlet's lists alone. The next test covers
        // the case where they must go.
        QVERIFY(menuCached(std::nullopt));
        QCOMPARE(m_busyMarks, (QList<std::optional<QString>>{QStringLiteral("o-2"), std::nullopt}));
    }

    // The menu pages hold the main outlet's lists under no outlet; they must not keep showing
    // the menu from before the import.
    void mainOutletImportRereadsTheListsHeldUnderNoOutlet()
    {
        // isDefault makes the difference: the same menu can be cached under the outlet's own id
        // and under the empty key, so both entries have to be discarded.
        const Outlet main = outletNamed("o-main", "Restaurant", true);
        cacheMenuOf(main.id);
        cacheMenuOf(std::nullopt);
        m_open.answer = pickedFile();
        m_rig->server.route("POST", "/api/menu/import", ScriptedReply::json(200, QJsonObject{}));

        run(importOutletMenu(*m_context, busyMark(&m_window), main));
        QVERIFY(menuDiscarded(main.id));
        QVERIFY(menuDiscarded(std::nullopt));
    }

    // The server's message goes into the detail under a fixed title, whereas importMenuCsv uses it
    // as the title.
    void outletImportFailureShowsTitleAndMessage()
    {
        m_open.answer = pickedFile();
        m_rig->server.route("POST", "/api/menu/import", ScriptedReply::json(422, QJsonObject{{"message", "Bad header"}}));
        run(importOutletMenu(*m_context, busyMark(&m_window), outletNamed("o-1", "Bar")));
        QCOMPARE(m_host->current()->title, QStringLiteral("Import failed"));
        QCOMPARE(m_host->current()->detail, QStringLiteral("Bad header"));
        QVERIFY(m_host->current()->isError);
        QCOMPARE(m_busyMarks, (QList<std::optional<QString>>{QStringLiteral("o-1"), std::nullopt}));
    }

    // The outlet card's button shows a failing dialog itself.
    void outletImportThrowsAFailingPick()
    {
        m_open.answer = m_dir.filePath(QStringLiteral("gone.csv"));
        // run would reject this task, because here the exception is the expected result. The same
        // missing file ends importMenuCsv normally with an error toast.
        VoidTaskProbe probe(importOutletMenu(*m_context, busyMark(&m_window), outletNamed("o-1", "Bar")));
        QTRY_VERIFY(probe.isDone());
        QVERIFY(probe.failed());
        // The file is read before the outlet is marked as busy, so a failed read leaves no mark to
        // clear.
        QVERIFY(m_busyMarks.isEmpty());
        QVERIFY(!m_host->current());
    }

    // The reply is held to keep the export pending while its caller is deleted. Waiting for the
    // held request first makes sure that the busy mark has been set by then.
    void busyMarkIsLeftAloneOnceTheCallerIsGone()
    {
        auto *caller = new QObject;
        m_rig->server.route("GET", "/api/menu/export", ScriptedReply::text(200, csv, "text/csv").held());
        VoidTaskProbe probe(exportOutletMenu(*m_context, busyMark(caller), outletNamed("o-1", "Bar")));
        QTRY_COMPARE(m_rig->server.heldCount(), 1);
        delete caller;
        m_rig->server.releaseHeld();
        QTRY_VERIFY(probe.isDone());
        // The id was recorded while the caller lived. The closing empty value is missing, as the
        // mark must not be called for a deleted object.
        QCOMPARE(m_busyMarks, (QList<std::optional<QString>>{QStringLiteral("o-1")}));
    }

    // Letters become lower case, and each run of characters other than a-z and 0-9 becomes one
    // dash, before "-menu.csv" is added. In "Café 24" the accented letter and the blank form one
    // run, giving "caf-24". In "../../etc" the whole run before "etc" becomes a single dash, so no
    // separator is left. Dashes at the ends are kept, hence the two in "-rooftop--menu.csv".
    void outletFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("blanks and an ampersand") << QStringLiteral("Pool Bar & Grill") << QStringLiteral("pool-bar-grill-menu.csv");
        QTest::newRow("an accented letter") << QStringLiteral("Café 24") << QStringLiteral("caf-24-menu.csv");
        QTest::newRow("a leading digit") << QStringLiteral("2nd Floor") << QStringLiteral("2nd-floor-menu.csv");
        QTest::newRow("runs at both ends stay") << QStringLiteral(" Rooftop!") << QStringLiteral("-rooftop--menu.csv");
        QTest::newRow("a path cannot leave the folder") << QStringLiteral("../../etc") << QStringLiteral("-etc-menu.csv");
    }
    void outletFileName()
    {
        QFETCH(QString, name);
        QFETCH(QString, fileName);
        QCOMPARE(outletMenuFileName(name), fileName);
    }
};

QTEST_MAIN(TestMenuCsvActions)
#include "tst_menucsvactions.moc"

/*
 * Takes an UpdateController through its whole course: fetch a manifest over HTTPS, offer a newer
 * version, download the installer, compare its SHA-256 hash, launch it and exit. A Rig joins the
 * controller to a scripted local server, a fake clock and timers, a fake launcher and a temporary
 * download folder. Tests script the server's replies, drive the controller, then read the shared
 * State, the request counts, the launcher's records and the error log. Replies arrive through the
 * real event loop and so need the QTRY macros, while intervals and delays pass only through
 * timers.advance().
 */
#include "core/update/updatecontroller.h"
#include "platform/applifecycle.h"
#include "platform/installerlauncher.h"
#include "support/faketime.h"
#include "support/scriptedhttpserver.h"
#include "support/taskprobe.h"
#include "support/testcertificates.h"
#include "core/errorlog.h"
#include "support/updatestates.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

namespace {

const QString manifestPath = QStringLiteral("/download/version.json");
const QString installerPath = QStringLiteral("/files/setup.exe");

// Stands in for starting a program and for ending this one: both calls only leave a record, so a
// test can tell that neither happened from the empty lists.
class FakeLauncher final : public InstallerLauncher
{
public:
    bool launch(const QString &program, const QStringList &arguments) override
    {
        programs.append(program);
        this->arguments = arguments;
        // The file is read at the moment of launch, so a test compares the very bytes that would
        // have run, whatever happens to the file later. The records are kept even when succeeds is
        // false and the launch is reported as failed.
        QFile file(program);
        if (file.open(QIODevice::ReadOnly))
            launchedBytes = file.readAll();
        return succeeds;
    }
    void exitProgram(int exitCode) override { exitCodes.append(exitCode); }

    bool succeeds = true;
    QStringList programs;
    QStringList arguments;
    QByteArray launchedBytes;
    QList<int> exitCodes;
};

// The content is the same on each call, so a test can compute the expected hash apart from the
// download. A quarter of the 200000 bytes is exactly 50000, which the progress test relies on.
QByteArray installerBytes()
{
    QByteArray bytes;
    for (int i = 0; i < 200000; ++i)
        bytes.append(char('A' + i % 26));
    return bytes;
}

// toHex() writes lower-case digits; the test for upper-case hashes converts the result itself.
QString sha256Of(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// The controller against a local HTTPS server, with fake time and a fake launcher.
struct Rig
{
    // The version is handed over as plain text, not parsed here, so a test can pass one that is
    // malformed, such as "1..4".
    explicit Rig(const QString &runningVersion = QStringLiteral("1.4.0"))
        : versionInfo{PackageInfo{QStringLiteral("Quorvane Admin"), runningVersion, QStringLiteral("7")}, QString()}
    {
    }

    // The controller is built on the first call, and the manifest address is fixed at that point.
    // The server must be listening by then and plainAddress must already have its value; changing
    // it later has no effect on the address.
    UpdateController &controller()
    {
        if (!m_controller) {
            m_controller = std::make_unique<UpdateController>(UpdateController::Services{
                state, versionInfo, launcher, lifecycle, timers, clock,
                QUrl((plainAddress ? server.origin().replace(QStringLiteral("https:"), QStringLiteral("http:"))
                                   : server.origin())
                     + manifestPath),
                downloadRoot});
        }
        return *m_controller;
    }

    // Builds {"windows": {"version": ..., "url": ...}} plus whatever extra holds, such as a
    // sha256. A url in extra is kept, while a version in it is overwritten by the argument.
    // Without a url the installer is expected on this same server.
    QJsonObject manifest(const QString &version, QJsonObject extra = {}) const
    {
        extra.insert(QStringLiteral("version"), version);
        if (!extra.contains(QStringLiteral("url")))
            extra.insert(QStringLiteral("url"), server.origin() + installerPath);
        return QJsonObject{{QStringLiteral("windows"), extra}};
    }

    // Takes the place of the reply routed for the manifest before, so a test can list a higher
    // version between two checks.
    void offer(const QString &version, QJsonObject extra = {})
    {
        server.route("GET", manifestPath, ScriptedReply::json(200, manifest(version, extra)));
    }

    // Runs a check to its end.
    void check()
    {
        VoidTaskProbe probe(controller().check());
        QTRY_VERIFY(probe.isDone());
    }

    // Empty text stands for no manifest, which lets data rows write "" for nothing offered. A
    // dismissed version is still returned; whether it is shown to the user is what isUpdateOffered
    // tells.
    QString offeredVersion() const
    {
        const auto &manifest = state.value().manifest;
        return manifest ? manifest->version.toString() : QString();
    }

    // Hidden entries aren't listed. A folder that doesn't exist also gives an empty list, as in
    // the row where the download root was never created.
    QStringList leftovers() const { return QDir(downloadRoot).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

    // Members are initialized in the order they are declared: the timers take the clock's address
    // and downloadRoot reads the path of downloads, so each must stay below what it uses.
    FakeClock clock;
    FakeTimerService timers{&clock};
    AppLifecycle lifecycle;
    State<UpdateState> state;
    AppVersionInfo versionInfo;
    FakeLauncher launcher;
    QTemporaryDir downloads;
    QString downloadRoot = downloads.path();
    ScriptedHttpServer server;
    bool plainAddress = false; // the manifest address given as http

private:
    // Declared last and therefore destroyed first, while the state, timers, launcher and server it
    // works with still exist.
    std::unique_ptr<UpdateController> m_controller;
};

} // namespace

class TestUpdateController : public QObject
{
    Q_OBJECT

private:
    // One set of certificates serves all tests; initTestCase makes the process trust it before any
    // rig is built.
    TestCertificates m_certificates;

    // A rig whose server answers over TLS, trusted by this test process only.
    std::unique_ptr<Rig> makeRig(const QString &runningVersion = QStringLiteral("1.4.0"))
    {
        // QVERIFY can't be used in a function that returns a value, so a server that fails to
        // listen is reported as null. Each caller has to check for it before using the rig.
        auto rig = std::make_unique<Rig>(runningVersion);
        if (!rig->server.listenTls(m_certificates.serverConfiguration()))
            return nullptr;
        return rig;
    }

    // Starts an install of the offered version with the installer served as reply.
    void startInstall(Rig &rig, const ScriptedReply &reply, QJsonObject extra)
    {
        // Both routes are set before start(), because start() makes the first check itself and the
        // install needs the manifest it finds. The function returns right after startInstall(),
        // with the download still open, so callers can look at the downloading phase. A failed
        // check in here leaves only this helper, not the test that called it.
        rig.server.route("GET", installerPath, reply);
        rig.offer(QStringLiteral("1.5.0+3"), extra);
        VoidTaskProbe start(rig.controller().start());
        QTRY_VERIFY(start.isDone());
        QVERIFY(rig.state.value().manifest);
        rig.controller().startInstall();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A failure in initTestCase makes Qt Test skip the remaining tests, so broken certificates
        // show up once with their own message and not as a TLS error in each test.
        QVERIFY2(m_certificates.error().isEmpty(), qPrintable(m_certificates.error()));
        m_certificates.trustInThisProcess();
    }

    void checkReadsTheManifest_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("offered");

        // These rows only run a check, so the installer url is read and judged but nothing is
        // downloaded from it.
        const QByteArray newer = "{\"windows\":{\"version\":\"1.5.0\",\"url\":\"https://127.0.0.1/s.exe\"}}";
        QTest::newRow("newer version") << QByteArray("application/json") << newer << "1.5.0";
        QTest::newRow("newer version as text") << QByteArray("text/plain") << newer << "1.5.0";
        QTest::newRow("byte-order mark before text") << QByteArray("text/plain") << "\xEF\xBB\xBF" + newer << "1.5.0";
        QTest::newRow("byte-order mark before JSON") << QByteArray("application/json") << "\xEF\xBB\xBF" + newer << "1.5.0";
        // 1.4 equals the running 1.4.0, since absent parts count as zero.
        QTest::newRow("equal version offers nothing")
            << QByteArray("application/json")
            << QByteArray("{\"windows\":{\"version\":\"1.4\",\"url\":\"https://127.0.0.1/s.exe\"}}") << "";
        QTest::newRow("older version offers nothing")
            << QByteArray("application/json")
            << QByteArray("{\"windows\":{\"version\":\"1.3.9\",\"url\":\"https://127.0.0.1/s.exe\"}}") << "";
        // 9.0 is far above the running version, so only the http scheme can be the reason that
        // nothing is offered.
        QTest::newRow("http installer url counts as no manifest")
            << QByteArray("application/json")
            << QByteArray("{\"windows\":{\"version\":\"9.0\",\"url\":\"http://127.0.0.1/s.exe\"}}") << "";
        QTest::newRow("text that is no JSON") << QByteArray("text/html") << QByteArray("<html></html>") << "";
    }

    void checkReadsTheManifest()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, offered);

        auto rig = makeRig();
        QVERIFY(rig);
        rig->controller();
        // A manifest held from before is dropped when this one offers nothing.
        rig->state.update([](UpdateState &state) {
            // start() isn't run in this test, so the running version it would have put into the
            // state is set by hand. The older offer is 1.4.5 because that matches no expected
            // result: if it were wrongly kept, the comparison would show it.
            state.current = AppVersion::parse(QStringLiteral("1.4.0"));
            state.manifest = UpdateManifest::fromJson(QJsonObject{
                {QStringLiteral("windows"), QJsonObject{{QStringLiteral("version"), QStringLiteral("1.4.5")},
                                                        {QStringLiteral("url"), QStringLiteral("https://h.test/a")}}}});
        });
        rig->server.route("GET", manifestPath, ScriptedReply::text(200, body, contentType));

        rig->check();
        QCOMPARE(rig->offeredVersion(), offered);
    }

    void checkAsksWithTheTimeAndNoToken()
    {
        auto rig = makeRig();
        QVERIFY(rig);
        rig->offer(QStringLiteral("1.5"));
        VoidTaskProbe start(rig->controller().start());
        QTRY_VERIFY(start.isDone());

        const QList<RecordedRequest> requests = rig->server.requestsTo("GET", manifestPath);
        QCOMPARE(requests.size(), 1);
        // The fake clock moves only when told to, so the time sent as "t" can be compared to the
        // millisecond, however long the real request took.
        QCOMPARE(requests.first().query.queryItemValue(QStringLiteral("t")),
                 QString::number(rig->clock.now().toMSecsSinceEpoch()));
        QVERIFY(requests.first().header("authorization").isEmpty());
        QCOMPARE(rig->state.value().current->toString(), QStringLiteral("1.4.0"));
    }

    void failedCheckKeepsWhatWasFound_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("server error") << "server error";
        QTest::newRow("connection closed") << "closed";
        QTest::newRow("not found") << "not found";
    }

    void failedCheckKeepsWhatWasFound()
    {
        QFETCH(QString, kind);
        const ScriptedReply failure = kind == QLatin1String("closed") ? ScriptedReply::close()
            : kind == QLatin1String("not found")                     ? ScriptedReply::text(404, "missing")
                                                                      : ScriptedReply::json(500, QJsonObject());
        auto rig = makeRig();
        QVERIFY(rig);
        VoidTaskProbe start(rig->controller().start());
        // The reply to the first check needs the event loop, which first turns in QTRY_VERIFY
        // below, so an offer routed just after start() is still in time.
        rig->offer(QStringLiteral("1.5"));
        QTRY_VERIFY(start.isDone());
        // Dismissed before the failing check, so that the test covers both things a failure must
        // leave alone: the manifest and the user's decision to put it off.
        rig->controller().dismiss();

        rig->server.route("GET", manifestPath, failure);
        rig->check();
        QCOMPARE(rig->offeredVersion(), QStringLiteral("1.5"));
        QVERIFY(rig->state.value().dismissed);
    }

    // Asked for by a button, a failed check is that button's failure, not "You're on the
    // latest version"; a later check runs again.
    void aFailedCheckOnDemandFails()
    {
        auto rig = makeRig();
        QVERIFY(rig);
        // 1.4 equals the running version, so no offer is held. A failure that got lost would then
        // look just like "nothing newer", which is the mix-up this test rules out.
        rig->offer(QStringLiteral("1.4"));
        VoidTaskProbe start(rig->controller().start());
        QTRY_VERIFY(start.isDone());

        rig->server.route("GET", manifestPath, ScriptedReply::close());
        TaskProbe<UpdateCheckFeedback> failed(rig->controller().checkForUpdatesWithFeedback());
        QTRY_VERIFY(failed.isDone());
        QVERIFY(failed.failed());
        QVERIFY(!failed.error().message().isEmpty());

        rig->offer(QStringLiteral("1.5"));
        TaskProbe<UpdateCheckFeedback> again(rig->controller().checkForUpdatesWithFeedback());
        QTRY_VERIFY(again.isDone());
        QVERIFY(!again.failed());
        QCOMPARE(again.value().title, QStringLiteral("Version 1.5 is available"));
    }

    void laterHoldsUntilAHigherVersionIsListed()
    {
        auto rig = makeRig();
        QVERIFY(rig);
        rig->offer(QStringLiteral("1.5"));
        VoidTaskProbe start(rig->controller().start());
        QTRY_VERIFY(start.isDone());
        QVERIFY(isUpdateOffered(rig->state.value()));

        // dismiss() hides the offer but keeps the manifest, so offeredVersion() goes on returning
        // 1.5. Finding 1.5 again leaves the flag set; only the higher 1.6 clears it.
        rig->controller().dismiss();
        QVERIFY(!isUpdateOffered(rig->state.value()));
        rig->check();
        QCOMPARE(rig->offeredVersion(), QStringLiteral("1.5"));
        QVERIFY(rig->state.value().dismissed);

        rig->offer(QStringLiteral("1.6"));
        rig->check();
        QCOMPARE(rig->offeredVersion(), QStringLiteral("1.6"));
        QVERIFY(!rig->state.value().dismissed);
        QVERIFY(isUpdateOffered(rig->state.value()));
    }

    void checksAtStartEverySixHoursAndOnALateResume()
    {
        auto rig = makeRig();
        QVERIFY(rig);
        // Each check finds the next version, so the offered one tells how many ran.
        const QList<ScriptedReply> versions{
            ScriptedReply::json(200, rig->manifest(QStringLiteral("1.5.1"))),
            ScriptedReply::json(200, rig->manifest(QStringLiteral("1.5.2"))),
            ScriptedReply::json(200, rig->manifest(QStringLiteral("1.5.3"))),
            ScriptedReply::json(200, rig->manifest(QStringLiteral("1.5.4"))),
        };
        // The replies are handed out in turn. Three checks are expected, so 1.5.4 is a spare: one
        // check too many would offer it and raise the count to 4.
        rig->server.routeSequence("GET", manifestPath, versions);

        VoidTaskProbe start(rig->controller().start());
        QTRY_VERIFY(start.isDone());
        QCOMPARE(rig->offeredVersion(), QStringLiteral("1.5.1"));

        // Stops 1 ms short of the interval, where only the check from start() may have been made;
        // the next millisecond brings the second.
        rig->timers.advance(UpdateController::checkInterval - 1ms);
        QCOMPARE(rig->server.count("GET", manifestPath), 1);
        rig->timers.advance(1ms);
        QTRY_COMPARE(rig->offeredVersion(), QStringLiteral("1.5.2"));

        // Within the hour after that check a resume asks for nothing.
        rig->timers.advance(59min);
        Q_EMIT rig->lifecycle.resumed();
        // 59 + 2 = 61 minutes since the last check, just past the hour, so this second resume does
        // ask the server.
        rig->timers.advance(2min);
        Q_EMIT rig->lifecycle.resumed();
        QTRY_COMPARE(rig->offeredVersion(), QStringLiteral("1.5.3"));
        // One request at start, one after the interval and one for the late resume. A request from
        // the early resume would make it four.
        QCOMPARE(rig->server.count("GET", manifestPath), 3);
    }

    void noChecksWithoutAKnownVersion_data()
    {
        QTest::addColumn<bool>("lookupFails");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("plainAddress");
        QTest::newRow("lookup failed") << true << "" << false;
        QTest::newRow("version does not parse") << false << "1..4" << false;
        QTest::newRow("version with letters") << false << "v1.4" << false;
        QTest::newRow("address not https") << false << "1.4.0" << true;
    }

    // Nor on demand: the button that asked hears that no check could run, not that the
    // console is up to date.
    void noChecksWithoutAKnownVersion()
    {
        QFETCH(bool, lookupFails);
        QFETCH(QString, version);
        QFETCH(bool, plainAddress);
        auto rig = makeRig(version);
        QVERIFY(rig);
        // Has to be set before controller() is first called, since the manifest address is put
        // together there.
        rig->plainAddress = plainAddress;
        if (lookupFails)
            rig->versionInfo = AppVersionInfo{std::nullopt, QStringLiteral("package info unavailable")};
        // 9.0 is above any version in the table, so a check that did run would find something to
        // offer.
        rig->offer(QStringLiteral("9.0"));

        VoidTaskProbe start(rig->controller().start());
        QTRY_VERIFY(start.isDone());
        // All ways to a check are tried in turn: start, the timer over two intervals, a resume, a
        // direct call and the button. The direct ones must still finish, or their callers would
        // wait forever.
        rig->timers.advance(UpdateController::checkInterval * 2);
        Q_EMIT rig->lifecycle.resumed();
        VoidTaskProbe check(rig->controller().check());
        QTRY_VERIFY(check.isDone());
        TaskProbe<UpdateCheckFeedback> onDemand(rig->controller().checkForUpdatesWithFeedback());
        QTRY_VERIFY(onDemand.isDone());
        QVERIFY(onDemand.failed());
        QCOMPARE(onDemand.error().message(), UpdateController::cannotCheckMessage());

        QCOMPARE(rig->server.count("GET", manifestPath), 0);
        // This holds for the http row too: its version 1.4.0 parses, yet the address alone keeps
        // the current version unset.
        QVERIFY(!rig->state.value().current);
        if (lookupFails) {
            QCOMPARE(errorLog().last().tag, QStringLiteral("update"));
            QCOMPARE(errorLog().last().error, QStringLiteral("package info unavailable"));
        }
    }

    void aCheckWhileOneRunsIsDropped()
    {
        auto rig = makeRig();
        QVERIFY(rig);
        VoidTaskProbe start(rig->controller().start());
        rig->server.route("GET", manifestPath, ScriptedReply::json(200, rig->manifest(QStringLiteral("1.5"))));
        QTRY_VERIFY(start.isDone());

        // A held reply is sent only at releaseHeld(), so the first check is certain to be still
        // running when the second is asked for.
        rig->server.route("GET", manifestPath, ScriptedReply::json(200, rig->manifest(QStringLiteral("1.6"))).held());
        VoidTaskProbe first(rig->controller().check());
        VoidTaskProbe second(rig->controller().check());
        // Done without the event loop having turned: the second check is dropped at once and
        // doesn't wait for the first. The final count of 2 is the check at start plus the first
        // one here.
        QVERIFY(second.isDone());
        QTRY_COMPARE(rig->server.heldCount(), 1);
        rig->server.releaseHeld();
        QTRY_VERIFY(first.isDone());
        QCOMPARE(rig->offeredVersion(), QStringLiteral("1.6"));
        QCOMPARE(rig->server.count("GET", manifestPath), 2);
    }

    // The periodic check runs when the button is pressed: its answer does not stand in for the
    // check asked for, nor does the button say "latest version" without one.
    void aCheckOnDemandWhileOneRunsWaitsForIt()
    {
        auto rig = makeRig();
        QVERIFY(rig);
        rig->offer(QStringLiteral("1.4"));
        VoidTaskProbe start(rig->controller().start());
        QTRY_VERIFY(start.isDone());

        rig->server.route("GET", manifestPath, ScriptedReply::json(200, rig->manifest(QStringLiteral("1.4"))).held());
        VoidTaskProbe periodic(rig->controller().check());
        // Waits until the server holds the periodic request, which ties that request to the 1.4
        // reply before the route changes below.
        QTRY_COMPARE(rig->server.heldCount(), 1);
        TaskProbe<UpdateCheckFeedback> onDemand(rig->controller().checkForUpdatesWithFeedback());
        QVERIFY(!onDemand.isDone());

        // Only the next request gets this reply; the held one still answers 1.4. The title with
        // 1.5 therefore proves that the button made its own check after the periodic one, the
        // third request in all.
        rig->offer(QStringLiteral("1.5"));
        rig->server.releaseHeld();
        QTRY_VERIFY(onDemand.isDone());
        QVERIFY(periodic.isDone());
        QCOMPARE(onDemand.value().title, QStringLiteral("Version 1.5 is available"));
        QCOMPARE(rig->server.count("GET", manifestPath), 3);
    }

    void checkOnDemandTells_data()
    {
        QTest::addColumn<QString>("listed");
        QTest::addColumn<bool>("dismissedBefore");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detail");

        QTest::newRow("nothing newer") << "1.4" << false << "You're on the latest version" << "";
        QTest::newRow("newer version") << "1.5" << false << "Version 1.5 is available"
                                       << "Use Update now at the top of the screen.";
        QTest::newRow("put off version shows again") << "1.5" << true << "Version 1.5 is available"
                                                     << "Use Update now at the top of the screen.";
    }

    void checkOnDemandTells()
    {
        QFETCH(QString, listed);
        QFETCH(bool, dismissedBefore);
        QFETCH(QString, title);
        QFETCH(QString, detail);

        auto rig = makeRig();
        QVERIFY(rig);
        rig->offer(listed);
        VoidTaskProbe start(rig->controller().start());
        QTRY_VERIFY(start.isDone());
        if (dismissedBefore)
            rig->controller().dismiss();

        TaskProbe<UpdateCheckFeedback> feedback(rig->controller().checkForUpdatesWithFeedback());
        QTRY_VERIFY(feedback.isDone());
        QCOMPARE(feedback.value(), (UpdateCheckFeedback{title, detail}));
        // In the row put off before, the same 1.5 is found again and the flag is cleared, unlike
        // with a plain check(), which leaves it set. Someone who asks for updates gets to see the
        // offer again.
        QVERIFY(!rig->state.value().dismissed);
    }

    void installsTheVerifiedInstaller_data()
    {
        QTest::addColumn<bool>("sendsLength");
        QTest::addColumn<bool>("upperCaseHash");
        QTest::newRow("with length") << true << false;
        QTest::newRow("without length") << false << false;
        QTest::newRow("hash in upper case") << true << true;
    }

    void installsTheVerifiedInstaller()
    {
        QFETCH(bool, sendsLength);
        QFETCH(bool, upperCaseHash);
        auto rig = makeRig();
        QVERIFY(rig);
        const QByteArray bytes = installerBytes();
        ScriptedReply reply = ScriptedReply::text(200, bytes, "application/octet-stream");
        // Without a length the download can't know its size beforehand, yet it must pass the same
        // hash check and end in the same way.
        if (!sendsLength)
            reply = reply.withoutLength();
        const QString hash = upperCaseHash ? sha256Of(bytes).toUpper() : sha256Of(bytes);
        startInstall(*rig, reply, {{QStringLiteral("sha256"), hash}});

        // The phase changes within startInstall() itself, before the event loop delivers any data,
        // so the user sees a reaction at once.
        QCOMPARE(rig->state.value().phase, UpdatePhase::downloading);
        QTRY_COMPARE(rig->state.value().phase, UpdatePhase::installing);
        QVERIFY(!rig->state.value().progress);
        QCOMPARE(rig->launcher.programs.size(), 1);
        const QFileInfo program(rig->launcher.programs.first());
        // The manifest lists 1.5.0+3; the build metadata is dropped on parsing and so doesn't
        // reach the file name.
        QCOMPARE(program.fileName(), QStringLiteral("Quorvane-Admin-Setup-1.5.0.exe"));
        QCOMPARE(rig->launcher.arguments, (QStringList{QStringLiteral("/VERYSILENT"), QStringLiteral("/SUPPRESSMSGBOXES"),
                                                       QStringLiteral("/NORESTART"), QStringLiteral("/CLOSEAPPLICATIONS")}));
        QCOMPARE(rig->launcher.launchedBytes, bytes);

        // In a folder of its own inside the download root, open to nobody else.
        const QFileInfo folder(program.absolutePath());
        // Canonical paths are compared because the temporary folder may be reached through a
        // symbolic link, which would make equal folders differ as text.
        QCOMPARE(QFileInfo(folder.absolutePath()).canonicalFilePath(), QFileInfo(rig->downloadRoot).canonicalFilePath());
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QVERIFY(!(folder.permissions() & others));

        // The program ends 500 ms after the installer started, and the installer stays.
        rig->timers.advance(UpdateController::exitDelay - 1ms);
        QVERIFY(rig->launcher.exitCodes.isEmpty());
        rig->timers.advance(1ms);
        QCOMPARE(rig->launcher.exitCodes, QList<int>{0});
        QVERIFY(program.exists());
    }

    void reportsProgressWhenTheSizeIsKnown()
    {
        auto rig = makeRig();
        QVERIFY(rig);
        const QByteArray bytes = installerBytes();
        // The server stops after 50000 of the 200000 bytes, which keeps progress at 50000 / 200000
        // = 0.25 until releaseHeld(). That fraction is exact in binary, so it can be compared with
        // ==.
        startInstall(*rig, ScriptedReply::text(200, bytes, "application/octet-stream").stalledAfter(bytes.size() / 4),
                     {{QStringLiteral("sha256"), sha256Of(bytes)}});
        // Read before any data can arrive: a fresh download starts at 0.0, not at unknown.
        QCOMPARE(rig->state.value().progress, std::optional<double>(0.0));

        QTRY_COMPARE(rig->state.value().progress, std::optional<double>(0.25));
        QCOMPARE(rig->state.value().phase, UpdatePhase::downloading);
        rig->server.releaseHeld();
        QTRY_COMPARE(rig->state.value().phase, UpdatePhase::installing);
    }

    void progressIsUnknownWithoutASize()
    {
        auto rig = makeRig();
        QVERIFY(rig);
        const QByteArray bytes = installerBytes();
        startInstall(*rig,
                     ScriptedReply::text(200, bytes, "application/octet-stream").withoutLength().stalledAfter(1000),
                     {{QStringLiteral("sha256"), sha256Of(bytes)}});

        // An empty progress means unknown. It is empty again once installing begins, so the phase
        // is checked as well to show that the download is still running.
        QTRY_VERIFY(!rig->state.value().progress);
        QCOMPARE(rig->state.value().phase, UpdatePhase::downloading);
        rig->server.releaseHeld();
        QTRY_COMPARE(rig->state.value().phase, UpdatePhase::installing);
    }

    void unverifiedInstallerIsNeverStarted_data()
    {
        QTest::addColumn<QJsonObject>("extra");
        QTest::addColumn<QString>("message");
        // The hash of other content is well formed, so the comparison itself is what fails here,
        // not the reading of the value.
        QTest::newRow("hash differs") << QJsonObject{{QStringLiteral("sha256"), sha256Of("another file")}}
                                      << UpdateController::mismatchMessage();
        // Nothing was compared, so nothing "didn't match": the message says what happened.
        const QString unverified = QStringLiteral("The update couldn't be verified, so it wasn't installed.");
        QTest::newRow("no hash published") << QJsonObject{} << unverified;
        // A hash of just one blank counts as none published, so it gets the message for a missing
        // hash and not the one for a mismatch.
        QTest::newRow("empty hash") << QJsonObject{{QStringLiteral("sha256"), QStringLiteral(" ")}} << unverified;
    }

    void unverifiedInstallerIsNeverStarted()
    {
        QFETCH(QJsonObject, extra);
        QFETCH(QString, message);
        auto rig = makeRig();
        QVERIFY(rig);
        startInstall(*rig, ScriptedReply::text(200, installerBytes(), "application/octet-stream"), extra);

        QTRY_COMPARE(rig->state.value().phase, UpdatePhase::failed);
        QCOMPARE(rig->state.value().error, std::optional<QString>(message));
        QVERIFY(!rig->state.value().progress);
        QVERIFY(rig->launcher.programs.isEmpty());
        // Both the downloaded file and the folder made for it must be gone, since either one would
        // be listed.
        QVERIFY(rig->leftovers().isEmpty());
        QCOMPARE(errorLog().last().tag, QStringLiteral("update"));
        // An hour is far beyond the exit delay, so an exit that had been scheduled by mistake
        // would have happened by now.
        rig->timers.advance(1h);
        QVERIFY(rig->launcher.exitCodes.isEmpty());
    }

    void failedInstallSaysSo_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("installer not found") << "not found";
        QTest::newRow("connection closed") << "closed";
        QTest::newRow("redirect from https to http") << "redirect to http";
        QTest::newRow("installer does not start") << "launch fails";
        QTest::newRow("no download folder") << "no folder";
    }

    void failedInstallSaysSo()
    {
        QFETCH(QString, failure);
        auto rig = makeRig();
        QVERIFY(rig);
        const QByteArray bytes = installerBytes();
        ScriptedReply reply = ScriptedReply::text(200, bytes, "application/octet-stream");
        // A second server without TLS, the target of the redirect row. It would deliver the right
        // bytes with the right hash, so only refusing the step down to http can make that row
        // fail.
        ScriptedHttpServer plain;
        QVERIFY(plain.listen());
        plain.route("GET", installerPath, reply);
        // The final else is the "no folder" row, which points the download root at a folder that
        // doesn't exist. That must come before startInstall(), which builds the controller. In the
        // "launch fails" row the download and the hash are fine and only the start is refused.
        if (failure == QLatin1String("not found"))
            reply = ScriptedReply::text(404, "gone");
        else if (failure == QLatin1String("closed"))
            reply = ScriptedReply::close();
        else if (failure == QLatin1String("redirect to http"))
            reply = ScriptedReply::text(302, "").withHeader("Location", (plain.origin() + installerPath).toUtf8());
        else if (failure == QLatin1String("launch fails"))
            rig->launcher.succeeds = false;
        else
            rig->downloadRoot = rig->downloads.filePath(QStringLiteral("missing"));

        startInstall(*rig, reply, {{QStringLiteral("sha256"), sha256Of(bytes)}});
        QTRY_COMPARE(rig->state.value().phase, UpdatePhase::failed);
        // All five causes give the user the same message; it doesn't tell them apart.
        QCOMPARE(rig->state.value().error, std::optional<QString>(UpdateController::downloadFailedMessage()));
        QCOMPARE(errorLog().last().tag, QStringLiteral("update"));
        // Zero requests here mean that the redirect was not followed. In the other rows nothing
        // points to this server.
        QCOMPARE(plain.count("GET", installerPath), 0);
        QVERIFY(rig->leftovers().isEmpty());
        rig->timers.advance(1h);
        QVERIFY(rig->launcher.exitCodes.isEmpty());

        // "Try again" starts over.
        rig->launcher.succeeds = true;
        // Creates the folder for the "no folder" row; mkpath() also returns true when it already
        // exists, as in the other rows.
        QVERIFY(QDir().mkpath(rig->downloadRoot));
        rig->server.route("GET", installerPath, ScriptedReply::text(200, bytes, "application/octet-stream"));
        // No new check is needed, because the failed install left the manifest in the state. The
        // new attempt must also clear the old error at once.
        rig->controller().startInstall();
        QCOMPARE(rig->state.value().phase, UpdatePhase::downloading);
        QVERIFY(!rig->state.value().error);
        QTRY_COMPARE(rig->state.value().phase, UpdatePhase::installing);
    }

    void installIsNotStartedTwice()
    {
        auto rig = makeRig();
        QVERIFY(rig);
        const QByteArray bytes = installerBytes();
        // Stopping after 10 bytes keeps the first download open while the second startInstall()
        // and the check below take place.
        startInstall(*rig, ScriptedReply::text(200, bytes, "application/octet-stream").stalledAfter(10),
                     {{QStringLiteral("sha256"), sha256Of(bytes)}});
        QTRY_COMPARE(rig->server.count("GET", installerPath), 1);
        rig->controller().startInstall();

        // A check finding nothing newer drops the offer, but the running download goes on.
        rig->offer(QStringLiteral("1.4"));
        rig->check();
        // The state no longer holds the manifest with its hash, yet the install must still verify
        // and launch, so it has to work from what it took at its start.
        QVERIFY(!rig->state.value().manifest);
        rig->server.releaseHeld();
        QTRY_COMPARE(rig->state.value().phase, UpdatePhase::installing);
        // One request and one launch: the second startInstall() neither downloaded again nor
        // queued another run.
        QCOMPARE(rig->server.count("GET", installerPath), 1);
        QCOMPARE(rig->launcher.programs.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestUpdateController)
#include "tst_updatecontroller.moc"

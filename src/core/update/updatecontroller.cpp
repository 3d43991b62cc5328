/*
 * Two coroutine flows meet in the shared UpdateState: checks fetch the manifest and publish it,
 * and an install downloads, verifies and launches what a manifest names, then ends the program.
 * Every check goes through checkOrThrow; check() logs its failures, while
 * checkForUpdatesWithFeedback passes them to the caller. m_checking and checkEnded keep checks
 * from overlapping. start() has to publish the running version before the first check, because
 * checkOrThrow returns at once without one.
 */
#include "core/update/updatecontroller.h"

#include "core/api/apiexception.h"
#include "core/api/httpclient.h"
#include "platform/applifecycle.h"
#include "platform/clock.h"
#include "platform/installerlauncher.h"
#include "core/errorlog.h"

#include <QCoroSignal>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <algorithm>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcUpdate, "quorvane.update")

namespace {

using namespace std::chrono_literals;

const QString logTag = QStringLiteral("update");

// The downloaded file is not the published release.
class UpdateMismatchError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The release publishes no SHA-256: nothing to check the file against.
class UpdateUnverifiedError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// In install this type gets the general download message; the reason given here reaches only the
// log.
std::runtime_error installFailure(const QString &reason)
{
    return std::runtime_error(reason.toStdString());
}

std::optional<QString> fileSha256(const QString &path)
{
    // addData reads the file from the device to its end, so the installer is never held in memory
    // as a whole. The hex digits come out in lower case, the form UpdateManifest gives the
    // published hash.
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return std::nullopt;
    return QString::fromLatin1(hash.result().toHex());
}

// Only a file that matches the published hash is ever started; a manifest without one
// publishes nothing that could be checked.
void verifyInstaller(const QString &path, const std::optional<QString> &expected)
{
    // Reading comes first, so an unreadable file counts as an ordinary failure even when the
    // manifest has no hash to compare with.
    const std::optional<QString> actual = fileSha256(path);
    if (!actual)
        throw installFailure(QStringLiteral("The downloaded installer could not be read."));
    if (!expected)
        throw UpdateUnverifiedError("The manifest gives no SHA-256 for the installer.");
    if (*actual != *expected)
        throw UpdateMismatchError("The installer's SHA-256 differs from the manifest's.");
}

std::optional<double> progressOf(qint64 received, qint64 total)
{
    // A total below 1 means the size is not known, and this also avoids dividing by zero.
    // Otherwise 50 of 200 bytes gives 0.25, and the clamp holds 210 of 200 at 1.0.
    if (total < 1)
        return std::nullopt;
    return std::clamp(double(received) / double(total), 0.0, 1.0);
}

} // namespace

// m_services is declared before the members that read from it, so they see the moved-in services.
// m_lastCheck starts in 2000, which lets the hour test in onResumed pass until a check has
// recorded its time.
UpdateController::UpdateController(Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_periodicCheck(m_services.timers)
    , m_lastCheck(QDate(2000, 1, 1), QTime(0, 0))
    , m_http(std::make_unique<HttpClient>(HttpClientOptions{m_services.manifestUrl, {20s, 45s, 600s}},
                                          m_services.timers))
{
}

UpdateController::~UpdateController() = default;

QString UpdateController::mismatchMessage()
{
    return QStringLiteral("The download didn't match the published release, so it wasn't installed.");
}

QString UpdateController::unverifiedMessage()
{
    return QStringLiteral("The update couldn't be verified, so it wasn't installed.");
}

QString UpdateController::downloadFailedMessage()
{
    return QStringLiteral("The update could not be downloaded. Check the connection and try again.");
}

QString UpdateController::installerFileName(const AppVersion &version)
{
    return QStringLiteral("Quorvane-Admin-Setup-") + version.toString() + QStringLiteral(".exe");
}

QStringList UpdateController::installerArguments()
{
    // Inno Setup switches that let the installer run with nobody answering it: no windows or
    // message boxes, no restart of Windows, and programs holding files it must replace are closed.
    return {QStringLiteral("/VERYSILENT"), QStringLiteral("/SUPPRESSMSGBOXES"), QStringLiteral("/NORESTART"),
            QStringLiteral("/CLOSEAPPLICATIONS")};
}

QCoro::Task<> UpdateController::start()
{
    const AppVersionInfo &lookup = m_services.versionInfo;
    if (!lookup.info) {
        logError(lookup.error, logTag);
        co_return;
    }
    // Returning before current is published also stops checks on demand:
    // checkForUpdatesWithFeedback then throws cannotCheckMessage.
    if (m_services.manifestUrl.scheme() != QLatin1String("https")) {
        logError(QStringLiteral("The update manifest address is not https; no update checks run."), logTag);
        co_return;
    }
    // A version that does not parse leaves current empty. The schedule below is still set up, but
    // each check then returns without a request.
    const std::optional<AppVersion> current = AppVersion::parse(lookup.info->version);
    m_services.state.update([&current](UpdateState &state) { state.current = current; });

    // check() keeps its failures to itself, so the timer and the resume handler are set up even
    // when this first check fails. The six hours count from its end.
    auto first = check();
    co_await first;
    m_periodicCheck.startRepeating(checkInterval, [this] { check(); });
    connect(&m_services.lifecycle, &AppLifecycle::resumed, this, &UpdateController::onResumed);
}

void UpdateController::onResumed()
{
    // Strictly more than 3,600,000 ms must have passed. Failed checks count too, since the time is
    // recorded before the request goes out.
    if (m_lastCheck.msecsTo(m_services.clock.now()) > std::chrono::milliseconds(resumeCheckAfter).count())
        check();
}

QCoro::Task<> UpdateController::check()
{
    // An exception inside the coroutine is stored in the task and rethrown at co_await, so only
    // the await needs to stand in the try block.
    auto checking = checkOrThrow();
    try {
        co_await checking;
    } catch (const std::exception &error) {
        // A check that fails keeps what the last one found.
        qCDebug(lcUpdate) << "update check failed:" << error.what();
    }
}

QCoro::Task<> UpdateController::checkOrThrow()
{
    // Nothing suspends between this test and setting the flag, so two checks started on the same
    // thread cannot both get past it.
    if (m_checking || !m_services.state.value().current)
        co_return;
    m_checking = true;
    m_lastCheck = m_services.clock.now();

    HttpRequest request;
    request.path = m_services.manifestUrl.toString();
    // The time in milliseconds changes the address from check to check, so a cache that goes by
    // address does not answer with an old manifest.
    request.query.insert(QStringLiteral("t"), m_lastCheck.toMSecsSinceEpoch());
    try {
        auto sending = m_http->send(std::move(request));
        const HttpResponse response = co_await sending;
        publishManifest(UpdateManifest::fromBody(response.body));
    } catch (...) {
        // The flag is cleared before the signal on both ways out. A waiter in
        // checkForUpdatesWithFeedback tests the flag again when woken and would go back to waiting
        // if it were still set.
        m_checking = false;
        Q_EMIT checkEnded();
        throw;
    }
    m_checking = false;
    Q_EMIT checkEnded();
}

void UpdateController::publishManifest(const std::optional<UpdateManifest> &manifest)
{
    m_services.state.update([&manifest](UpdateState &state) {
        // A manifest that is not newer clears the held one: with 1.4.2 running, "1.4.2+18" parses
        // as equal and offers nothing. If 1.6 was put off and 1.5 is published next while 1.4
        // runs, 1.5 replaces it and stays put off; 1.7 would show again.
        if (!manifest || !state.current || manifest->version <= *state.current) {
            state.manifest.reset();
            return;
        }
        // "Later" holds only for the version it was given for.
        if (!state.manifest || manifest->version > state.manifest->version)
            state.dismissed = false;
        state.manifest = manifest;
    });
}

// The manifest is taken by value, so it lives in the coroutine. A check that replaces or clears
// the held manifest during the download does not change what is being installed.
QCoro::Task<> UpdateController::install(UpdateManifest manifest)
{
    m_services.state.update([](UpdateState &state) {
        state.phase = UpdatePhase::downloading;
        state.progress = 0.0;
        state.error.reset();
    });
    try {
        // A folder of our own, so that nobody else can place or swap the file that is run.
        // It goes with the file on any failure.
        auto folder = std::make_unique<QTemporaryDir>(
            QDir(m_services.downloadRoot).filePath(QStringLiteral("quorvane-update-XXXXXX")));
        if (!folder->isValid())
            throw installFailure(QStringLiteral("No folder for the download: ") + folder->errorString());
        const QString path = folder->filePath(installerFileName(manifest.version));
        {
            // The enclosing block closes the file before it is hashed and launched; Windows does
            // not start a program that is still open for writing. NewOnly makes opening fail if
            // the file already exists.
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                throw installFailure(QStringLiteral("The installer file could not be created: ") + file.errorString());
            auto download = m_http->download(manifest.url, file, [this](qint64 received, qint64 total) {
                m_services.state.update([&](UpdateState &state) { state.progress = progressOf(received, total); });
            });
            co_await download;
            // Writes out what is still buffered while an error can be reported as such. Left to
            // the destructor, a full disk would show up only later, as a hash mismatch.
            if (!file.flush())
                throw installFailure(QStringLiteral("The installer file could not be written: ") + file.errorString());
        }
        verifyInstaller(path, manifest.sha256);

        m_services.state.update([](UpdateState &state) {
            state.phase = UpdatePhase::installing;
            state.progress.reset();
        });
        if (!m_services.launcher.launch(path, installerArguments()))
            throw installFailure(QStringLiteral("The installer could not be started."));
        // The installer runs from the folder after the program has gone.
        folder->setAutoRemove(false);
        co_await m_services.timers.sleep(exitDelay);
        m_services.launcher.exitProgram(0);
    } catch (const std::exception &failure) {
        // The user sees one of three fixed messages, and the technical reason goes to the log.
        // Both special errors derive from std::runtime_error, so the casts are what tells them
        // apart from other failures.
        QString message = downloadFailedMessage();
        if (dynamic_cast<const UpdateMismatchError *>(&failure))
            message = mismatchMessage();
        else if (dynamic_cast<const UpdateUnverifiedError *>(&failure))
            message = unverifiedMessage();
        logError(QString::fromUtf8(failure.what()), logTag);
        m_services.state.update([&message](UpdateState &state) {
            state.phase = UpdatePhase::failed;
            state.progress.reset();
            state.error = message;
        });
    }
}

void UpdateController::startInstall()
{
    const UpdateState &state = m_services.state.value();
    // A failed phase passes, so the user can try again. install sets downloading before it first
    // suspends, so a second click during the download finds the phase already changed.
    if (state.manifest && state.phase != UpdatePhase::downloading)
        install(*state.manifest);
}

void UpdateController::dismiss()
{
    m_services.state.update([](UpdateState &state) { state.dismissed = true; });
}

void UpdateController::undismiss()
{
    m_services.state.update([](UpdateState &state) { state.dismissed = false; });
}

QString UpdateController::cannotCheckMessage()
{
    return QStringLiteral("Updates can't be checked from this copy of Quorvane Admin.");
}

QCoro::Task<UpdateCheckFeedback> UpdateController::checkForUpdatesWithFeedback()
{
    // Without a check, "latest version" would be a guess.
    if (!m_services.state.value().current)
        throw ApiException(cannotCheckMessage());
    // A loop, because several callers may wait for the same signal, and the first one to wake may
    // have started another check by the time the next one looks.
    while (m_checking)
        co_await qCoro(this, &UpdateController::checkEnded);
    auto checking = checkOrThrow();
    co_await checking;
    // Read only after the await, so it reflects the check just made. A failed check has already
    // thrown by now and cannot be reported as "latest version".
    const std::optional<UpdateManifest> manifest = m_services.state.value().manifest;
    if (!manifest)
        co_return UpdateCheckFeedback{QStringLiteral("You're on the latest version"), QString()};
    if (m_services.state.value().dismissed)
        undismiss();
    co_return UpdateCheckFeedback{QStringLiteral("Version ") + manifest->version.toString()
                                      + QStringLiteral(" is available"),
                                  QStringLiteral("Use Update now at the top of the screen.")};
}

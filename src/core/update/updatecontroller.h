#pragma once

#include "core/state.h"
#include "core/update/updatestate.h"
#include "platform/packageinfo.h"
#include "platform/timerservice.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>

class AppLifecycle;
class Clock;
class HttpClient;
class InstallerLauncher;

// The running program's package information, looked up once per run; none with the
// lookup's error when the platform could not tell.
struct AppVersionInfo
{
    std::optional<PackageInfo> info;
    QString error;
};

// The toast that answers a check on demand.
struct UpdateCheckFeedback
{
    QString title;
    QString detail;

    bool operator==(const UpdateCheckFeedback &) const = default;
};

// Keeps the console up to date: checks the published manifest at start, every 6 hours and
// on a resume more than an hour after the last check; on request downloads the installer,
// checks its SHA-256 against the manifest, starts it and ends the program.
class UpdateController final : public QObject
{
    Q_OBJECT
public:
    struct Services
    {
        State<UpdateState> &state;
        const AppVersionInfo &versionInfo;
        InstallerLauncher &launcher;
        AppLifecycle &lifecycle;
        TimerService &timers;
        const Clock &clock;
        // Only an https address is ever asked.
        QUrl manifestUrl;
        // Where the private folder of each download is made.
        QString downloadRoot;
    };

    explicit UpdateController(Services services, QObject *parent = nullptr);
    ~UpdateController() override;

    static constexpr std::chrono::hours checkInterval{6};
    static constexpr std::chrono::hours resumeCheckAfter{1};
    static constexpr std::chrono::milliseconds exitDelay{500};

    const State<UpdateState> &state() const { return m_services.state; }

    // Publishes the running version, checks, then schedules the later checks. Does nothing
    // more when the version lookup failed.
    QCoro::Task<> start();
    // Asks for the manifest; a check while one runs, or with no known version, does
    // nothing. Failures leave the state as it was. Never throws.
    QCoro::Task<> check();
    // Downloads, verifies and starts the installer of manifest; the state carries the
    // outcome. Never throws.
    QCoro::Task<> install(UpdateManifest manifest);
    // "Update now": installs the held manifest unless a download is running.
    void startInstall();
    // "Later" for the held manifest, and its undoing.
    void dismiss();
    void undismiss();
    // Checks, then tells whether a newer version is held; shows the banner again when it
    // had been put off. A check that fails, or that cannot run (no known version, no https
    // address), throws its failure for the button that asked. A check already running is
    // waited for, then this one runs.
    QCoro::Task<UpdateCheckFeedback> checkForUpdatesWithFeedback();
    // What a check that cannot run says.
    static QString cannotCheckMessage();

    static QString mismatchMessage();
    // The release publishes no SHA-256, so the download is never run.
    static QString unverifiedMessage();
    static QString downloadFailedMessage();
    static QString installerFileName(const AppVersion &version);
    static QStringList installerArguments();

Q_SIGNALS:
    void checkEnded();

private:
    void onResumed();
    // check(), throwing its failure.
    QCoro::Task<> checkOrThrow();
    void publishManifest(const std::optional<UpdateManifest> &manifest);

    Services m_services;
    Timer m_periodicCheck;
    QDateTime m_lastCheck;
    bool m_checking = false;
    // Last, so that it goes first: requests in flight end while everything else still exists.
    std::unique_ptr<HttpClient> m_http;
};

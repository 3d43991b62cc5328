/*
 * Checks the desktop implementations behind the platform services: their registration, the mapping
 * of keychain errors and network states, link filtering, device authentication, stored preferences
 * and window control. Registration fills the PlatformServices object belonging to a view, and the
 * other tests call the implementations directly. Rules that would otherwise need a real keychain,
 * network or browser are tested through static functions or a loader passed in, so nothing outside
 * the process has to be present for them.
 */
#include "platform/keychainstorage.h"
#include "platform/platformplugins.h"
#include "platform/platformservices.h"
#include "platform/qtconnectivity.h"
#include "platform/qturllauncher.h"
#include "platform/qtwindowmanager.h"
#include "platform/settingspreferences.h"
#include "platform/unavailabledeviceauth.h"
#include "support/faketime.h"

#include <QtTest>

// Makes these types known to Qt's meta-type system, through which test table columns and QFETCH
// pass their values.
Q_DECLARE_METATYPE(QKeychain::Error)
Q_DECLARE_METATYPE(SecureStorageError::Kind)
Q_DECLARE_METATYPE(QNetworkInformation::Reachability)

class TestPlatformPlugins : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachPluginRegistersItsService()
    {
        QWidget view;
        PlatformServices &services = PlatformServices::of(&view);
        PluginRegistrar registrar{&view, QStringLiteral("/tmp/assets"), services};

        registerAudioPlayerPlugin(registrar);
        registerConnectivityPlugin(registrar);
        registerSecureStoragePlugin(registrar);
        registerDeviceAuthPlugin(registrar);
        registerPrintingPlugin(registrar);
        registerScreenInfoPlugin(registrar);
        registerSharePlugin(registrar);
        registerUrlLauncherPlugin(registrar);
        registerWindowManagerPlugin(registrar);

        // The list keeps the order of the calls above, so moving one of them fails the comparison
        // as surely as leaving it out.
        const QStringList expected{"AudioPlayerPlugin", "ConnectivityPlugin", "SecureStoragePlugin",
                                   "DeviceAuthPlugin", "PrintingPlugin", "ScreenInfoPlugin",
                                   "SharePlugin", "UrlLauncherPlugin", "WindowManagerPlugin"};
        QCOMPARE(services.registeredPlugins(), expected);
        QVERIFY(services.audioPlayer());
        QVERIFY(services.connectivity());
        QVERIFY(services.secureStorage());
        QVERIFY(services.deviceAuthenticator());
        QVERIFY(services.printService());
        QVERIFY(services.screenInfo());
        QVERIFY(services.shareService());
        // The share service is registered even though it cannot share; callers find out by asking
        // it, not by testing for null.
        QVERIFY(!services.shareService()->isSupported());
        QVERIFY(services.urlLauncher());
        QVERIFY(services.windowManager());
        // Asking again for the same view gives the same object, which is how code holding only the
        // view reaches the registered services.
        QCOMPARE(&PlatformServices::of(&view), &services);
    }

    // A missing backend and a missing implementation both mean that storage is not available, and
    // both forms of refusal mean access denied. A failed deletion has no kind of its own and falls
    // under Other.
    void keychainErrorsMapToKinds_data()
    {
        QTest::addColumn<QKeychain::Error>("error");
        QTest::addColumn<SecureStorageError::Kind>("kind");
        QTest::newRow("no backend") << QKeychain::NoBackendAvailable << SecureStorageError::Kind::NotAvailable;
        QTest::newRow("not implemented") << QKeychain::NotImplemented << SecureStorageError::Kind::NotAvailable;
        QTest::newRow("denied") << QKeychain::AccessDenied << SecureStorageError::Kind::AccessDenied;
        QTest::newRow("denied by user") << QKeychain::AccessDeniedByUser << SecureStorageError::Kind::AccessDenied;
        QTest::newRow("could not delete") << QKeychain::CouldNotDeleteEntry << SecureStorageError::Kind::Other;
        QTest::newRow("other") << QKeychain::OtherError << SecureStorageError::Kind::Other;
    }

    void keychainErrorsMapToKinds()
    {
        QFETCH(QKeychain::Error, error);
        QFETCH(SecureStorageError::Kind, kind);
        QCOMPARE(KeychainStorage::errorKind(error), kind);
    }

    // Doubt counts as online: an unknown state, or one that reaches only the local network or
    // site, does not report the app as offline.
    void onlyDisconnectedCountsAsOffline_data()
    {
        QTest::addColumn<QNetworkInformation::Reachability>("reachability");
        QTest::addColumn<bool>("online");
        QTest::newRow("unknown") << QNetworkInformation::Reachability::Unknown << true;
        QTest::newRow("disconnected") << QNetworkInformation::Reachability::Disconnected << false;
        QTest::newRow("local") << QNetworkInformation::Reachability::Local << true;
        QTest::newRow("site") << QNetworkInformation::Reachability::Site << true;
        QTest::newRow("online") << QNetworkInformation::Reachability::Online << true;
    }

    void onlyDisconnectedCountsAsOffline()
    {
        QFETCH(QNetworkInformation::Reachability, reachability);
        QFETCH(bool, online);
        QCOMPARE(QtConnectivity::isOnlineFor(reachability), online);
    }

    void connectivityBackendLoadsOnceAtTheFirstQuestion()
    {
        int loads = 0;
        // The loader is handed in so that its calls can be counted. It returns null, and that
        // answer must be remembered too: a second question that tried again would make the count
        // 2.
        QtConnectivity connectivity([&loads]() -> QNetworkInformation * {
            ++loads;
            return nullptr;
        });
        QCOMPARE(loads, 0);
        // No backend counts as online.
        QVERIFY(connectivity.isOnline());
        QVERIFY(connectivity.isOnline());
        QCOMPARE(loads, 1);
    }

    void urlLauncherOpensOnlyWebMailAndPhoneLinks_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://quorvane.example/help" << true;
        QTest::newRow("http") << "http://quorvane.example" << true;
        QTest::newRow("mailto") << "mailto:support@quorvane.example" << true;
        QTest::newRow("tel") << "tel:+911234567890" << true;
        QTest::newRow("upper-case scheme") << "HTTPS://quorvane.example" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("web without host") << "https:///nothing" << false;
        QTest::newRow("relative") << "/dashboard" << false;
    }

    void urlLauncherOpensOnlyWebMailAndPhoneLinks()
    {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        // Only the decision is tested; no link is opened.
        QCOMPARE(QtUrlLauncher::isAllowed(QUrl(url)), allowed);
    }

    void deviceAuthenticationIsNotAvailable()
    {
        UnavailableDeviceAuthenticator authenticator;
        // Starts as true so that the later check for false proves the coroutine really stored an
        // answer.
        bool supported = true;
        QString code;
        // Named, so that the captures outlive every resumption of the task.
        const auto body = [&]() -> QCoro::Task<> {
            supported = co_await authenticator.isSupported();
            try {
                // The task is held in a local while it is awaited. Its exception comes out at
                // co_await, which is why that line sits inside the try block.
                auto authenticated = authenticator.authenticate(QStringLiteral("Unlock Quorvane Admin"));
                co_await authenticated;
            } catch (const DeviceAuthError &error) {
                code = error.code();
            }
        };
        // A QCoro task starts running when called, and no event loop runs before the checks. Both
        // calls therefore have to finish without waiting.
        auto task = body();
        QVERIFY(!supported);
        QVERIFY(code.toLower().contains(QStringLiteral("notavailable")));
    }

    void preferencesRoundTrip()
    {
        // Declared first, so the folder is removed only after the settings objects using the file
        // are gone.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("preferences.ini"));
        {
            SettingsPreferences preferences(std::make_unique<QSettings>(path, QSettings::IniFormat));
            // A key that was never stored gives no value, which keeps it apart from a stored false
            // and lets the caller pick the default.
            QCOMPARE(preferences.boolValue(QStringLiteral("tavrik.soundEnabled")), std::nullopt);
            preferences.setBool(QStringLiteral("tavrik.soundEnabled"), false);
            QCOMPARE(preferences.boolValue(QStringLiteral("tavrik.soundEnabled")), std::optional<bool>(false));
        }
        // The inner scope has destroyed the first object, and QSettings writes out pending changes
        // when it is destroyed. INI files hold text, so a reopened value may arrive as "false" and
        // still has to read as a boolean.
        SettingsPreferences reopened(std::make_unique<QSettings>(path, QSettings::IniFormat));
        QCOMPARE(reopened.boolValue(QStringLiteral("tavrik.soundEnabled")), std::optional<bool>(false));

        QSettings(path, QSettings::IniFormat).setValue(QStringLiteral("other"), QStringLiteral("maybe"));
        SettingsPreferences mistyped(std::make_unique<QSettings>(path, QSettings::IniFormat));
        // Text that is no boolean gives no value. QVariant's own conversion would turn "maybe"
        // into true, as it does any text other than empty, "0" and "false".
        QCOMPARE(mistyped.boolValue(QStringLiteral("other")), std::nullopt);
    }

    // The manager is given a child widget but acts on the top-level window around it, which is why
    // the checks look at window.
    void windowManagerActsOnTheHostWindow()
    {
        QWidget window;
        auto *view = new QWidget(&window);
        QtWindowManager manager(view);

        // Both states are set together: the window still counts as maximized while minimized.
        // Clearing them one after the other must not show the hidden window.
        window.setWindowState(Qt::WindowMaximized | Qt::WindowMinimized);
        QVERIFY(manager.isMaximized());
        manager.unmaximize();
        manager.restore();
        QVERIFY(!manager.isMaximized());
        QVERIFY(!manager.isMinimized());
        QVERIFY(!window.isVisible());

        manager.setSize(QSize(820, 520));
        manager.setMinimumSize(QSize(820, 520));
        manager.setTitle(QStringLiteral("Quorvane Admin"));
        manager.center();
        manager.show();
        manager.focus();
        QCOMPARE(window.size(), QSize(820, 520));
        QCOMPARE(window.minimumSize(), QSize(820, 520));
        QCOMPARE(window.windowTitle(), QStringLiteral("Quorvane Admin"));
        QVERIFY(window.isVisible());
    }

    // The window is deleted behind the manager's back. The next call has to notice this and throw
    // instead of using the dead pointer.
    void windowManagerFailsOnceTheWindowIsGone()
    {
        auto *window = new QWidget;
        QtWindowManager manager(window);
        delete window;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, manager.setTitle(QStringLiteral("x")));
    }
};

// Starts a full application object, which the widgets in these tests need.
QTEST_MAIN(TestPlatformPlugins)
#include "tst_platformplugins.moc"

/*
 * Runs the Qt window and engine ports against a built application library whose folder comes from
 * QUORVANE_DATA_DIR. The window tests open an EngineHostWindow over the real ports, let the event
 * loop run, and then inspect the widget tree through the native window pointer. One test goes
 * round the ports and calls the library's entry function with hand-made hosts. Errors thrown in
 * event handlers come back through a plain function pointer, so they are gathered in a list at
 * file level.
 */
#include "runner/enginehostwindow.h"
#include "runner/qtports.h"

#include <QLabel>
#include <QtTest>

#include <stdexcept>

namespace {

// Not cleared between tests. The comparison with an exact list works because a single test
// installs the recorder and triggers one error.
QStringList reportedErrors;

// The host holds a bare function pointer without a context argument, which is why the result goes
// to a file-level list. fromUtf8 copies the text, so the entry stays valid after the exception
// that owned it is gone.
void recordDispatchError(const char *error)
{
    reportedErrors.append(QString::fromUtf8(error));
}

class ThrowingObject final : public QObject
{
protected:
    bool event(QEvent *event) override
    {
        // Limited to QEvent::User, so other events sent to the object still get QObject's normal
        // handling.
        if (event->type() == QEvent::User)
            throw std::runtime_error("handler failed");
        return QObject::event(event);
    }
};

// The project of the built data folder, by absolute paths.
EngineProject builtProject()
{
    return EngineProject::forDataFolder(qEnvironmentVariable("QUORVANE_DATA_DIR").toStdWString());
}

QWidget *hostWindowOf(const EngineHostWindow &window)
{
    // The cast is right only for a window opened over QtWindowSystem, whose native handle is a
    // QWidget. A null handle stays null, so callers check the result before using it.
    return static_cast<QWidget *>(window.nativeWindow());
}

} // namespace

// The Qt ports against the real application library (data/app.so).
class TestQtPorts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exceptionInAnEventHandlerGoesToTheAppAndTheProgramGoesOn()
    {
        auto *application = static_cast<RunnerApplication *>(QCoreApplication::instance());
        QuorvaneHost host{QuorvaneHostAbiVersion, nullptr, "", &recordDispatchError};
        application->setDispatchErrorHost(&host);

        ThrowingObject object;
        QEvent event(QEvent::User);
        // sendEvent delivers synchronously, so the exception has been caught and reported when it
        // returns. False is the result of an event whose handler threw.
        QCOMPARE(QCoreApplication::sendEvent(&object, &event), false);
        application->setDispatchErrorHost(nullptr);

        QCOMPARE(reportedErrors, QStringList{QStringLiteral("handler failed")});
    }

    void hostsTheApplicationAndShowsItAtTheFirstFrame()
    {
        QVERIFY(!qEnvironmentVariableIsEmpty("QUORVANE_DATA_DIR"));
        QtWindowSystem windowSystem;
        QtEngineLibrary engine;
        // One engine object fills both the engine and the plugin parameter. It and the window
        // system are declared first, so they outlive the window that uses them.
        EngineHostWindow window(windowSystem, engine, engine, builtProject());

        QVERIFY(window.open(L"Quorvane Admin", Point{10, 10}, Size{1280, 720}));
        QWidget *host = hostWindowOf(window);
        QVERIFY(host);
        // open() alone must leave the window hidden; no events have been processed yet.
        QVERIFY(!host->isVisible());

        // The plugins registered in order with the application library's services.
        const QList<QObject *> children = host->findChildren<QObject *>();
        // Matched by class name because the type lives in the library loaded at run time and has
        // no header here.
        const auto services = std::find_if(children.begin(), children.end(), [](QObject *child) {
            return QByteArray(child->metaObject()->className()) == "PlatformServices";
        });
        QVERIFY(services != children.end());
        const QStringList expected{"AudioPlayerPlugin", "ConnectivityPlugin", "SecureStoragePlugin",
                                   "DeviceAuthPlugin", "PrintingPlugin", "ScreenInfoPlugin",
                                   "SharePlugin", "UrlLauncherPlugin", "WindowManagerPlugin"};
        // List equality compares positions too, so a changed registration order fails as well as a
        // lacking plugin.
        QCOMPARE((*services)->property("registeredPlugins").toStringList(), expected);

        // QTRY_VERIFY keeps the event loop turning while it waits, which lets the first frame
        // arrive and show the window.
        QTRY_VERIFY(host->isVisible());
        QCOMPARE(host->windowTitle(), QStringLiteral("Quorvane Admin"));
        // The splash page shows under the gates, whose own labels are hidden.
        const auto splashText = [host] {
            const QList<QLabel *> labels = host->findChildren<QLabel *>();
            return std::any_of(labels.begin(), labels.end(), [](const QLabel *label) {
                return label->text() == QStringLiteral("Connecting to server…");
            });
        };
        QTRY_VERIFY(splashText());
        QVERIFY(window.hasViewController());

        // Sound, printing, charts, ZIP archives and the network-information backends are loaded
        // when something first needs them, not at start-up.
        QFile maps(QStringLiteral("/proc/self/maps"));
        // On Linux this lists the files mapped into the process, so a loaded shared library
        // appears by its path.
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        // Shows that the listing really names loaded libraries; without it, an empty read would
        // pass the absence checks below.
        QVERIFY(mapped.contains("app.so"));
        for (const char *library : {"libQt6Multimedia", "libQt6PrintSupport", "libQt6Charts", "libquazip",
                                    "plugins/networkinformation"})
            QVERIFY2(!mapped.contains(library), library);

        window.setQuitOnClose(true);
        host->close();
        // Checked without running the event loop: closing must drop the view controller and the
        // native handle before close() returns.
        QVERIFY(!window.hasViewController());
        QCOMPARE(window.nativeWindow(), nullptr);
    }

    void applicationRefusesAHostItDoesNotKnow()
    {
        QLibrary library(QDir(qEnvironmentVariable("QUORVANE_DATA_DIR")).filePath(QStringLiteral("app.so")));
        // resolve() loads the library first if needed and gives null for a failed load or an
        // absent symbol; errorString() then tells which.
        const auto appMain = reinterpret_cast<QuorvaneAppMain>(library.resolve(QuorvaneAppMainSymbol));
        QVERIFY2(appMain, qPrintable(library.errorString()));

        QWidget view;
        // The view is valid here, so the version number alone can cause the refusal. The next host
        // has the right version and lacks the view.
        QuorvaneHost otherVersion{QuorvaneHostAbiVersion + 1, &view, "", nullptr};
        QCOMPARE(appMain(&otherVersion), 1);
        QuorvaneHost noView{QuorvaneHostAbiVersion, nullptr, "", nullptr};
        QCOMPARE(appMain(&noView), 1);
        QCOMPARE(appMain(nullptr), 1);
        QVERIFY(!otherVersion.reportDispatchError);
    }

    void libraryWithoutTheAppGivesNoEngine()
    {
        QtWindowSystem windowSystem;
        QtEngineLibrary engine;
        EngineProject project = builtProject();
        // Only the library path is spoilt, giving a name such as app.so.missing; the rest of the
        // project stays as in the working case.
        project.applicationLibraryPath += L".missing";
        EngineHostWindow window(windowSystem, engine, engine, project);

        QVERIFY(!window.open(L"Quorvane Admin", Point{10, 10}, Size{1280, 720}));
        // The hidden window stays until the window object goes, and is never shown.
        QWidget *host = hostWindowOf(window);
        QVERIFY(host);
        // Gives a show that was merely queued the chance to happen, so the visibility check means
        // something.
        QCoreApplication::processEvents();
        QVERIFY(!host->isVisible());
        QVERIFY(!host->findChild<QLabel *>());
    }
};

int main(int argc, char *argv[])
{
    // The main function is written by hand because the first test casts the application instance
    // to RunnerApplication, which the standard test main would not create.
    RunnerApplication application(argc, argv);
    TestQtPorts test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qtports.moc"

/*
 * Tests how EngineHostWindow joins window, engine and plugins, using the fake ports. A Fixture
 * wires the fakes to one window; open() creates the native window, the engine view and the
 * plugins. Tests then send messages through dispatch(), run the stored first-frame callback or
 * destroy the window, and read the results from the fakes' records.
 */
#include "fakeports.h"
#include "runner/enginehostwindow.h"

#include <QtTest>

namespace {

// The order is part of the check, since the lists are compared element by element.
const std::vector<std::string> ExpectedPluginOrder = {
    "AudioPlayerPlugin", "ConnectivityPlugin", "SecureStoragePlugin",
    "DeviceAuthPlugin", "PrintingPlugin", "ScreenInfoPlugin",
    "SharePlugin", "UrlLauncherPlugin", "WindowManagerPlugin",
};

// The window is declared last because it is built from the three fakes; it is therefore destroyed
// first, while they still exist.
struct Fixture
{
    FakeWindowSystem system;
    FakeEngineLibrary engine;
    FakePluginLibraries plugins;
    EngineHostWindow window{system, engine, plugins, EngineProject::forDataFolder(L"data")};

    bool open() { return window.open(L"Quorvane Admin", Point{10, 10}, Size{1280, 720}); }
};

} // namespace

class TestEngineHostWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void registersTheNinePluginsInOrder()
    {
        Fixture f;
        QVERIFY(f.open());

        QCOMPARE(f.plugins.registered, ExpectedPluginOrder);
        QCOMPARE(f.engine.record.registrarsAsked, ExpectedPluginOrder);
        // Each plugin gets the registrar the engine gave out under its own name.
        QCOMPARE(f.plugins.registrars.size(), ExpectedPluginOrder.size());
        // The fake pairs names and registrars by index, so this catches a registrar handed to the
        // wrong plugin even when both orders are right.
        for (std::size_t i = 0; i < ExpectedPluginOrder.size(); ++i)
            QCOMPARE(f.plugins.registrars[i], f.engine.record.registrarsGiven.at(ExpectedPluginOrder[i]));
    }

    void createsTheViewAtTheClientSize()
    {
        Fixture f;
        f.system.clientArea = Rect{0, 0, 1264, 681};
        QVERIFY(f.open());
        QCOMPARE(f.engine.createdSize.width, 1264);
        QCOMPARE(f.engine.createdSize.height, 681);
        QVERIFY(f.engine.createdProject.applicationLibraryPath.ends_with(L"app.so"));
        QCOMPARE(f.system.count("setParent"), 1);
    }

    void showsTheWindowOnlyAtTheFirstFrame()
    {
        Fixture f;
        QVERIFY(f.open());
        QCOMPARE(f.system.count("show"), 0);
        // The callback has to be set before the redraw is forced, or the frame could pass without
        // anyone showing the window.
        QCOMPARE(f.engine.record.calls, (std::vector<std::string>{"setNextFrame", "redraw"}));

        QVERIFY(f.engine.record.nextFrame);
        f.engine.record.nextFrame();
        QCOMPARE(f.system.count("show"), 1);
    }

    // Each row switches off one half only, so both checks are needed for open() to refuse both
    // rows.
    void engineFailureMeansNoPluginsAndNoWindow_data()
    {
        QTest::addColumn<bool>("engine");
        QTest::addColumn<bool>("view");
        QTest::newRow("no engine") << false << true;
        QTest::newRow("no view") << true << false;
    }

    void engineFailureMeansNoPluginsAndNoWindow()
    {
        QFETCH(bool, engine);
        QFETCH(bool, view);
        Fixture f;
        f.engine.withEngine = engine;
        f.engine.withView = view;

        QVERIFY(!f.open());
        QVERIFY(f.plugins.registered.empty());
        QCOMPARE(f.system.count("setParent"), 0);
        // With no callback stored, no later frame could show the half-built window.
        QVERIFY(!f.engine.record.nextFrame);
        QCOMPARE(f.system.count("show"), 0);
    }

    void messageHandledByTheEngineSkipsTheBase()
    {
        Fixture f;
        QVERIFY(f.open());
        // 0x0100 is the id the fake engine claims, so its 42 comes back and the default handling,
        // which would log "default 256", is not reached.
        QCOMPARE(f.window.dispatch(f.window.nativeWindow(), {0x0100, 0, 0}), MessageResult(42));
        QCOMPARE(f.system.count("default 256"), 0);

        // 0x0101 is 257: the engine declines it, so the default answer -1 is returned.
        QCOMPARE(f.window.dispatch(f.window.nativeWindow(), {0x0101, 0, 0}), MessageResult(-1));
        QCOMPARE(f.system.count("default 257"), 1);
    }

    void fontChangeReloadsTheEngineFonts()
    {
        Fixture f;
        QVERIFY(f.open());
        f.window.dispatch(f.window.nativeWindow(), {Message::FontChange, 0, 0});
        QCOMPARE(std::count(f.engine.record.calls.begin(), f.engine.record.calls.end(), "reloadFonts"), 1);
        // Reloading the fonts does not use up the message; id 29 still goes on to the default
        // handling.
        QCOMPARE(f.system.count("default 29"), 1);
    }

    void closingStopsTheEngineAndQuits()
    {
        Fixture f;
        QVERIFY(f.open());
        f.window.setQuitOnClose(true);
        QVERIFY(f.engine.record.alive);

        // The fake sends Message::Destroy back to the window, which releases its view controller
        // and, with quit on close set, posts exit code 0 once.
        f.window.destroy();
        QVERIFY(!f.engine.record.alive);
        QVERIFY(!f.window.hasViewController());
        QCOMPARE(f.system.quitCodes, std::vector<int>{0});
    }

    void registerAllPluginsUsesTheFixedOrder()
    {
        EngineRecord record;
        // Registration needs only a controller and the plugin libraries, no open window. The
        // record is declared first so that it outlives the controller.
        FakeViewController engine(record, true, true);
        FakePluginLibraries plugins;
        registerAllPlugins(engine, plugins);
        QCOMPARE(plugins.registered, ExpectedPluginOrder);
    }
};

QTEST_GUILESS_MAIN(TestEngineHostWindow)
#include "tst_enginehostwindow.moc"

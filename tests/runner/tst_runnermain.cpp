/*
 * Runs runnerMain from start to exit code with fakes for the process, window system, engine and
 * plugins. A test sets what the fakes answer, runs once, and reads the logs they kept. runnerMain
 * returns only after its loop and teardown, so whatever must happen while the window is open is
 * put into the duringLoop callback.
 */
#include "fakeports.h"
#include "runner/runnermain.h"

#include <QtTest>

namespace {

// A new fixture for each run starts with empty logs; its fakes outlive runnerMain, so they can
// still be read after it has torn everything down.
struct Fixture
{
    FakeProcess process;
    FakeWindowSystem system;
    FakeEngineLibrary engine;
    FakePluginLibraries plugins;

    int run() { return runnerMain(process, system, engine, plugins); }
};

// Gives the position of the first match, or -1 when the entry was never logged.
int indexOf(const std::vector<std::string> &log, const std::string &entry)
{
    const auto it = std::find(log.begin(), log.end(), entry);
    return it == log.end() ? -1 : int(it - log.begin());
}

} // namespace

class TestRunnerMain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void consoleDecision_data()
    {
        QTest::addColumn<bool>("parentConsole");
        QTest::addColumn<bool>("debugger");
        QTest::addColumn<bool>("opensConsole");

        QTest::newRow("started from a console") << true << true << false;
        QTest::newRow("no console, no debugger") << false << false << false;
        // A console is opened only with both conditions met: none inherited from the parent, and a
        // debugger attached.
        QTest::newRow("no console, under a debugger") << false << true << true;
    }

    void consoleDecision()
    {
        QFETCH(bool, parentConsole);
        QFETCH(bool, debugger);
        QFETCH(bool, opensConsole);
        Fixture f;
        f.process.hasParentConsole = parentConsole;
        f.process.underDebugger = debugger;

        QCOMPARE(f.run(), 0);
        QCOMPARE(indexOf(f.process.log, "allocConsole") >= 0, opensConsole);
        QCOMPARE(indexOf(f.process.log, "redirectStreams") >= 0, opensConsole);
        // Counted, not just looked up: the engine must pick up the redirected streams exactly
        // once, and not at all when no console was opened.
        QCOMPARE(std::count(f.engine.record.calls.begin(), f.engine.record.calls.end(), "resyncStreams"),
                 opensConsole ? 1 : 0);
    }

    void failedConsoleAllocationStopsThere()
    {
        Fixture f;
        f.process.hasParentConsole = false;
        f.process.underDebugger = true;
        f.process.canAllocate = false;
        // Failing to get a console is not fatal. The run still ends with 0, but there is nothing
        // to redirect the streams to.
        QCOMPARE(f.run(), 0);
        QCOMPARE(indexOf(f.process.log, "redirectStreams"), -1);
    }

    void buildsTheProjectForTheDataFolder()
    {
        Fixture f;
        // The first entry is the program itself and must not reach the engine, so three arguments
        // become two.
        f.process.arguments = std::vector<std::u16string>{u"Quorvane Admin.exe", u"--flag", u"ärger"};
        QCOMPARE(f.run(), 0);

        const EngineProject &project = f.engine.createdProject;
        const std::wstring data = std::wstring(L"data") + PathSeparator;
        QVERIFY(project.assetsPath == data + EngineAssetsFolder);
        QVERIFY(project.icuDataPath == data + L"icudtl.dat");
        QVERIFY(project.applicationLibraryPath == data + L"app.so");
        QVERIFY(project.entryPoint.empty());
        // The letter ä is U+00E4, which is the two bytes C3 A4 in UTF-8.
        QCOMPARE(project.entryPointArguments, (std::vector<std::string>{"--flag", "\xC3\xA4rger"}));
    }

    void opensTheMainWindowAndRunsTheLoop()
    {
        Fixture f;
        // Runs inside the fake loop, the point where the window is open but no frame has come.
        // nextFrame() then delivers the frame that should show it.
        f.process.duringLoop = [&f] {
            // The window is hidden until the first frame.
            QCOMPARE(f.system.count("show"), 0);
            f.engine.record.nextFrame();
        };
        QCOMPARE(f.run(), 0);

        QVERIFY(f.system.createdTitle == L"Quorvane Admin");
        // The rectangle holds edges, not a size: 10 + 1280 = 1290 on the right and 10 + 720 = 730
        // at the bottom, unscaled.
        QCOMPARE(f.system.createdRect, (Rect{10, 10, 1290, 730}));
        QCOMPARE(f.system.count("show"), 1);
        const std::vector<std::string> expected{"attach", "comInit", "loop", "comUninit"};
        // The entire log is compared, which fixes the order and also rules out a console in this
        // default setup.
        QCOMPARE(f.process.log, expected);
        QVERIFY(!f.engine.record.alive);
        QVERIFY(!f.system.classRegistered);
    }

    void closingTheWindowQuitsTheLoop()
    {
        Fixture f;
        bool engineStoppedBeforeQuit = false;
        f.process.duringLoop = [&f, &engineStoppedBeforeQuit] {
            f.system.destroyWindow(f.system.lastWindow);
            // Must be read here, straight after the window is destroyed. After run() the engine is
            // gone in either case, so a later check would prove nothing about the order.
            engineStoppedBeforeQuit = !f.engine.record.alive;
        };
        QCOMPARE(f.run(), 0);
        QCOMPARE(f.system.quitCodes, std::vector<int>{0});
        QVERIFY(engineStoppedBeforeQuit);
        QVERIFY(!f.system.classRegistered);
    }

    void windowFailureExitsWithOneBeforeAnyLoop_data()
    {
        QTest::addColumn<bool>("windowFails");
        QTest::addColumn<bool>("engineFails");
        // Each row breaks one step and leaves the other working, so the two failure paths are
        // tested apart.
        QTest::newRow("no native window") << true << false;
        QTest::newRow("no engine") << false << true;
    }

    void windowFailureExitsWithOneBeforeAnyLoop()
    {
        QFETCH(bool, windowFails);
        QFETCH(bool, engineFails);
        Fixture f;
        f.system.failCreation = windowFails;
        f.engine.withEngine = !engineFails;

        QCOMPARE(f.run(), 1);
        QCOMPARE(indexOf(f.process.log, "loop"), -1);
        QCOMPARE(indexOf(f.process.log, "comUninit"), -1);
        QCOMPARE(f.system.count("show"), 0);
        // Plugins need a working engine, so neither failure may get as far as registering them.
        QVERIFY(f.plugins.registered.empty());
        // The hidden window and its class go with the window object.
        QVERIFY(!f.system.classRegistered);
    }
};

QTEST_GUILESS_MAIN(TestRunnerMain)
#include "tst_runnermain.moc"

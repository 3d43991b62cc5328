/*
 * Tests how the main window is sized and brought up, with fakes in place of the real screen and
 * window manager. windowSizesFor is checked on its own against a table of displays; setUpWindow
 * runs against a fake that logs its calls, so the tests can compare both the sequence and the
 * values left behind. Failures are injected by making a fake throw.
 */
#include "app/windowsetup.h"
#include "core/errorlog.h"
#include "platform/screeninfo.h"
#include "platform/windowmanager.h"

#include <QtTest>

#include <stdexcept>

Q_DECLARE_METATYPE(std::optional<DisplayInfo>)

namespace {

class FakeScreenInfo final : public ScreenInfo
{
public:
    std::optional<DisplayInfo> primaryDisplay() const override
    {
        if (fails)
            throw std::runtime_error("display query failed");
        return display;
    }

    std::optional<DisplayInfo> display;
    bool fails = false;
};

// Plays a window by keeping its state in plain fields. Commands are recorded before they take
// effect, so a call chosen to fail appears in calls but leaves its field unchanged.
class FakeWindowManager final : public WindowManager
{
public:
    void initialise() override { record("initialise"); }
    QCoro::Task<> waitUntilReadyToShow() override
    {
        // co_return makes this a coroutine that finishes without suspending, which lets setUp()
        // complete in one go.
        record("ready");
        co_return;
    }
    bool isFullScreen() const override { return fullScreen; }
    void leaveFullScreen() override { record("leaveFullScreen"); fullScreen = false; }
    bool isMaximized() const override { return maximized; }
    void unmaximize() override { record("unmaximize"); maximized = false; }
    bool isMinimized() const override { return minimized; }
    void restore() override { record("restore"); minimized = false; }
    void setSize(QSize value) override { record("size"); size = value; }
    void center() override { record("center"); }
    void setMinimumSize(QSize value) override { record("minimum"); minimum = value; }
    void setTitle(const QString &value) override { record("title"); title = value; }
    void show() override { record("show"); }
    void focus() override { record("focus"); }

    QStringList calls;
    QString failingCall;
    bool fullScreen = false;
    bool maximized = false;
    bool minimized = false;
    QSize size;
    QSize minimum;
    QString title;

private:
    void record(const QString &call)
    {
        calls.append(call);
        if (call == failingCall)
            throw std::runtime_error(qPrintable(call + QStringLiteral(" failed")));
    }
};

// Runs the set-up to its end in one statement. The lambda and its captures live just that long, so
// nothing awaited here may really suspend; done shows that the coroutine got through.
void setUp(FakeWindowManager &window, const FakeScreenInfo &screens)
{
    bool done = false;
    [&]() -> QCoro::Task<> {
        co_await setUpWindow(window, screens);
        done = true;
    }();
    QVERIFY(done);
}

} // namespace

class TestWindowSetup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sizesForTheDisplay_data()
    {
        QTest::addColumn<std::optional<DisplayInfo>>("display");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("minimum");

        // The full size is 40 taller than the visible area, so the 1366 x 728 row would give a
        // height of 688 instead of 648 if the full size were used.
        const auto visible = [](int w, int h) { return std::optional<DisplayInfo>(DisplayInfo{QSize(w, h + 40), QSize(w, h)}); };
        QTest::newRow("1920 x 1040") << visible(1920, 1040) << QSize(1280, 820) << QSize(900, 600);
        // The wanted size is 1280 x 820, cut to the display less 80 each way: 1366 x 728 leaves
        // 1286 x 648, so the result is 1280 x 648.
        QTest::newRow("1366 x 728") << visible(1366, 728) << QSize(1280, 648) << QSize(900, 600);
        QTest::newRow("1000 x 700") << visible(1000, 700) << QSize(920, 620) << QSize(900, 600);
        // 820 x 520 is below the usual 900 x 600 minimum, so the minimum drops to the window's
        // size.
        QTest::newRow("900 x 600") << visible(900, 600) << QSize(820, 520) << QSize(820, 520);
        QTest::newRow("no visible area: full size")
            << std::optional<DisplayInfo>(DisplayInfo{QSize(1600, 900), QSize()}) << QSize(1280, 820) << QSize(900, 600);
        QTest::newRow("small full size") << std::optional<DisplayInfo>(DisplayInfo{QSize(1024, 768), QSize()})
                                         << QSize(944, 688) << QSize(900, 600);
        QTest::newRow("no primary display") << std::optional<DisplayInfo>() << QSize(1280, 820) << QSize(900, 600);
        // 60 less 80 is negative, so the whole result falls back, height included, though 500 less
        // 80 is still positive.
        QTest::newRow("display too small for the margin")
            << visible(60, 500) << QSize(1280, 820) << QSize(900, 600);
    }

    void sizesForTheDisplay()
    {
        QFETCH(std::optional<DisplayInfo>, display);
        QFETCH(QSize, size);
        QFETCH(QSize, minimum);
        FakeScreenInfo screens;
        screens.display = display;

        const WindowSizes sizes = windowSizesFor(screens);
        QCOMPARE(sizes.size, size);
        QCOMPARE(sizes.minimum, minimum);
    }

    void failingDisplayQueryGivesTheFallback()
    {
        FakeScreenInfo screens;
        screens.fails = true;
        QVERIFY(windowSizesFor(screens) == FallbackWindowSizes);

        FakeWindowManager window;
        const qsizetype logged = errorLog().size();
        setUp(window, screens);
        QCOMPARE(window.size, QSize(1280, 820));
        QCOMPARE(window.minimum, QSize(900, 600));
        // A failed display query is absorbed without a log entry, unlike a failed window call.
        QCOMPARE(errorLog().size(), logged);
    }

    void bringsUpANormalWindow()
    {
        FakeScreenInfo screens;
        screens.display = DisplayInfo{QSize(1366, 768), QSize(1366, 728)};
        FakeWindowManager window;
        setUp(window, screens);

        const QStringList expected{"initialise", "ready", "size", "center", "minimum", "title", "show", "focus"};
        QCOMPARE(window.calls, expected);
        QCOMPARE(window.size, QSize(1280, 648));
        QCOMPARE(window.minimum, QSize(900, 600));
        QCOMPARE(window.title, QStringLiteral("Quorvane Admin"));
    }

    void leavesFullScreenThenUnmaximisesThenRestores()
    {
        FakeScreenInfo screens;
        screens.display = DisplayInfo{QSize(1920, 1080), QSize(1920, 1040)};
        FakeWindowManager window;
        window.fullScreen = true;
        window.maximized = true;
        window.minimized = true;
        setUp(window, screens);

        // The three states are left before the window is sized, in this fixed order. A state that
        // is not set adds no call, as the normal bring-up shows.
        const QStringList expected{"initialise", "ready", "leaveFullScreen", "unmaximize", "restore",
                                   "size", "center", "minimum", "title", "show", "focus"};
        QCOMPARE(window.calls, expected);
    }

    void failingWindowCallStillBringsTheWindowUp_data()
    {
        QTest::addColumn<QString>("failingCall");
        QTest::newRow("initialise") << QStringLiteral("initialise");
        QTest::newRow("centre") << QStringLiteral("center");
        QTest::newRow("title") << QStringLiteral("title");
    }

    void failingWindowCallStillBringsTheWindowUp()
    {
        QFETCH(QString, failingCall);
        FakeScreenInfo screens;
        screens.display = DisplayInfo{QSize(1366, 768), QSize(1366, 728)};
        FakeWindowManager window;
        window.failingCall = failingCall;

        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("[zone] %1 failed").arg(failingCall)));
        setUp(window, screens);

        QCOMPARE(errorLog().last().tag, QStringLiteral("zone"));
        // The display would give 1280 x 648, so a height of 820 shows that the fallback sizes were
        // applied after the failure. When title fails, that replaces a size already set in the
        // normal order.
        QCOMPARE(window.size, QSize(1280, 820));
        QCOMPARE(window.minimum, QSize(900, 600));
        QVERIFY(window.calls.contains(QStringLiteral("show")));
        // Whichever of these steps failed, focus must still be the last call.
        QCOMPARE(window.calls.last(), QStringLiteral("focus"));
    }
};

// No widgets are created here, so a QCoreApplication without a GUI is enough.
QTEST_GUILESS_MAIN(TestWindowSetup)
#include "tst_windowsetup.moc"

/*
 * Exercises Win32Window on a fake window system that answers with preset DPI, theme and failures
 * and records what it is asked to do. Tests open a window, then pass messages straight to
 * dispatch() or destroy it, without a real message loop. Registration of the window class is
 * static state shared by all window objects, so each test lets its windows go out of scope before
 * the next one begins.
 */
#include "fakeports.h"
#include "runner/win32window.h"

#include <QtTest>

Q_DECLARE_METATYPE(Rect)
Q_DECLARE_METATYPE(std::optional<std::uint32_t>)

namespace {

// Counts calls of the two hooks and lets a test choose the answer of the creation hook.
class ProbeWindow final : public Win32Window
{
public:
    using Win32Window::Win32Window;

    // Read while open() runs, so a test must change it beforehand.
    bool createdAnswer = true;
    int createdCalls = 0;
    int destroyedCalls = 0;

protected:
    bool onWindowCreated() override
    {
        ++createdCalls;
        return createdAnswer;
    }
    void onWindowDestroyed() override { ++destroyedCalls; }
};

} // namespace

class TestWin32Window : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scalesByMonitorDpi_data()
    {
        QTest::addColumn<unsigned>("dpi");
        QTest::addColumn<Rect>("pixels");

        QTest::newRow("96 dpi") << 96u << Rect{10, 10, 1290, 730};
        // The scale is 120 / 96 = 1.25. The origin 10 becomes 12.5 and is cut to 12, while the
        // size becomes 1600 by 900. Size is scaled on its own and then added to the cut origin.
        QTest::newRow("120 dpi truncates") << 120u << Rect{12, 12, 12 + 1600, 12 + 900};
        QTest::newRow("144 dpi") << 144u << Rect{15, 15, 15 + 1920, 15 + 1080};
        // At 168 / 96 = 1.75 the origin is 17.5 and becomes 17; rounding to nearest would give 18.
        QTest::newRow("168 dpi truncates") << 168u << Rect{17, 17, 17 + 2240, 17 + 1260};
        QTest::newRow("192 dpi") << 192u << Rect{20, 20, 20 + 2560, 20 + 1440};
    }

    void scalesByMonitorDpi()
    {
        QFETCH(unsigned, dpi);
        QFETCH(Rect, pixels);
        FakeWindowSystem system;
        // Set before open(), because the rectangle is computed when the window is created.
        system.dpi = dpi;
        ProbeWindow window(system);

        QVERIFY(window.open(L"Quorvane Admin", Point{10, 10}, Size{1280, 720}));
        QCOMPARE(system.createdRect, pixels);
        QVERIFY(system.createdTitle == L"Quorvane Admin");
    }

    void titleBarFollowsTheSystemTheme_data()
    {
        QTest::addColumn<std::optional<std::uint32_t>>("appsUseLightTheme");
        QTest::addColumn<int>("settings");
        QTest::addColumn<bool>("dark");

        QTest::newRow("dark apps") << std::optional<std::uint32_t>(0) << 1 << true;
        QTest::newRow("light apps") << std::optional<std::uint32_t>(1) << 1 << false;
        // Only the value 0 selects dark; everything else that can be read counts as light.
        QTest::newRow("any other value is light") << std::optional<std::uint32_t>(7) << 1 << false;
        // With no value the title bar is not set at all, so the expected number of settings is 0
        // and the dark column is not used.
        QTest::newRow("unreadable value leaves the title bar alone") << std::optional<std::uint32_t>() << 0 << false;
    }

    void titleBarFollowsTheSystemTheme()
    {
        QFETCH(std::optional<std::uint32_t>, appsUseLightTheme);
        QFETCH(int, settings);
        QFETCH(bool, dark);
        FakeWindowSystem system;
        system.lightTheme = appsUseLightTheme;
        ProbeWindow window(system);

        QVERIFY(window.open(L"t", Point{}, Size{100, 100}));
        QCOMPARE(int(system.darkTitleBar.size()), settings);
        // Without a recorded setting the list is empty, and front() must not be called on it.
        if (settings)
            QCOMPARE(bool(system.darkTitleBar.front()), dark);
    }

    void themeChangeIsFollowedBothWays()
    {
        FakeWindowSystem system;
        system.lightTheme = 0;
        ProbeWindow window(system);
        QVERIFY(window.open(L"t", Point{}, Size{100, 100}));

        system.lightTheme = 1;
        // The message carries no theme itself; the window reads the system value again. The list
        // then holds dark from opening and light from this change.
        QCOMPARE(window.dispatch(window.nativeWindow(), {Message::DwmColorizationColorChanged, 0, 0}), MessageResult(0));
        QCOMPARE(system.darkTitleBar, (std::vector<bool>{true, false}));
    }

    void failedCreationGivesFalse()
    {
        FakeWindowSystem system;
        system.failCreation = true;
        ProbeWindow window(system);

        QVERIFY(!window.open(L"t", Point{}, Size{100, 100}));
        // Without a native window the creation hook must not run, nor may the title bar be
        // touched.
        QCOMPARE(window.createdCalls, 0);
        QVERIFY(system.darkTitleBar.empty());
    }

    void onWindowCreatedDecidesTheResult()
    {
        FakeWindowSystem system;
        ProbeWindow window(system);
        window.createdAnswer = false;
        QVERIFY(!window.open(L"t", Point{}, Size{100, 100}));
        // One call shows that the false came from the hook's answer and not from a failed
        // creation.
        QCOMPARE(window.createdCalls, 1);
    }

    void classIsUnregisteredAfterTheWindowWasClosed()
    {
        FakeWindowSystem system;
        {
            ProbeWindow window(system);
            QVERIFY(window.open(L"t", Point{}, Size{100, 100}));
            system.destroyWindow(window.nativeWindow());
            // Closing the native window is not enough: the class stays registered while the window
            // object exists.
            QVERIFY(system.classRegistered);
        }
        QVERIFY(!system.classRegistered);
        // The fake's record and the static flag are checked together, since a difference would
        // make a later window skip registration or repeat it.
        QVERIFY(!Win32Window::isClassRegistered());
    }

    void classIsRegisteredOnceAndUnregisteredWithTheLastWindow()
    {
        FakeWindowSystem system;
        {
            ProbeWindow first(system);
            {
                ProbeWindow second(system);
                QVERIFY(first.open(L"a", Point{}, Size{100, 100}));
                QVERIFY(second.open(L"b", Point{}, Size{100, 100}));
                // The second open() finds the class registered by the first and reuses it.
                QCOMPARE(system.count("registerClass"), 1);
                QCOMPARE(Win32Window::liveWindowCount(), 2);
            }
            // Only the second window has gone; the first still needs the class.
            QCOMPARE(system.count("unregisterClass"), 0);
            QVERIFY(Win32Window::isClassRegistered());
        }
        // The last object went while its native window was still open.
        QVERIFY(!system.classRegistered);
        QVERIFY(!Win32Window::isClassRegistered());
        QCOMPARE(Win32Window::liveWindowCount(), 0);
    }

    void openingAgainDestroysTheFirstWindow()
    {
        FakeWindowSystem system;
        ProbeWindow window(system);
        QVERIFY(window.open(L"a", Point{}, Size{100, 100}));
        // Kept now because the second open() replaces the stored handle.
        const NativeWindow first = window.nativeWindow();
        QVERIFY(window.open(L"b", Point{}, Size{100, 100}));

        QCOMPARE(system.count("destroy"), 1);
        QCOMPARE(system.count("create"), 2);
        QVERIFY(window.nativeWindow() != first);
    }

    void destroyMessagePostsQuitOnlyWhenAsked()
    {
        FakeWindowSystem system;
        ProbeWindow window(system);
        QVERIFY(window.open(L"t", Point{}, Size{100, 100}));
        window.destroy();
        QVERIFY(system.quitCodes.empty());

        // The same object can be opened again after destroy(), this time with quitting switched
        // on.
        QVERIFY(window.open(L"t", Point{}, Size{100, 100}));
        window.setQuitOnClose(true);
        // A baseline is taken because the first round may already have raised the counter.
        const int destroyedBefore = window.destroyedCalls;
        window.destroy();
        QCOMPARE(system.quitCodes, std::vector<int>{0});
        QVERIFY(window.destroyedCalls > destroyedBefore);
        QCOMPARE(window.nativeWindow(), nullptr);
    }

    void dpiChangeMovesToTheSuggestedRectangle()
    {
        FakeWindowSystem system;
        ProbeWindow window(system);
        QVERIFY(window.open(L"t", Point{}, Size{100, 100}));
        const Rect suggested{100, 50, 2020, 1130};

        // As in Windows, the message's last parameter carries a pointer to the suggested
        // rectangle. dispatch() uses it before returning, so a local is sufficient.
        window.dispatch(window.nativeWindow(), {Message::DpiChanged, 0, reinterpret_cast<std::intptr_t>(&suggested)});
        // The rectangle is taken as given; scaling it again by DPI would be wrong, as it is
        // already in pixels for the new monitor.
        QCOMPARE(system.positions, std::vector<Rect>{suggested});
    }

    void sizeAndActivateFollowTheChildOnlyOnceEmbedded()
    {
        FakeWindowSystem system;
        ProbeWindow window(system);
        QVERIFY(window.open(L"t", Point{}, Size{100, 100}));

        window.dispatch(window.nativeWindow(), {Message::Size, 0, 0});
        window.dispatch(window.nativeWindow(), {Message::Activate, 1, 0});
        // Before content is embedded there is no child to resize or focus, and both messages must
        // pass without effect.
        QVERIFY(system.moves.empty());
        QCOMPARE(system.count("focus"), 0);

        // The address of a local variable serves as a distinct non-null handle.
        char child = 0;
        window.embedContent(&child);
        QCOMPARE(system.count("setParent"), 1);
        // Embedding fits the child to the client area immediately, without waiting for a size
        // message.
        QCOMPARE(system.moves, std::vector<Rect>{system.clientArea});

        system.clientArea = Rect{0, 0, 800, 600};
        window.dispatch(window.nativeWindow(), {Message::Size, 0, 0});
        QCOMPARE(system.moves.back(), (Rect{0, 0, 800, 600}));
        // Embedding may itself have set the focus, so only the increase by one is tested.
        const int focusBefore = system.count("focus");
        window.dispatch(window.nativeWindow(), {Message::Activate, 1, 0});
        QCOMPARE(system.count("focus"), focusBefore + 1);
    }

    void handledMessagesGiveZeroWithoutDefaultProcessing_data()
    {
        QTest::addColumn<unsigned>("message");
        QTest::newRow("size") << Message::Size;
        QTest::newRow("activate") << Message::Activate;
        QTest::newRow("dpi changed") << Message::DpiChanged;
        QTest::newRow("colorization changed") << Message::DwmColorizationColorChanged;
        QTest::newRow("destroy") << Message::Destroy;
    }

    void handledMessagesGiveZeroWithoutDefaultProcessing()
    {
        QFETCH(unsigned, message);
        FakeWindowSystem system;
        ProbeWindow window(system);
        QVERIFY(window.open(L"t", Point{}, Size{100, 100}));
        char child = 0;
        window.embedContent(&child);
        const Rect suggested{0, 0, 200, 200};

        // One message shape serves every row: 1 is a valid activation value, and the pointer is
        // there for the DPI change, which reads it.
        const WindowMessage sent{message, 1, reinterpret_cast<std::intptr_t>(&suggested)};
        QCOMPARE(window.dispatch(window.nativeWindow(), sent), MessageResult(0));
        // The fake logs default processing as the word "default" and the message number, so a
        // count of 0 means the message stopped at the window.
        QCOMPARE(system.count("default " + std::to_string(message)), 0);
    }

    void otherMessagesGetDefaultProcessing()
    {
        FakeWindowSystem system;
        ProbeWindow window(system);
        QVERIFY(window.open(L"t", Point{}, Size{100, 100}));
        // The fake answers -1 for default processing, which sets it apart from the 0 of handled
        // messages. Close has the number 16.
        QCOMPARE(window.dispatch(window.nativeWindow(), {Message::Close, 0, 0}), MessageResult(-1));
        QCOMPARE(system.count("default 16"), 1);
    }

    void revealShowsNormally()
    {
        FakeWindowSystem system;
        ProbeWindow window(system);
        QVERIFY(window.open(L"t", Point{}, Size{100, 100}));
        // Opening leaves the window hidden, so the single show counted below comes from reveal().
        QCOMPARE(system.count("show"), 0);
        window.reveal();
        QCOMPARE(system.count("show"), 1);
    }
};

QTEST_GUILESS_MAIN(TestWin32Window)
#include "tst_win32window.moc"

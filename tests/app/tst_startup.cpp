/*
 * Checks application startup: the image cache limit, and a run of startApplication on a window not
 * yet shown, which must end up visible with either the root widget or an error panel in it. Both
 * startup tests register Qt-backed platform services for the view first, then run the startup in a
 * coroutine.
 */
#include "app/startup.h"
#include "app/errorpanel.h"
#include "platform/platformservices.h"
#include "platform/qtscreeninfo.h"
#include "platform/qtwindowmanager.h"

#include <QLabel>
#include <QPixmapCache>
#include <QtTest>

#include <stdexcept>

class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void limitsTheImageCache()
    {
        limitImageCache();
        // cacheLimit() is in kilobytes, so 125829120 bytes is expected as 122880.
        QCOMPARE(QPixmapCache::cacheLimit(), 125829120 / 1024);
    }

    void setsUpTheWindowAndBuildsTheRoot()
    {
        QWidget window;
        auto *view = new QWidget(&window);
        PlatformServices &services = PlatformServices::of(view);
        services.setScreenInfo(std::make_unique<QtScreenInfo>());
        services.setWindowManager(std::make_unique<QtWindowManager>(view));

        // Set after the await, so it proves that startup ran to its end within the call to body()
        // and did not stay suspended.
        bool done = false;
        // Named, so that the captures outlive every resumption of the task.
        const auto body = [&]() -> QCoro::Task<> {
            auto started = startApplication(view, [](QWidget *host) {
                return new QLabel(QStringLiteral("Connecting to server…"), host);
            });
            co_await started;
            done = true;
        };
        auto task = body();

        QVERIFY(done);
        QCOMPARE(window.windowTitle(), QStringLiteral("Quorvane Admin"));
        QVERIFY(window.isVisible());
        QVERIFY(window.minimumSize().width() <= 900);
        auto *splash = view->findChild<QLabel *>();
        QVERIFY(splash);
        QCOMPARE(splash->text(), QStringLiteral("Connecting to server…"));
    }

    void rootThatFailsToBuildShowsTheErrorPanel()
    {
        QWidget window;
        auto *view = new QWidget(&window);
        PlatformServices &services = PlatformServices::of(view);
        services.setScreenInfo(std::make_unique<QtScreenInfo>());
        services.setWindowManager(std::make_unique<QtWindowManager>(view));

        // Must be registered before the message is logged; the test also fails if the message
        // never comes.
        QTest::ignoreMessage(QtDebugMsg, "[widgets] no root");
        // Named, so that the captures outlive every resumption of the task.
        const auto body = [&]() -> QCoro::Task<> {
            // A lambda that just throws would deduce void, so the return type is written out.
            auto started =
                startApplication(view, [](QWidget *) -> QWidget * { throw std::runtime_error("no root"); });
            co_await started;
        };
        auto task = body();
        QVERIFY(view->findChild<ErrorPanel *>());
        QVERIFY(window.isVisible());
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"

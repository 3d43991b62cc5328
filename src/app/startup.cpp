/*
 * Runs the start-up steps in order and suspends once, while the window is being set up. What
 * happens before that point needs the application object, and what happens after it needs the host
 * view to be still alive.
 */
#include "app/startup.h"

#include "app/errorhooks.h"
#include "app/windowsetup.h"
#include "platform/platformservices.h"

#include <QApplication>
#include <QPixmapCache>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include <stdexcept>

void limitImageCache()
{
    // The limit is given in kilobytes: 125,829,120 / 1024 = 122,880.
    QPixmapCache::setCacheLimit(ImageCacheMaxBytes / 1024);
}

QCoro::Task<> startApplication(QWidget *hostView, RootBuilder buildRoot)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        throw std::logic_error("The widget application must exist before the app starts.");
    installErrorHooks();
    limitImageCache();

    const QPointer<QWidget> view(hostView);
    const PlatformServices &services = PlatformServices::of(hostView);
    if (!services.windowManager() || !services.screenInfo())
        throw std::logic_error("The window manager and screen information plugins are not registered.");
    auto windowReady = setUpWindow(*services.windowManager(), *services.screenInfo());
    co_await windowReady;

    // The host view can be destroyed during the wait; the QPointer is then null while the raw
    // hostView pointer dangles.
    if (!view)
        co_return;
    auto *layout = new QVBoxLayout(hostView);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildOrErrorPanel([&] { return buildRoot(hostView); }, hostView));
}

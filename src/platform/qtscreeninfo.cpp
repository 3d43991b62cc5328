/*
 * Gives the primary screen's full size and the size left beside panels and docks, or nullopt
 * without a screen.
 */
#include "platform/qtscreeninfo.h"

#include <QGuiApplication>
#include <QScreen>

std::optional<DisplayInfo> QtScreenInfo::primaryDisplay() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    return DisplayInfo{screen->geometry().size(), screen->availableGeometry().size()};
}

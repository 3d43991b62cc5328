/*
 * Works out the window's sizes from the primary display, waits for the window to be ready, then
 * applies them. Sizing never fails outwards: any problem there yields the fallback sizes. A
 * failure while bringing the window up leads to a second, more tolerant pass.
 */
#include "app/windowsetup.h"

#include "app/errorhooks.h"
#include "core/errorlog.h"
#include "platform/screeninfo.h"
#include "platform/windowmanager.h"

#include <algorithm>
#include <functional>

namespace {

constexpr int DisplayMargin = 80;
constexpr QSize LargestSize(1280, 820);
constexpr QSize LargestMinimum(900, 600);
const QString WindowTitle = QStringLiteral("Quorvane Admin");

std::optional<WindowSizes> sizesFor(const ScreenInfo &screens)
{
    const std::optional<DisplayInfo> display = screens.primaryDisplay();
    if (!display)
        return std::nullopt;
    // Some displays may come without a visible area; the full size then stands in for it.
    const QSize area = display->visibleSize.isEmpty() ? display->size : display->visibleSize;
    // A visible area of 1366 x 728 gives 1286 x 648 after the margin, capped to 1280 x 648. An
    // area of 80 or less in either direction leaves nothing and counts as no usable size.
    const QSize size(std::min(area.width() - DisplayMargin, LargestSize.width()),
                     std::min(area.height() - DisplayMargin, LargestSize.height()));
    if (size.isEmpty())
        return std::nullopt;
    // The minimum never exceeds the starting size: a start of 720 x 520 also becomes the minimum,
    // instead of 900 x 600.
    return WindowSizes{size, size.boundedTo(LargestMinimum)};
}

void bringUp(WindowManager &window, const WindowSizes &sizes)
{
    if (window.isFullScreen())
        window.leaveFullScreen();
    if (window.isMaximized())
        window.unmaximize();
    if (window.isMinimized())
        window.restore();
    // The size is set before centring, so that the window is centred with its final dimensions.
    window.setSize(sizes.size);
    window.center();
    window.setMinimumSize(sizes.minimum);
    window.setTitle(WindowTitle);

    if (window.isMinimized())
        window.restore();
    window.show();
    window.focus();
}

// Each step on its own, so one more failure does not keep the window hidden.
void bringUpAnyway(WindowManager &window)
{
    const std::function<void()> steps[] = {
        [&] { window.setSize(FallbackWindowSizes.size); },
        [&] { window.center(); },
        [&] { window.setMinimumSize(FallbackWindowSizes.minimum); },
        [&] { window.setTitle(WindowTitle); },
        [&] { window.show(); },
        [&] { window.focus(); },
    };
    for (const auto &step : steps) {
        try {
            step();
        } catch (...) {
        }
    }
}

} // namespace

WindowSizes windowSizesFor(const ScreenInfo &screens)
{
    try {
        return sizesFor(screens).value_or(FallbackWindowSizes);
    } catch (...) {
        return FallbackWindowSizes;
    }
}

// The coroutine holds only a reference to the window across its wait, so the window manager must
// live until the task ends. The screens are read before the first suspension.
QCoro::Task<> setUpWindow(WindowManager &window, const ScreenInfo &screens)
{
    const WindowSizes sizes = windowSizesFor(screens);
    std::exception_ptr failure;
    try {
        window.initialise();
        co_await window.waitUntilReadyToShow();
        bringUp(window, sizes);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        logError(describeException(failure), QStringLiteral("zone"));
        bringUpAnyway(window);
    }
}

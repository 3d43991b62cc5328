#pragma once

#include <QCoroTask>
#include <QSize>

class ScreenInfo;
class WindowManager;

// The main window's starting size and its minimum size, in logical pixels.
struct WindowSizes
{
    QSize size;
    QSize minimum;

    friend bool operator==(const WindowSizes &, const WindowSizes &) = default;
};

inline constexpr WindowSizes FallbackWindowSizes{QSize(1280, 820), QSize(900, 600)};

// The sizes for the primary display (its visible area less a margin, capped); the fallback
// sizes when the display cannot be queried or gives no usable size.
WindowSizes windowSizesFor(const ScreenInfo &screens);

// Leaves full screen, un-maximises and restores the window (in that order), sizes, centres,
// limits and titles it, then shows and focuses it. When a window-manager call fails, the
// failure is logged under "zone" and the window is still brought up with the fallback sizes,
// so start-up goes on.
QCoro::Task<> setUpWindow(WindowManager &window, const ScreenInfo &screens);

#pragma once

#include <QSize>

#include <optional>

// The primary display as the platform reports it, in logical pixels.
struct DisplayInfo
{
    QSize size;
    // The display without the task bar; empty when the platform reports no visible area.
    QSize visibleSize;
};

class ScreenInfo
{
public:
    virtual ~ScreenInfo() = default;

    // None when there is no primary display. May throw when the platform query fails.
    virtual std::optional<DisplayInfo> primaryDisplay() const = 0;
};

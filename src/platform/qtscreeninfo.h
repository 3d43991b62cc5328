#pragma once

#include "platform/screeninfo.h"

// The primary screen as Qt reports it.
class QtScreenInfo final : public ScreenInfo
{
public:
    std::optional<DisplayInfo> primaryDisplay() const override;
};

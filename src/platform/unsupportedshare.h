#pragma once

#include "platform/share.h"

// The desktop has no share sheet the console can use.
class UnsupportedShareService final : public ShareService
{
public:
    bool isSupported() const override { return false; }
    bool shareText(const QString &) override { return false; }
};

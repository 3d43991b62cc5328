#pragma once

#include "platform/deviceauth.h"

// Device authentication where the platform offers none the console can use (Linux desktops):
// it reports "not available", so the app lock never holds.
class UnavailableDeviceAuthenticator final : public DeviceAuthenticator
{
public:
    QCoro::Task<bool> isSupported() override;
    QCoro::Task<bool> authenticate(QString reason) override;
};

/*
 * Reports device authentication as unsupported and fails each attempt with an error.
 */
#include "platform/unavailabledeviceauth.h"

QCoro::Task<bool> UnavailableDeviceAuthenticator::isSupported()
{
    co_return false;
}

QCoro::Task<bool> UnavailableDeviceAuthenticator::authenticate(QString)
{
    throw DeviceAuthError(QStringLiteral("NotAvailable"),
                          QStringLiteral("Device authentication is not available on this system."));
    // Never reached, but it makes this a coroutine, so the error travels in the task.
    co_return false;
}

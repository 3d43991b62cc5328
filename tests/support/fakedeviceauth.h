#pragma once

#include "platform/deviceauth.h"
#include "support/deferred.h"

#include <QList>
#include <QStringList>

// Device authentication driven by the test: every prompt waits until the test settles it
// (prompts().last().resolve(true), or fail() with a DeviceAuthError).
class FakeDeviceAuthenticator final : public DeviceAuthenticator
{
public:
    bool supported = true;

    QCoro::Task<bool> isSupported() override { co_return supported; }

    QCoro::Task<bool> authenticate(QString reason) override
    {
        m_reasons << reason;
        Deferred<bool> prompt;
        m_prompts << prompt;
        co_return co_await prompt;
    }

    const QList<Deferred<bool>> &prompts() const { return m_prompts; }
    const QStringList &reasons() const { return m_reasons; }

private:
    QList<Deferred<bool>> m_prompts;
    QStringList m_reasons;
};

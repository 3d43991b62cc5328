#pragma once

#include <QCoroTask>
#include <QString>

#include <stdexcept>

// A failure reported by the platform's device authentication. The code is the platform's own
// ("NotAvailable", "NotEnrolled", "PasscodeNotSet", ...); callers match on it.
class DeviceAuthError : public std::runtime_error
{
public:
    DeviceAuthError(const QString &code, const QString &message)
        : std::runtime_error(message.toStdString()), m_code(code) {}
    QString code() const { return m_code; }

private:
    QString m_code;
};

// The operating system's own authentication (fingerprint, face or device PIN).
class DeviceAuthenticator
{
public:
    virtual ~DeviceAuthenticator() = default;

    virtual QCoro::Task<bool> isSupported() = 0;
    // True when the user authenticated, false when they cancelled or failed.
    // Platform failures throw DeviceAuthError.
    virtual QCoro::Task<bool> authenticate(QString reason) = 0;
};

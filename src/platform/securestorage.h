#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>
#include <stdexcept>

// Per-user secure storage of texts by key (the operating system's keychain).
class SecureStorageError : public std::runtime_error
{
public:
    enum class Kind { NotAvailable, AccessDenied, Other };

    SecureStorageError(Kind kind, const QString &message)
        : std::runtime_error(message.toStdString()), m_kind(kind) {}
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

class SecureStorage
{
public:
    virtual ~SecureStorage() = default;

    // None when the key holds nothing. Failures throw SecureStorageError.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    // Removing a key that holds nothing succeeds.
    virtual QCoro::Task<> remove(QString key) = 0;
};

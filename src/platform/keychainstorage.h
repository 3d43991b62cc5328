#pragma once

#include "platform/securestorage.h"
#include "platform/serialqueue.h"

#include <qt6keychain/keychain.h>

// Secure storage in the operating system's keychain through QtKeychain. The plain-text
// fallback stays off, and operations run one at a time in call order so that a remove never
// overtakes the write before it.
class KeychainStorage final : public SecureStorage
{
public:
    explicit KeychainStorage(QString service);

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

    // The error kind for a QtKeychain failure other than "entry not found".
    static SecureStorageError::Kind errorKind(QKeychain::Error error);

private:
    QString m_service;
    SerialQueue m_queue;
};

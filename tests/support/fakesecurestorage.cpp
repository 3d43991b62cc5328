/*
 * Runs each storage operation as a coroutine that first passes the gate, then may fail, and only
 * then touches the values and the log. A held operation parks its handle in a queue until a test
 * resumes it.
 */
#include "support/fakesecurestorage.h"

QCoro::Task<std::optional<QString>> FakeSecureStorage::read(QString key)
{
    co_await gate();
    failIfAsked();
    completed.append(QStringLiteral("read ") + key);
    if (!values.contains(key))
        co_return std::nullopt;
    co_return values.value(key);
}

QCoro::Task<> FakeSecureStorage::write(QString key, QString value)
{
    co_await gate();
    // Checked after the gate, so the setting at release time decides. A failed write changes
    // neither values nor completed.
    failIfAsked();
    values.insert(key, value);
    completed.append(QStringLiteral("write ") + key);
}

QCoro::Task<> FakeSecureStorage::remove(QString key)
{
    co_await gate();
    failIfAsked();
    values.remove(key);
    completed.append(QStringLiteral("remove ") + key);
}

void FakeSecureStorage::finishOldest()
{
    if (m_waiting.empty())
        return;
    const auto handle = m_waiting.front();
    // Removed before resuming, because the resumed code may queue another operation at once.
    m_waiting.pop_front();
    handle.resume();
}

void FakeSecureStorage::finishNewest()
{
    if (m_waiting.empty())
        return;
    const auto handle = m_waiting.back();
    m_waiting.pop_back();
    handle.resume();
}

void FakeSecureStorage::failIfAsked() const
{
    if (m_failing)
        throw SecureStorageError(SecureStorageError::Kind::NotAvailable, QStringLiteral("no secret service"));
}

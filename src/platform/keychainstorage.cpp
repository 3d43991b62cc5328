/*
 * Runs each keychain operation as one QtKeychain job. An operation first waits for its turn in the
 * queue and keeps that turn as a local until it ends. It then sets up a job with makeJob(), starts
 * it and awaits its finished signal, and last turns the job's error into a result or a
 * SecureStorageError.
 */
#include "platform/keychainstorage.h"

#include <QCoroSignal>

#include <memory>

namespace {

struct DeleteLater
{
    // The coroutine may resume from inside the job's own finished signal, where an immediate
    // delete would destroy the object that is still emitting.
    void operator()(QObject *object) const { object->deleteLater(); }
};

template<typename Job>
std::unique_ptr<Job, DeleteLater> makeJob(const QString &service, const QString &key)
{
    std::unique_ptr<Job, DeleteLater> job(new Job(service));
    // The unique_ptr owns the job, and its error and text are read after it has finished, so it
    // must not delete itself.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

QCoro::Task<> finished(QKeychain::Job *job)
{
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
}

[[noreturn]] void fail(const QKeychain::Job &job)
{
    throw SecureStorageError(KeychainStorage::errorKind(job.error()), job.errorString());
}

} // namespace

KeychainStorage::KeychainStorage(QString service)
    : m_service(std::move(service))
{
}

QCoro::Task<std::optional<QString>> KeychainStorage::read(QString key)
{
    const SerialQueue::Turn turn = co_await m_queue.nextTurn();
    auto job = makeJob<QKeychain::ReadPasswordJob>(m_service, key);
    auto done = finished(job.get());
    co_await done;
    // A missing entry is an answer, not a failure: the caller gets nullopt.
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        fail(*job);
    co_return job->textData();
}

QCoro::Task<> KeychainStorage::write(QString key, QString value)
{
    const SerialQueue::Turn turn = co_await m_queue.nextTurn();
    auto job = makeJob<QKeychain::WritePasswordJob>(m_service, key);
    job->setTextData(value);
    auto done = finished(job.get());
    co_await done;
    if (job->error() != QKeychain::NoError)
        fail(*job);
}

QCoro::Task<> KeychainStorage::remove(QString key)
{
    const SerialQueue::Turn turn = co_await m_queue.nextTurn();
    auto job = makeJob<QKeychain::DeletePasswordJob>(m_service, key);
    auto done = finished(job.get());
    co_await done;
    // Removing a key that has no entry counts as done.
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        fail(*job);
}

SecureStorageError::Kind KeychainStorage::errorKind(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return SecureStorageError::Kind::NotAvailable;
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        return SecureStorageError::Kind::AccessDenied;
    // With no default label, a compiler can warn about an enum value that has no case here; such a
    // value still gives Other.
    case QKeychain::NoError:
    case QKeychain::EntryNotFound:
    case QKeychain::CouldNotDeleteEntry:
    case QKeychain::OtherError:
        break;
    }
    return SecureStorageError::Kind::Other;
}

/*
 * Runs one card-making function over a list of room QRs on a thread pool and yields PNG cards or
 * printable faces. Both public coroutines wrap their work in a CardMaker and await runCardBatch,
 * which opens the progress dialog, loads the logo, then maps the indices over the workers. The two
 * sides meet in BatchControl: the dialog's cancel and a worker's exception are recorded there,
 * workers read it before drawing, and the coroutine reads it once the future has finished.
 */
#include "features/rooms/roomqrcardbatch.h"

#include "ui/theme.h"
#include "features/rooms/hotellogo.h"
#include "features/rooms/qrbatchprogressdialog.h"

#include <QFutureWatcher>
#include <QMutex>
#include <QPointer>
#include <QtConcurrent/QtConcurrentMap>

#include <QCoroSignal>

#include <atomic>
#include <exception>
#include <functional>
#include <numeric>

namespace {

// Shared by the UI thread and the workers of one batch.
class BatchControl
{
public:
    void cancel() { m_cancelled = true; }
    bool isCancelled() const { return m_cancelled; }
    // Read before each card: a cancel or a failure draws no further card.
    bool shouldStop() const { return m_cancelled || m_failed; }

    // Keeps the first failure; exceptions from cards already being drawn on other threads are
    // dropped. The flag is a separate atomic, so workers can poll it without taking the mutex.
    void fail(std::exception_ptr failure)
    {
        QMutexLocker lock(&m_mutex);
        if (!m_failure)
            m_failure = failure;
        m_failed = true;
    }
    std::exception_ptr failure() const
    {
        QMutexLocker lock(&m_mutex);
        return m_failure;
    }

private:
    std::atomic_bool m_cancelled{false};
    std::atomic_bool m_failed{false};
    mutable QMutex m_mutex;
    std::exception_ptr m_failure;
};

template <typename Card>
struct BatchResult
{
    QList<Card> cards;
    QImage logo;
};

// Makes card number index; runs on a worker thread.
template <typename Card>
using CardMaker = std::function<Card(int index, const QImage &logo)>;

// Must be started on the UI thread, since it opens a dialog and registers fonts. The pointers in
// services must stay valid until the task ends.
template <typename Card>
QCoro::Task<std::optional<BatchResult<Card>>> runCardBatch(RoomQrCardServices services, int total, QString verb,
                                                         std::optional<QString> logoAddress, CardMaker<Card> make)
{
    // Workers lay text out with the console's fonts, which only the UI thread may register.
    loadAppFonts();
    const QPointer<QrBatchProgressDialog> dialog = QrBatchProgressDialog::open(services.page, verb, total);
    const auto control = std::make_shared<BatchControl>();
    // Connected before the logo load, so after a cancel during that load the workers skip their
    // cards.
    QObject::connect(dialog, &QrBatchProgressDialog::cancelled, dialog, [control] { control->cancel(); });

    auto logoLoad = loadHotelLogo(std::move(logoAddress), *services.timers);
    QImage logo = co_await std::move(logoLoad);
    // Every card draws the one logo: converted once to the format painting uses.
    if (!logo.isNull())
        logo = logo.convertToFormat(QImage::Format_ARGB32_Premultiplied);

    QList<int> indices(total);
    std::iota(indices.begin(), indices.end(), 0);
    // Exceptions are caught on the worker and kept in control, so each index still delivers a
    // result and the future runs to its end; a skipped or failed card is an empty optional.
    const std::function<std::optional<Card>(int)> work = [control, make, logo](int index) -> std::optional<Card> {
        if (control->shouldStop())
            return std::nullopt;
        try {
            return make(index, logo);
        } catch (...) {
            control->fail(std::current_exception());
            return std::nullopt;
        }
    };
    QFutureWatcher<std::optional<Card>> watcher;
    int done = 0;
    // end is exclusive: results 3 and 4 arrive as begin 3, end 5 and add 2. The dialog may be gone
    // by then, hence the QPointer test.
    QObject::connect(&watcher, &QFutureWatcherBase::resultsReadyAt, &watcher, [&done, dialog](int begin, int end) {
        done += end - begin;
        if (dialog)
            dialog->setDone(done);
    });
    // The watcher reports through queued events, so finished cannot pass before the await.
    watcher.setFuture(QtConcurrent::mapped(services.pool ? services.pool : QThreadPool::globalInstance(), indices, work));
    co_await qCoro(&watcher, &QFutureWatcherBase::finished);

    // Cancel is tested before failure, so a batch that was both cancelled and failed ends without
    // throwing.
    if (control->isCancelled())
        co_return std::nullopt;
    if (dialog)
        dialog->closeDialog();
    if (const std::exception_ptr failure = control->failure())
        std::rethrow_exception(failure);
    BatchResult<Card> result{{}, logo};
    result.cards.reserve(total);
    // An empty optional comes from a cancel or a failure, and both have returned or thrown by now,
    // so each one holds a card. Results come in index order, whichever worker finished first.
    for (const std::optional<Card> &card : watcher.future().results())
        result.cards.append(*card);
    co_return result;
}

} // namespace

QCoro::Task<std::optional<QList<RoomQrCard>>> renderRoomQrCards(RoomQrCardServices services,
                                                                QList<LinkedRoomQr> roomQrs, HotelSettings hotel,
                                                                QString verb)
{
    // The list and title are captured by value and read through a const call operator, so workers
    // share them without detaching.
    const CardMaker<RoomQrCard> make = [roomQrs, title = hotel.name](int index, const QImage &logo) {
        const LinkedRoomQr &roomQr = roomQrs[index];
        return RoomQrCard{roomQr.roomQr, renderRoomQrCardPng(roomQr.link, title, roomQr.roomQr.label, logo)};
    };
    auto batch = runCardBatch(services, int(roomQrs.size()), verb, hotel.logo, make);
    std::optional<BatchResult<RoomQrCard>> result = co_await std::move(batch);
    if (!result)
        co_return std::nullopt;
    co_return std::move(result->cards);
}

QCoro::Task<std::optional<PrintableRoomQrCards>> prepareRoomQrCardsForPrint(RoomQrCardServices services,
                                                                             QList<LinkedRoomQr> roomQrs,
                                                                             HotelSettings hotel, QString verb)
{
    // Faces are made without the logo; the one converted image is returned beside them for the
    // painter.
    const CardMaker<RoomQrCardFace> make = [roomQrs, title = hotel.name](int index, const QImage &) {
        const LinkedRoomQr &roomQr = roomQrs[index];
        return RoomQrCardFace::make(roomQr.link, title, roomQr.roomQr.label);
    };
    auto batch = runCardBatch(services, int(roomQrs.size()), verb, hotel.logo, make);
    std::optional<BatchResult<RoomQrCardFace>> result = co_await std::move(batch);
    if (!result)
        co_return std::nullopt;
    co_return PrintableRoomQrCards{std::move(result->cards), result->logo};
}

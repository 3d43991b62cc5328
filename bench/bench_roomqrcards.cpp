#include "features/rooms/roomqrcardbatch.h"
#include "features/rooms/roomqrprint.h"
#include "features/rooms/roomqrzip.h"
#include "roomqrcardrig.h"
#include "support/faketime.h"
#include "support/scriptedhttpserver.h"
#include "support/taskprobe.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QTest>
#include <QThreadPool>

// 500 room QR cards, as a large hotel prints them: the ZIP on one thread and on every
// thread (rendering and PNG encoding in parallel, then the archive), and the PDF of the
// vector cards six to a page. Prints the times, the speed-up and the sizes.
namespace {

constexpr int cardCount = 500;
// The longest wait with the progress shown that staff take for the cards of a large hotel.
constexpr int exportBudgetMs = 10000;

QByteArray logoPng()
{
    QImage image(256, 256, QImage::Format_ARGB32);
    image.fill(QColor(0x5B, 0x54, 0xBB));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class BenchRoomQrCards : public QObject
{
    Q_OBJECT

private:
    ScriptedHttpServer m_server;
    FakeTimerService m_timers;
    QWidget m_page;
    HotelSettings m_hotel;
    QList<LinkedRoomQr> m_rooms = linkedRoomQrs(cardCount);

    RoomQrCardServices services(QThreadPool *pool) { return {&m_page, nullptr, nullptr, &m_timers, pool}; }

    // Milliseconds to render every card and pack the ZIP on threadCount threads.
    qint64 zipMs(int threadCount, qint64 *zipBytes)
    {
        QThreadPool pool;
        pool.setMaxThreadCount(threadCount);
        QElapsedTimer clock;
        clock.start();
        TaskProbe<std::optional<QList<RoomQrCard>>> batch(
            renderRoomQrCards(services(&pool), m_rooms, m_hotel, QStringLiteral("Downloading")));
        while (!batch.isDone())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        const QByteArray zip = zipRoomQrCards(*batch.value());
        *zipBytes = zip.size();
        return clock.elapsed();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_server.listen());
        m_server.route("GET", QStringLiteral("/logo.png"), ScriptedReply::text(200, logoPng(), "image/png"));
        m_hotel.name = QStringLiteral("Grand Palace");
        m_hotel.logo = m_server.origin() + QStringLiteral("/logo.png");
        m_page.resize(1024, 768);
        m_page.show();
    }

    void zipOnOneAndOnEveryThread()
    {
        const int cores = QThread::idealThreadCount();
        qint64 bytes = 0;
        const qint64 single = zipMs(1, &bytes);
        const qint64 parallel = zipMs(cores, &bytes);
        const double speedUp = double(single) / double(std::max<qint64>(parallel, 1));
        qInfo("ZIP of %d cards: 1 thread %lld ms, %d threads %lld ms (budget %d ms), speed-up %.2f (%.2f x cores), "
              "%.1f MB",
              cardCount, single, cores, parallel, exportBudgetMs, speedUp, speedUp / cores, bytes / 1048576.0);
    }

    void pdfSixToAPage()
    {
        QElapsedTimer clock;
        clock.start();
        TaskProbe<std::optional<PrintableRoomQrCards>> batch(
            prepareRoomQrCardsForPrint(services(nullptr), m_rooms, m_hotel, QStringLiteral("Printing")));
        while (!batch.isDone())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        const qint64 prepared = clock.elapsed();
        const PrintableRoomQrCards cards = *batch.value();
        const QByteArray pdf = pdfOf([&cards](QPagedPaintDevice &device) {
            paintRoomQrCardPages(device, cards.faces, cards.logo, QrCardGrid::forCardsPerPage(6));
        });
        qInfo("PDF of %d cards, 6 per page: prepared in %lld ms, written in %lld ms (budget %d ms in all), %.2f MB "
              "(%.1f kB per card)",
              cardCount, prepared, clock.elapsed() - prepared, exportBudgetMs, pdf.size() / 1048576.0,
              pdf.size() / 1024.0 / cardCount);
    }
};

QTEST_MAIN(BenchRoomQrCards)
#include "bench_roomqrcards.moc"

/*
 * Runs the actions that download one room QR card, download a whole set as a ZIP, and print them,
 * then judges them by their output: PNGs are decoded, archives reopened and printed pages
 * rasterised. A test hands services() to an action, wraps the returned task in a VoidTaskProbe or
 * a button, and lets the event loop run until it ends. Dialogs are looked up as children of the
 * shared m_window, so cleanup() waits for overlays to disappear before the next test searches.
 * init() renews the save dialog, print recorder, toast host and hotel, because one object serves
 * all the test functions.
 */
#include "features/rooms/printqrcardsdialog.h"
#include "features/rooms/qrbatchprogressdialog.h"
#include "features/rooms/roomqrcardactions.h"
#include "features/rooms/roomqrprint.h"
#include "features/rooms/roomqrzip.h"
#include "roomqrcardrig.h"
#include "support/faketime.h"
#include "support/qrdecode.h"
#include "support/scriptedhttpserver.h"
#include "support/taskprobe.h"
#include "ui/appbutton.h"
#include "ui/appdropdown.h"
#include "ui/modaloverlay.h"
#include "ui/toast.h"

#include <QBuffer>
#include <QPageSize>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <quazip.h>
#include <quazipfile.h>

namespace {

using namespace std::chrono_literals;

const QColor logoColour{0x22, 0x88, 0x44};

QByteArray logoPng()
{
    // PNG is lossless, so logoColour comes back exactly and can be compared without a tolerance.
    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(logoColour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An unreadable file and an empty one both give an empty array. Callers notice at the next step,
// when the archive does not open or the image has no size.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The pages of a PDF as images at dpi, rasterised by poppler's pdftoppm.
QList<QImage> rasterise(const QByteArray &pdf, int dpi)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    // qFatal ends the whole test program, so a machine without the tool cannot pass by skipping
    // the page checks.
    if (pdftoppm.isEmpty())
        qFatal("pdftoppm (poppler-utils) is needed to read printed pages back");
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("cards.pdf")));
    file.open(QIODevice::WriteOnly);
    file.write(pdf);
    // Closing flushes the data; the other process reads the file by name and would otherwise find
    // it incomplete.
    file.close();
    QProcess process;
    process.start(pdftoppm, {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), file.fileName(),
                             dir.filePath(QStringLiteral("page"))});
    process.waitForFinished(120'000);
    QList<QImage> pages;
    // pdftoppm pads page numbers to equal width, so sorting by name is page order. A run that
    // fails or times out leaves too few images, which the caller sees as a wrong page count.
    for (const QString &name : QDir(dir.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name))
        pages.append(QImage(dir.filePath(name)).convertToFormat(QImage::Format_RGB32));
    return pages;
}

QRect toPixels(const QRectF &points, int dpi)
{
    // PDF points are 1/72 inch: at 150 dpi, 72 points become 150 pixels. toAlignedRect() rounds
    // outwards, so the pixel box covers the whole box in points.
    const qreal scale = dpi / 72.0;
    return QRectF(points.topLeft() * scale, points.size() * scale).toAlignedRect();
}

bool isBlank(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Grey values from 250 up still count as paper, which tolerates faint rasteriser
            // noise.
            if (qGray(image.pixel(x, y)) < 250)
                return false;
        }
    }
    return true;
}

// Columns along a horizontal edge that carry ink, and columns that do not.
std::pair<int, int> inkAlong(const QImage &page, int y, int left, int right)
{
    int inked = 0;
    int clear = 0;
    for (int x = left; x < right; ++x) {
        // The darkest of rows y-1, y and y+1 decides, since rounding to pixels can shift a thin
        // line by a row. The caller must keep y at least one row inside the page.
        int darkest = 255;
        for (int dy = -1; dy <= 1; ++dy)
            darkest = std::min(darkest, qGray(page.pixel(x, y + dy)));
        (darkest < 235 ? inked : clear) += 1;
    }
    return {inked, clear};
}

// A PDF writer that cannot add a page, as a printer that has run out of room for the job.
class PageRefusingWriter final : public QPdfWriter
{
public:
    using QPdfWriter::QPdfWriter;
    // A document has its first page without calling newPage(), so a job fails here only when it
    // asks for a second.
    bool newPage() override { return false; }
};

// A printer chosen in the dialog that then fails: the document is painted on it at once.
class FailingPrinter final : public PrintService
{
public:
    // With opens true, painting starts and the second page is refused. With false, the output path
    // lies in a folder that does not exist, so painting cannot even begin.
    explicit FailingPrinter(bool opens) : m_opens(opens) {}

    QCoro::Task<bool> print(QString, PagePainter paint) override
    {
        if (m_opens) {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            PageRefusingWriter writer(&buffer);
            paint(writer);
        } else {
            QPdfWriter writer(QStringLiteral("/no-such-folder/printer.pdf"));
            paint(writer);
        }
        // True in both cases, so the error the test expects has to come out of the painting and
        // not from this result.
        co_return true;
    }

private:
    bool m_opens;
};

} // namespace

class TestRoomQrCardActions : public QObject
{
    Q_OBJECT

private:
    FakeTimerService m_timers;
    QWidget m_window;
    ToastHost *m_toasts = nullptr;
    QTemporaryDir m_dir;
    // A pointer, so that a test can swap in a dialog aimed at a folder that does not exist. The
    // swap must come before services(), which copies the raw pointer.
    std::unique_ptr<FolderSaveDialog> m_save;
    RecordingPrintService m_print;
    QThreadPool m_pool;
    ScriptedHttpServer m_server;
    HotelSettings m_hotel;

    RoomQrCardServices services() { return {&m_window, m_save.get(), &m_print, &m_timers, &m_pool}; }
    template <typename T>
    T *shown() const
    {
        return m_window.findChild<T *>();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Must come first: init() builds the logo address from the server's origin.
        QVERIFY(m_server.listen());
        m_server.route("GET", QStringLiteral("/logo.png"), ScriptedReply::text(200, logoPng(), "image/png"));
        m_pool.setMaxThreadCount(3);
        m_window.resize(900, 700);
        m_window.show();
    }

    void init()
    {
        QVERIFY(m_dir.isValid());
        m_save = std::make_unique<FolderSaveDialog>(m_dir.path());
        m_print = {};
        m_toasts = new ToastHost(&m_window, m_timers);
        ToastHost::setAppHost(m_toasts);
        // A full reset, because singleCardIsSavedAsPng() removes the logo from this shared object.
        m_hotel = {};
        // The accented letters test the file names: "ô" and "è" each become a hyphen, giving
        // "h-tel-lumi-re".
        m_hotel.name = QStringLiteral("Hôtel Lumière");
        m_hotel.logo = m_server.origin() + QStringLiteral("/logo.png");
    }

    void cleanup()
    {
        delete m_toasts;
        // Overlays close through the event loop, hence the retry. One left over would be returned
        // by shown() in the next test.
        QTRY_VERIFY(!shown<ModalOverlay>());
        for (const QString &name : QDir(m_dir.path()).entryList(QDir::Files))
            QFile::remove(m_dir.filePath(name));
    }

    void zipHoldsEveryCardReadingBackToItsLink()
    {
        QList<LinkedRoomQr> rooms = linkedRoomQrs(7);
        rooms[2].roomQr.label = QStringLiteral("room-101"); // clashes with "Room 101"
        // The server counts over the whole run, so the test compares the difference: one logo
        // request must serve all seven cards.
        const int logoLoadsBefore = m_server.count("GET", QStringLiteral("/logo.png"));
        VoidTaskProbe probe(downloadAllRoomQrCards(services(), rooms, m_hotel));
        QTRY_VERIFY_WITH_TIMEOUT(probe.isDone(), 60000);
        QVERIFY(!probe.failed());
        QCOMPARE(m_server.count("GET", QStringLiteral("/logo.png")) - logoLoadsBefore, 1);
        QCOMPARE(m_save->suggestedNames, QStringList{"h-tel-lumi-re-room-qr-codes.zip"});
        QCOMPARE(m_toasts->current()->title, QStringLiteral("Saved h-tel-lumi-re-room-qr-codes.zip"));

        QByteArray archive = readFile(m_dir.filePath(QStringLiteral("h-tel-lumi-re-room-qr-codes.zip")));
        QBuffer buffer(&archive);
        QuaZip zip(&buffer);
        QVERIFY(zip.open(QuaZip::mdUnzip));
        QList<RoomQr> roomQrs;
        for (const LinkedRoomQr &room : rooms)
            roomQrs.append(room.roomQr);
        const QStringList names = roomQrZipEntryNames(roomQrs);
        QCOMPARE(zip.getFileNameList(), names);
        // "Room 101" and "room-101" shorten to the same name. The later entry gets "-2", as
        // otherwise one would overwrite the other when unpacked.
        QCOMPARE(names[2], QStringLiteral("room-101-qr-2.png"));
        for (int i = 0; i < rooms.size(); ++i) {
            QVERIFY(zip.setCurrentFile(names[i]));
            QuaZipFile entry(&zip);
            QVERIFY(entry.open(QIODevice::ReadOnly));
            const QByteArray png = entry.readAll();
            QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
            const QImage card = QImage::fromData(png, "PNG");
            QCOMPARE(card.size(), QSize(1024, 1200));
            QCOMPARE(decodeQr(card), QStringList{rooms[i].link});
            // 152 + 360 = 512 is the middle of the 1024 pixel wide card, and 160 + 360 = 520 the
            // matching row. The logo lies there over the code, which still has to decode.
            QCOMPARE(card.pixelColor(152 + 360, 160 + 360), logoColour);
        }
    }

    void cancelSavesNothing_data()
    {
        // The number of finished cards at which cancel is pressed. 0 presses before the event loop
        // has run, 9 while the last of the ten is outstanding.
        QTest::addColumn<int>("cancelAt");
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("before the first card") << 0 << false;
        QTest::newRow("while the third card is drawn") << 2 << false;
        QTest::newRow("while the last card is drawn") << 9 << false;
        QTest::newRow("escape while the third card is drawn") << 2 << true;
    }

    void cancelSavesNothing()
    {
        QFETCH(int, cancelAt);
        QFETCH(bool, byEscape);
        QThreadPool onePool;
        // With one thread the cards are finished one after another, so a press at 2 lands before
        // the batch can run to its end. The pool is declared before the probe and so outlives it.
        onePool.setMaxThreadCount(1);
        RoomQrCardServices oneThread = services();
        oneThread.pool = &onePool;
        VoidTaskProbe probe(downloadAllRoomQrCards(oneThread, linkedRoomQrs(10), m_hotel));
        // No waiting is needed: the task runs up to its first suspension inside the call, and the
        // dialog is open by then.
        QrBatchProgressDialog *dialog = shown<QrBatchProgressDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("Downloading 10 QR codes"));
        QCOMPARE(dialog->progressText(), QStringLiteral("Preparing 0 of 10…"));

        // -1 means not pressed yet. It blocks a second press on later progress signals, and lets
        // the check below fail when the press did not happen.
        int pressedAt = -1;
        const auto press = [&] {
            if (pressedAt >= 0)
                return;
            pressedAt = dialog->done();
            if (byEscape)
                QTest::keyClick(shown<ModalOverlay>(), Qt::Key_Escape);
            else
                dialog->cancelButton()->click();
        };
        if (cancelAt == 0)
            press();
        else
            connect(dialog, &QrBatchProgressDialog::progressChanged, dialog, [&](int done) {
                if (done >= cancelAt)
                    press();
            });
        QTRY_VERIFY_WITH_TIMEOUT(probe.isDone(), 60000);
        QVERIFY(!probe.failed());
        QVERIFY(pressedAt >= cancelAt);
        // An empty list shows that the user was not even asked for a file name. Cancelling also
        // leaves no toast, since it is not an error.
        QVERIFY(m_save->suggestedNames.isEmpty());
        QVERIFY(QDir(m_dir.path()).isEmpty(QDir::Files));
        QVERIFY(!m_toasts->current());
        QTRY_VERIFY(!shown<QrBatchProgressDialog>());
    }

    void progressCountsFinishedCards()
    {
        VoidTaskProbe probe(downloadAllRoomQrCards(services(), linkedRoomQrs(4), m_hotel));
        QrBatchProgressDialog *dialog = shown<QrBatchProgressDialog>();
        QVERIFY(dialog);
        QList<int> seen;
        connect(dialog, &QrBatchProgressDialog::progressChanged, dialog, [&](int done) { seen.append(done); });
        QTRY_VERIFY_WITH_TIMEOUT(probe.isDone(), 60000);
        QVERIFY(!seen.isEmpty());
        QCOMPARE(seen.last(), 4);
        // Several threads finish cards in their own order, yet the count may not go backwards.
        // Equal neighbours are accepted.
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));
        QTRY_VERIFY(!shown<QrBatchProgressDialog>());
    }

    void renderingFailureIsTheButtonsFailure()
    {
        QList<LinkedRoomQr> rooms = linkedRoomQrs(5);
        // The largest QR code holds 2953 bytes, so 3000 extra letters cannot be encoded. Index 3
        // is Room 104, the label the message has to name.
        rooms[3].link = QStringLiteral("https://guest.example.com/") + QString(3000, QLatin1Char('x'));
        AppButton button(QStringLiteral("Download all"));
        button.setTaskAction([&] { return downloadAllRoomQrCards(services(), rooms, m_hotel); });
        QSignalSpy failed(&button, &AppButton::failed);
        button.click();
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 60000);
        QVERIFY2(failed.first().first().toString().contains(QStringLiteral("Room 104")),
                 qPrintable(failed.first().first().toString()));
        QVERIFY(m_save->suggestedNames.isEmpty());
        // The button's own message is the only one: no ZIP failure toast.
        QCOMPARE(m_toasts->current()->title, failed.first().first().toString());
        QCOMPARE(m_toasts->waitingCount(), 0);
        QTRY_VERIFY(!shown<QrBatchProgressDialog>());
    }

    void failedSaveShowsTheZipToastWithItsReason()
    {
        m_save = std::make_unique<FolderSaveDialog>(m_dir.filePath(QStringLiteral("no/such/folder")));
        VoidTaskProbe probe(downloadAllRoomQrCards(services(), linkedRoomQrs(2), m_hotel));
        QTRY_VERIFY_WITH_TIMEOUT(probe.isDone(), 60000);
        // A failed save ends the task normally and is told by a toast, whereas a card that cannot
        // be drawn makes the task itself fail.
        QVERIFY(!probe.failed());
        QCOMPARE(m_toasts->current()->title, QStringLiteral("Could not download the QR codes"));
        QVERIFY(!m_toasts->current()->detail.isEmpty());
        QVERIFY(m_toasts->current()->isError);
    }

    void singleCardIsSavedAsPng_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("room") << QStringLiteral("Room 101") << QStringLiteral("room-101-code.png");
        // Nothing in this label can be used in a file name, so a fixed name takes its place.
        QTest::newRow("symbols only") << QStringLiteral("★ ★") << QStringLiteral("qr-code.png");
    }

    void singleCardIsSavedAsPng()
    {
        QFETCH(QString, label);
        QFETCH(QString, fileName);
        LinkedRoomQr room = linkedRoomQrs(1).first();
        room.roomQr.label = label;
        m_hotel.logo.reset();
        VoidTaskProbe probe(downloadRoomQrCard(services(), room, m_hotel));
        QCOMPARE(m_toasts->current()->title, QStringLiteral("QR Code downloading..."));
        QTRY_VERIFY(probe.isDone());
        QVERIFY(!probe.failed());
        QVERIFY(!shown<QrBatchProgressDialog>());
        QCOMPARE(m_save->suggestedNames, QStringList{fileName});
        const QImage card = QImage::fromData(readFile(m_dir.filePath(fileName)), "PNG");
        QCOMPARE(card.size(), QSize(1024, 1200));
        QCOMPARE(decodeQr(card), QStringList{room.link});
        // The "downloading" toast is still on show and the "Saved" one waits behind it. Advancing
        // the fake clock by 5 seconds lets the first expire.
        m_timers.advance(5000ms);
        QCOMPARE(m_toasts->current()->title, QStringLiteral("Saved ") + fileName);
    }

    void singleCardFailureShowsItsToast_data()
    {
        QTest::addColumn<bool>("tooLong");
        QTest::newRow("link too long") << true;
        QTest::newRow("file not written") << false;
    }

    void singleCardFailureShowsItsToast()
    {
        QFETCH(bool, tooLong);
        LinkedRoomQr room = linkedRoomQrs(1).first();
        // Two places to fail: the long link stops the drawing, the absent folder stops the
        // writing. Both must end in the same toast.
        if (tooLong)
            room.link += QString(3000, QLatin1Char('x'));
        else
            m_save = std::make_unique<FolderSaveDialog>(m_dir.filePath(QStringLiteral("missing")));
        VoidTaskProbe probe(downloadRoomQrCard(services(), room, m_hotel));
        QTRY_VERIFY(probe.isDone());
        QVERIFY(!probe.failed());
        QCOMPARE(m_toasts->waitingCount(), 1);
        m_timers.advance(5000ms);
        const ToastMessage failure{QStringLiteral("Failed to download QR Code"), {}, true};
        QCOMPARE(*m_toasts->current(), failure);
        QVERIFY(QDir(m_dir.path()).isEmpty(QDir::Files));
    }

    void printDialogOffersOneFourOrSix()
    {
        // The outer optional tells whether the callback has run, the inner one holds what it was
        // given, which can be empty.
        std::optional<std::optional<int>> answer;
        PrintQrCardsDialog *dialog = PrintQrCardsDialog::open(&m_window, [&](std::optional<int> value) { answer = value; });
        QStringList labels;
        for (const AppDropdownItem &item : dialog->dropdown()->items()) {
            labels.append(QString::number(item.value.toInt()) + QLatin1Char('=') + item.label);
            QVERIFY(item.enabled);
        }
        QCOMPARE(labels, (QStringList{"1=1 per page — large, for doors", "4=4 per page — table tents",
                                      "6=6 per page — compact cards"}));
        QCOMPARE(dialog->dropdown()->value().toInt(), 4);
        dialog->continueButton()->click();
        QTRY_VERIFY(answer);
        QCOMPARE(*answer, std::optional<int>(4));
    }

    void printedPagesHoldTheCardsInRowMajorOrder_data()
    {
        QTest::addColumn<int>("perPage");
        QTest::addColumn<int>("roomCount");
        QTest::addColumn<int>("pageCount");
        // Pages are rooms divided by cards per page, rounded up. 5 cards at 4 per page leave three
        // blank cells on page 2; 7 at 6 leave five.
        QTest::newRow("one per page") << 1 << 2 << 2;
        QTest::newRow("four per page") << 4 << 5 << 2;
        QTest::newRow("six per page, seven cards") << 6 << 7 << 2;
    }

    void printedPagesHoldTheCardsInRowMajorOrder()
    {
        QFETCH(int, perPage);
        QFETCH(int, roomCount);
        QFETCH(int, pageCount);
        const QList<LinkedRoomQr> rooms = linkedRoomQrs(roomCount);
        VoidTaskProbe probe(printRoomQrCards(services(), rooms, m_hotel));
        PrintQrCardsDialog *dialog = shown<PrintQrCardsDialog>();
        QVERIFY(dialog);
        QVERIFY(!shown<QrBatchProgressDialog>());
        dialog->dropdown()->setValue(perPage);
        dialog->continueButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(probe.isDone(), 60000);
        QVERIFY(!probe.failed());
        QCOMPARE(m_print.jobNames, QStringList{"h-tel-lumi-re-room-qr-codes"});

        const QByteArray pdf = pdfOf(m_print.paint);
        // Cards are vectors: the one logo is the document's only picture.
        QCOMPARE(pdf.count("/Subtype /Image"), 1);
        const int dpi = 150;
        const QList<QImage> pages = rasterise(pdf, dpi);
        QCOMPARE(pages.size(), pageCount);
        const QrCardGrid grid = QrCardGrid::forCardsPerPage(perPage);
        const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Point);
        for (int page = 0; page < pageCount; ++page) {
            for (int cell = 0; cell < grid.cardsPerPage(); ++cell) {
                // Six per page with seven rooms: page 1, cell 0 gives 6, the last room, and cells
                // 1 to 5 give 7 to 11, which must be blank.
                const int index = page * grid.cardsPerPage() + cell;
                const QRect box = toPixels(qrCardBox(a4, grid, cell), dpi);
                const QImage cellImage = pages[page].copy(box.adjusted(-3, -3, 3, 3));
                const QString where = QStringLiteral("page %1 cell %2").arg(page + 1).arg(cell);
                if (index >= rooms.size()) {
                    QVERIFY2(isBlank(cellImage), qPrintable(where));
                    continue;
                }
                QVERIFY2(decodeQr(cellImage) == QStringList{rooms[index].link}, qPrintable(where));
                const auto [inked, clear] = inkAlong(pages[page], box.top(), box.left() + 4, box.right() - 4);
                // Ink and gaps must each fill more than a quarter of the width. A solid line fails
                // on the gaps, an absent one on the ink.
                QVERIFY2(inked > box.width() / 4 && clear > box.width() / 4, qPrintable(where + QStringLiteral(": dashed border")));
            }
        }
    }

    void aPrinterThatFailsIsReported_data()
    {
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("detail");
        QTest::newRow("the printer cannot be opened") << false << "The printer could not be opened.";
        QTest::newRow("a page cannot be added") << true << "A page could not be added.";
    }
    void aPrinterThatFailsIsReported()
    {
        QFETCH(bool, opens);
        QFETCH(QString, detail);
        FailingPrinter printer(opens);
        VoidTaskProbe probe(printRoomQrCards({&m_window, m_save.get(), &printer, &m_timers, &m_pool}, linkedRoomQrs(2),
                                             m_hotel));
        PrintQrCardsDialog *dialog = shown<PrintQrCardsDialog>();
        QVERIFY(dialog);
        // One card per page makes the two rooms need a second page, which is what
        // PageRefusingWriter refuses.
        dialog->dropdown()->setValue(1);
        dialog->continueButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(probe.isDone(), 60000);
        QVERIFY(m_toasts->current());
        QCOMPARE(m_toasts->current()->title, QStringLiteral("Could not print the QR codes"));
        QCOMPARE(m_toasts->current()->detail, detail);
        QVERIFY(m_toasts->current()->isError);
    }

    void closingThePrintDialogPrintsNothing_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("cancel") << false;
        QTest::newRow("escape") << true;
    }

    void closingThePrintDialogPrintsNothing()
    {
        QFETCH(bool, byEscape);
        VoidTaskProbe probe(printRoomQrCards(services(), linkedRoomQrs(3), m_hotel));
        PrintQrCardsDialog *dialog = shown<PrintQrCardsDialog>();
        QVERIFY(dialog);
        if (byEscape)
            QTest::keyClick(shown<ModalOverlay>(), Qt::Key_Escape);
        else
            dialog->cancelButton()->click();
        QTRY_VERIFY(probe.isDone());
        // Closing the dialog is a normal end of the task, not a failure, and no card is drawn for
        // it.
        QVERIFY(!probe.failed());
        QVERIFY(!shown<QrBatchProgressDialog>());
        QVERIFY(m_print.jobNames.isEmpty());
    }
};

// The test class is declared in this source file, so its moc output has to be included after it.
QTEST_MAIN(TestRoomQrCardActions)
#include "tst_roomqrcardactions.moc"

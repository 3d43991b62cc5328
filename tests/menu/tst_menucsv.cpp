/*
 * Checks the CSV import and export of the menu down to the bytes on the wire. The form tests build
 * a multipart body and take it apart again with readSinglePart, a small reader independent of the
 * code that wrote it, to show that file content and file name survive. The remaining tests run
 * MenuRepository against a scripted server with a session already signed in. They cover the outlet
 * query, the replay of an import after a token refresh, and the different handling of a 503: an
 * export is sent again, an import is not.
 */
#include "core/menu/menucsv.h"
#include "core/repositories/menurepository.h"

#include "support/apitestrig.h"
#include "support/taskprobe.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// The parts of a multipart body of one field, read back the way a server reads them.
struct ReadPart
{
    QByteArray disposition;
    QByteArray content;
    // Stays false on each early return of the reader, so a body that cannot be taken apart counts
    // as malformed.
    bool wellFormed = false;
};

// Expects the layout "--B", CRLF, headers, a blank line, the content, CRLF, "--B--", CRLF for a
// boundary B. Anything else at the start or the end gives a default ReadPart.
ReadPart readSinglePart(const QByteArray &contentType, const QByteArray &body)
{
    const QByteArray marker = "boundary=";
    const qsizetype at = contentType.indexOf(marker);
    if (at < 0)
        return {};
    // Takes the rest of the header as the boundary, so it has to be the last parameter and stand
    // without quotes.
    const QByteArray boundary = contentType.mid(at + marker.size());
    const QByteArray opening = "--" + boundary + "\r\n";
    const QByteArray closing = "\r\n--" + boundary + "--\r\n";
    if (!body.startsWith(opening) || !body.endsWith(closing))
        return {};
    // Cuts both delimiters off by length instead of searching for them, so line breaks and dashes
    // in the content cannot shift the cut.
    const QByteArray inner = body.mid(opening.size(), body.size() - opening.size() - closing.size());
    // The first blank line ends the headers; later ones belong to the content. For an empty file
    // the inner part ends right after it, and the content is empty.
    const qsizetype headersEnd = inner.indexOf("\r\n\r\n");
    if (headersEnd < 0)
        return {};
    ReadPart part;
    part.disposition = inner.left(inner.indexOf("\r\n"));
    part.content = inner.mid(headersEnd + 4);
    // A server cuts the part at the first delimiter it meets.
    part.wellFormed = !part.content.contains("\r\n--" + boundary);
    return part;
}

// A rig whose session holds the access token "old" and the refresh token "r1".
struct SignedInRig : ApiTestRig
{
    // The save has to be complete when the constructor returns, since the tests send requests with
    // this session right away and expect "Bearer old" in them.
    SignedInRig()
    {
        VoidTaskProbe saved(tokens.save(QStringLiteral("old"), QStringLiteral("r1")));
        Q_ASSERT(saved.isDone());
    }
};

// Not UTF-8 (Latin-1 and stray bytes), a NUL, CRLF and a bare LF.
const char awkwardBytes[] = "name,price\r\nCaf\xe9 Latte,120\r\n\xff\xfe\x00raw,1\n";
// The length is given because the text holds a NUL, at which a QByteArray built from the bare
// pointer would stop. The minus one drops the terminator the compiler adds to the literal.
const QByteArray awkwardCsv(awkwardBytes, sizeof(awkwardBytes) - 1);

} // namespace

class TestMenuCsv : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileContentPassesThroughUntouched_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("plain text") << QByteArray("name,price\nTea,40\n");
        QTest::newRow("Latin-1, a NUL, CRLF and a bare LF") << awkwardCsv;
        QTest::newRow("an empty file") << QByteArray();
        // Holds complete delimiter lines with the boundary's usual prefix, so a boundary chosen
        // without looking at the content could cut the file short.
        QTest::newRow("content holding the usual boundary")
            << QByteArray("a\r\n------QuorvaneFormBoundary--\r\n------QuorvaneFormBoundary0\r\nb");
        // The content's last bytes equal the first bytes of the closing delimiter that follows,
        // which must not blur where the file ends.
        QTest::newRow("content ending in CRLF and dashes") << QByteArray("x\r\n--");
        QTest::newRow("content ending in part of the boundary")
            << QByteArray("a,----QuorvaneFormBoundary00000000\r\nb,----QuorvaneFormBoundary0000");
    }
    void fileContentPassesThroughUntouched()
    {
        QFETCH(QByteArray, content);
        const MultipartForm form = multipartFileForm("file", QStringLiteral("menu.csv"), content);
        QVERIFY(form.contentType.startsWith("multipart/form-data; boundary="));
        const ReadPart part = readSinglePart(form.contentType, form.body);
        QVERIFY(part.wellFormed);
        QCOMPARE(part.content, content);
        QCOMPARE(part.disposition, QByteArray("Content-Disposition: form-data; name=\"file\"; filename=\"menu.csv\""));
    }

    // A file just under the import limit (4.85 MB) that holds the boundary's prefix followed by
    // every suffix the form tries first, in hexadecimal and in decimal: the boundary still
    // falls outside it.
    void craftedFileCannotHoldTheBoundary()
    {
        QByteArray content;
        for (int n = 0; content.size() < 4'850'000; ++n) {
            // Each round adds the prefix with both spellings of the number; for n = 10 the
            // suffixes are 0000000a and 10.
            content += "----QuorvaneFormBoundary" + QByteArray::number(n, 16).rightJustified(8, '0')
                + ",----QuorvaneFormBoundary" + QByteArray::number(n) + "\r\n";
        }

        const HttpRequest request = menuImportRequest(content, QStringLiteral("menu.csv"), std::nullopt);
        const QByteArray contentType = request.header("Content-Type");
        // The 9 is the length of "boundary=".
        const QByteArray boundary = contentType.mid(contentType.indexOf("boundary=") + 9);
        QVERIFY(boundary.startsWith("----QuorvaneFormBoundary"));
        QVERIFY(!content.contains(boundary));
        const ReadPart part = readSinglePart(contentType, request.body);
        QVERIFY(part.wellFormed);
        // Compared inside QVERIFY, so a mismatch reports the expression and not megabytes of
        // content.
        QVERIFY(part.content == content);
    }

    void fileNameCannotBreakItsHeader_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("plain") << QStringLiteral("menu.csv") << QByteArray("\"menu.csv\"");
        QTest::newRow("a quote") << QStringLiteral("a\"b.csv") << QByteArray("\"a%22b.csv\"");
        // Left as they are, the CR and LF would end the disposition line and turn the rest of the
        // name into a header of its own. Written as %0D%0A they stay inside the quotes.
        QTest::newRow("CR and LF") << QStringLiteral("a\r\nX-Evil: 1.csv") << QByteArray("\"a%0D%0AX-Evil: 1.csv\"");
        QTest::newRow("non-ASCII as UTF-8") << QStringLiteral("café.csv") << QByteArray("\"caf\xc3\xa9.csv\"");
    }
    void fileNameCannotBreakItsHeader()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, written);
        const MultipartForm form = multipartFileForm("file", fileName, "x");
        const ReadPart part = readSinglePart(form.contentType, form.body);
        QVERIFY(part.wellFormed);
        // The reader cuts the disposition at the first CRLF, so a raw line break in the name would
        // shorten it and fail here.
        QCOMPARE(part.disposition, "Content-Disposition: form-data; name=\"file\"; filename=" + written);
        QCOMPARE(part.content, QByteArray("x"));
    }

    void importSendsTheFileForTheOutlet_data()
    {
        QTest::addColumn<OutletKey>("outlet");
        QTest::addColumn<QString>("query");
        QTest::newRow("main outlet: no query") << OutletKey() << QString();
        // An empty id means the main outlet, just like no id, and must not produce an empty outlet
        // parameter.
        QTest::newRow("empty id: no query") << OutletKey(QString()) << QString();
        QTest::newRow("an outlet") << OutletKey(QStringLiteral("o 2")) << QStringLiteral("outlet=o%202");
    }
    void importSendsTheFileForTheOutlet()
    {
        QFETCH(OutletKey, outlet);
        QFETCH(QString, query);
        SignedInRig rig;
        MenuRepository menu(*rig.client);
        rig.server.route("POST", "/api/menu/import",
                         ScriptedReply::json(200, QJsonObject{{QStringLiteral("message"), QStringLiteral("3 items")}}));

        TaskProbe call(menu.importMenu(awkwardCsv, QStringLiteral("menu.csv"), outlet));
        QTRY_VERIFY(call.isDone());
        QVERIFY(!call.failed());
        QCOMPARE(call.value().value(QLatin1String("message")).toString(), QStringLiteral("3 items"));
        const auto sent = rig.server.requestsTo("POST", "/api/menu/import");
        QCOMPARE(sent.size(), 1);
        // Fully encoded, so that the space in "o 2" is compared as %20 and not in its decoded
        // form.
        QCOMPARE(sent[0].query.toString(QUrl::FullyEncoded), query);
        QCOMPARE(sent[0].header("authorization"), QByteArray("Bearer old"));
        const ReadPart part = readSinglePart(sent[0].header("content-type"), sent[0].body);
        QVERIFY(part.wellFormed);
        QCOMPARE(part.content, awkwardCsv);
    }

    // A JSON array with status 200 is no error: the call succeeds and gives an empty object.
    void importAnswerThatIsNoMapReadsEmpty()
    {
        SignedInRig rig;
        MenuRepository menu(*rig.client);
        rig.server.route("POST", "/api/menu/import", ScriptedReply::json(200, QJsonArray{1, 2}));
        TaskProbe call(menu.importMenu("x", QStringLiteral("m.csv"), std::nullopt));
        QTRY_VERIFY(call.isDone());
        QVERIFY(!call.failed());
        QVERIFY(call.value().isEmpty());
    }

    // The refreshed request must carry the very same body, not an empty or re-encoded one.
    void importReplaysTheWholeBodyAfter401()
    {
        SignedInRig rig;
        MenuRepository menu(*rig.client);
        // The first import is answered with 401, which makes the client fetch new tokens from the
        // refresh route and send the import again; that second request gets the 200.
        rig.server.routeSequence("POST", "/api/menu/import",
                                 {ScriptedReply::json(401, QJsonObject{{QStringLiteral("message"), QStringLiteral("Token expired")}}),
                                  ScriptedReply::json(200, QJsonObject{})});
        rig.server.route("POST", "/api/auth/refresh",
                         ScriptedReply::json(200, QJsonObject{{QStringLiteral("token"), QStringLiteral("new")},
                                                              {QStringLiteral("refreshToken"), QStringLiteral("r2")}}));

        TaskProbe call(menu.importMenu(awkwardCsv, QStringLiteral("menu.csv"), QStringLiteral("o-1")));
        QTRY_VERIFY(call.isDone());
        QVERIFY(!call.failed());
        const auto sent = rig.server.requestsTo("POST", "/api/menu/import");
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[1].header("authorization"), QByteArray("Bearer new"));
        QCOMPARE(sent[1].body, sent[0].body);
        // The header names the boundary, so it has to match the repeated body or the server could
        // not split it.
        QCOMPARE(sent[1].header("content-type"), sent[0].header("content-type"));
        QCOMPARE(sent[1].query.toString(), QStringLiteral("outlet=o-1"));
        QCOMPARE(readSinglePart(sent[1].header("content-type"), sent[1].body).content, awkwardCsv);
    }

    // An import that reached a busy backend may have run: sending it again could run it twice.
    void importIsNotRetriedOnABusyAnswer()
    {
        SignedInRig rig;
        MenuRepository menu(*rig.client);
        // A Retry-After of 0 allows an immediate repeat, so nothing but the client's own rule
        // holds the import back.
        rig.server.route("POST", "/api/menu/import",
                         ScriptedReply::json(503, QJsonObject{{QStringLiteral("message"), QStringLiteral("Busy")}})
                             .withHeader("Retry-After", "0"));

        TaskProbe call(menu.importMenu("x", QStringLiteral("m.csv"), std::nullopt));
        QTRY_VERIFY(call.isDone());
        QVERIFY(call.failed());
        QCOMPARE(call.error().statusCode(), std::optional<int>(503));
        QCOMPARE(call.error().message(), QStringLiteral("Busy"));
        // Moves the rig's timers far ahead and lets the event loop run briefly, so that a
        // scheduled repeat would reach the server before the count is taken.
        rig.timers.advance(30s);
        QTest::qWait(20);
        QCOMPARE(rig.server.count("POST", "/api/menu/import"), 1);
    }

    void exportGivesTheBytesAsSent_data()
    {
        QTest::addColumn<OutletKey>("outlet");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("query");
        QTest::newRow("raw bytes for an outlet") << OutletKey(QStringLiteral("o-2")) << awkwardCsv << QStringLiteral("outlet=o-2");
        // An empty answer is a successful export of no bytes, not a failure.
        QTest::newRow("no body for the main outlet") << OutletKey() << QByteArray() << QString();
    }
    void exportGivesTheBytesAsSent()
    {
        QFETCH(OutletKey, outlet);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, query);
        SignedInRig rig;
        MenuRepository menu(*rig.client);
        rig.server.route("GET", "/api/menu/export", ScriptedReply::text(200, bytes, "text/csv"));

        TaskProbe call(menu.exportMenu(outlet));
        QTRY_VERIFY(call.isDone());
        QVERIFY(!call.failed());
        QCOMPARE(call.value(), bytes);
        const auto sent = rig.server.requestsTo("GET", "/api/menu/export");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].query.toString(), query);
    }

    void exportIsRetriedOnABusyAnswer()
    {
        SignedInRig rig;
        MenuRepository menu(*rig.client);
        rig.server.routeSequence("GET", "/api/menu/export",
                                 {ScriptedReply::json(503, QJsonObject{}).withHeader("Retry-After", "2"),
                                  ScriptedReply::text(200, awkwardCsv, "text/csv")});

        TaskProbe call(menu.exportMenu(std::nullopt));
        // Waits until the retry is scheduled, 2 seconds as Retry-After asks, before the clock is
        // moved. Advancing earlier would pass before that timer exists, and the retry would stay
        // due.
        QTRY_COMPARE(rig.timers.nextDueInMs(), qint64(2'000));
        rig.timers.advance(2s);
        QTRY_VERIFY(call.isDone());
        QVERIFY(!call.failed());
        QCOMPARE(call.value(), awkwardCsv);
        QCOMPARE(rig.server.count("GET", "/api/menu/export"), 2);
    }
};

// Needs no GUI, just an event loop for the requests. The moc output is included below because the
// class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(TestMenuCsv)
#include "tst_menucsv.moc"

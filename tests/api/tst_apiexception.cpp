/*
 * Checks how transport failures and foreign exceptions become the ApiException that callers see.
 * Two data-driven tests feed apiExceptionFromTransportError, one with errors that carry no server
 * answer and one with a status and a JSON body, then compare message, status, code, remaining
 * attempts and cause. The remaining tests call serverErrorMessage, causeMap and toApiException
 * directly. No test shares state with another, so they can run in any order.
 */
#include "core/api/apiexception.h"

#include <QJsonDocument>
#include <QTest>

// QTest stores column values in QVariant, so these types are declared as metatypes at global
// scope, ahead of the addColumn and QFETCH calls that use them.
Q_DECLARE_METATYPE(TransportError::Kind)
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

using Kind = TransportError::Kind;

// Wrapping the text in an array lets a bare scalar be parsed as a document: null becomes [null],
// and first() hands back the null value. Text that does not parse gives an empty array, hence an
// undefined value.
QJsonValue json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray("[") + text + "]").array().first();
}

// The third constructor argument attaches the response. Without it, the same BadResponse kind
// counts as a failure with no answer, as the last row of failureWithoutAnswer_data shows.
TransportError badResponse(int status, const QJsonValue &body)
{
    HttpResponse response;
    response.statusCode = status;
    response.body = body;
    return TransportError(Kind::BadResponse, QStringLiteral("bad response"), response);
}

} // namespace

// Each private slot runs as a test, and a slot ending in _data supplies the rows for the slot of
// the same name without that ending.
class TestApiException : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // With no answer to read, the message depends on the kind alone: the three time-outs share one
    // text, and kinds without a text of their own fall back to the unreachable one.
    void failureWithoutAnswer_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("message");

        const QString slow = QStringLiteral("The server took too long to respond. Please try again.");
        const QString unreachable = QStringLiteral("Could not reach the server.");
        QTest::newRow("connection time-out") << Kind::ConnectionTimeout << slow;
        QTest::newRow("send time-out") << Kind::SendTimeout << slow;
        QTest::newRow("receive time-out") << Kind::ReceiveTimeout << slow;
        QTest::newRow("connection error") << Kind::ConnectionError << "No internet connection.";
        QTest::newRow("cancelled") << Kind::Cancelled << "Request cancelled.";
        QTest::newRow("bad certificate") << Kind::BadCertificate << unreachable;
        QTest::newRow("unknown") << Kind::Unknown << unreachable;
        QTest::newRow("bad response without answer") << Kind::BadResponse << unreachable;
    }
    void failureWithoutAnswer()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, message);

        // The transport's own text must surface only as the cause description, never in the
        // message shown to the user.
        const ApiException exception = apiExceptionFromTransportError(TransportError(kind, QStringLiteral("socket gone")));

        QCOMPARE(exception.message(), message);
        QCOMPARE(exception.statusCode(), std::nullopt);
        QCOMPARE(exception.code(), std::nullopt);
        QCOMPARE(exception.attemptsRemaining(), std::nullopt);
        QVERIFY(!exception.causeBody());
        QCOMPARE(exception.causeDescription(), QStringLiteral("socket gone"));
    }

    // Bodies are kept as JSON text and decoded in the test. Rows without a usable server message
    // expect a text chosen by status.
    void failureWithAnswer_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::addColumn<std::optional<QString>>("code");
        QTest::addColumn<std::optional<int>>("attemptsRemaining");

        // Typed empty values are needed because a streamed value must have exactly the column's
        // type, which a plain std::nullopt does not.
        const std::optional<QString> noCode;
        const std::optional<int> noCount;
        const QString failed = QStringLiteral("Request failed");
        const QString busy = QStringLiteral("The server is busy right now. Please try again in a moment.");
        const QString tooMany = QStringLiteral("Too many attempts. Please wait a moment and try again.");
        const QString serverFault = QStringLiteral("Something went wrong on the server. Please try again.");

        QTest::newRow("404 with message") << 404 << QByteArray(R"({"message":"No such order"})")
                                          << "No such order" << noCode << noCount;
        // A JSON null body is still an answer: the status is kept and the cause body is present,
        // though there is no message to take from it.
        QTest::newRow("404 without body") << 404 << QByteArray("null") << failed << noCode << noCount;
        // Zero must come through as a present status of 0, not as an absent one.
        QTest::newRow("status 0") << 0 << QByteArray("null") << failed << noCode << noCount;
        // JSON numbers are doubles, so 2.0 has to be accepted as the count 2. A count does not
        // replace the message, which still comes from the status.
        QTest::newRow("429 map without message") << 429 << QByteArray(R"({"attemptsRemaining":2.0})")
                                                 << tooMany << noCode << std::optional<int>(2);
        QTest::newRow("attempts as text") << 429 << QByteArray(R"({"attemptsRemaining":"2"})") << tooMany << noCode
                                          << noCount;
        // The fraction is cut off, not rounded: 3.7 gives 3, where rounding would give 4.
        QTest::newRow("attempts fraction dropped") << 401 << QByteArray(R"({"attemptsRemaining":3.7})") << failed
                                                   << noCode << std::optional<int>(3);
        // 502, 503 and 504 get the busy text, while 500 and 599 on either side of them get the
        // general server fault text.
        QTest::newRow("502") << 502 << QByteArray("null") << busy << noCode << noCount;
        QTest::newRow("503") << 503 << QByteArray("null") << busy << noCode << noCount;
        QTest::newRow("504") << 504 << QByteArray("null") << busy << noCode << noCount;
        QTest::newRow("500") << 500 << QByteArray("null") << serverFault << noCode << noCount;
        QTest::newRow("599") << 599 << QByteArray("null") << serverFault << noCode << noCount;
        // Only an object body is searched for a message. Plain text is not shown to the user, and
        // a message inside a list element is not looked up.
        QTest::newRow("text body keeps status text") << 500 << QByteArray(R"("Internal error")") << serverFault << noCode
                                                     << noCount;
        QTest::newRow("list body keeps status text") << 400 << QByteArray(R"([{"message":"x"}])") << failed << noCode
                                                     << noCount;
        QTest::newRow("code as text") << 403 << QByteArray(R"({"code":"LOCKED","error":"Locked out"})") << "Locked out"
                                      << std::optional<QString>("LOCKED") << noCount;
        // A numeric code is turned into text, so callers compare codes as strings whatever the
        // server sent.
        QTest::newRow("code as number") << 400 << QByteArray(R"({"code":42})") << failed
                                        << std::optional<QString>("42") << noCount;
        // The lookup order is metaError.error.error_user_msg, metaError.error.message, error, then
        // message. Whatever is found also beats the status text, here the busy text of 503.
        QTest::newRow("meta error user message wins")
            << 503
            << QByteArray(R"({"metaError":{"error":{"error_user_msg":"Page limit","message":"inner"}},"message":"outer"})")
            << "Page limit" << noCode << noCount;
        QTest::newRow("meta error message") << 400 << QByteArray(R"({"metaError":{"error":{"message":"inner"}},"error":"top"})")
                                            << "inner" << noCode << noCount;
        // A metaError whose inner error is not an object, or is an empty one, is passed over and
        // the lookup goes on with the outer keys.
        QTest::newRow("meta error as text") << 400 << QByteArray(R"({"metaError":{"error":"text"},"error":"top error"})")
                                            << "top error" << noCode << noCount;
        QTest::newRow("meta error without messages") << 400 << QByteArray(R"({"metaError":{"error":{}},"message":"m"})")
                                                     << "m" << noCode << noCount;
        QTest::newRow("error before message") << 400 << QByteArray(R"({"message":"m","error":"e"})") << "e" << noCode
                                              << noCount;
        // Null counts as absent and lets the next key speak, but an empty string counts as present
        // and ends the lookup with an empty message.
        QTest::newRow("null error skipped") << 400 << QByteArray(R"({"error":null,"message":"m"})") << "m" << noCode
                                            << noCount;
        QTest::newRow("empty text is present") << 400 << QByteArray(R"({"error":"","message":"m"})") << "" << noCode
                                               << noCount;
        // A value that is an object is rendered as compact JSON instead of being skipped.
        QTest::newRow("map message rendered") << 400 << QByteArray(R"({"error":{"a":1}})") << R"({"a":1})" << noCode
                                              << noCount;
    }
    void failureWithAnswer()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        QFETCH(std::optional<QString>, code);
        QFETCH(std::optional<int>, attemptsRemaining);

        // The decoded value is kept so the cause body can be compared with exactly what was passed
        // in.
        const QJsonValue decoded = json(body.constData());
        const ApiException exception = apiExceptionFromTransportError(badResponse(status, decoded));

        QCOMPARE(exception.message(), message);
        QCOMPARE(exception.statusCode(), std::optional<int>(status));
        QCOMPARE(exception.code(), code);
        QCOMPARE(exception.attemptsRemaining(), attemptsRemaining);
        // This check has to come before the dereference below, because a failed QVERIFY leaves the
        // function.
        QVERIFY(exception.causeBody());
        QCOMPARE(*exception.causeBody(), decoded);
    }

    // Absence is reported as nullopt, which lets the caller tell it from an empty message and
    // choose a status text instead. A number such as 12 is converted to text.
    void serverMessageAbsent()
    {
        QCOMPARE(serverErrorMessage(QJsonObject{}), std::nullopt);
        QCOMPARE(serverErrorMessage(json(R"({"error":null,"message":null})").toObject()), std::nullopt);
        QCOMPARE(serverErrorMessage(json(R"({"message":12})").toObject()), std::optional<QString>("12"));
    }

    // Keys beyond message, code and attempts stay readable through the cause map. A missing key
    // would make toInt() return 0, so 17 proves that the value came through.
    void causeMapGivesFurtherKeys()
    {
        const ApiException exception = apiExceptionFromTransportError(
            badResponse(429, json(R"({"message":"Wait","retryAfterSeconds":17})")));
        QCOMPARE(exception.causeMap().value(QLatin1String("retryAfterSeconds")).toInt(), 17);
    }

    // All four fields are set, so a conversion that rebuilt the exception and dropped one of them
    // would fail here.
    void toApiExceptionKeepsApiException()
    {
        const ApiException original = ApiException(QStringLiteral("Locked"), 423, QStringLiteral("L"), 1);
        const ApiException converted = toApiException(std::make_exception_ptr(original));
        QCOMPARE(converted.message(), original.message());
        QCOMPARE(converted.statusCode(), original.statusCode());
        QCOMPARE(converted.code(), original.code());
        QCOMPARE(converted.attemptsRemaining(), original.attemptsRemaining());
    }

    // The kind must survive the trip through exception_ptr: the specific connection text is
    // expected, not the general one for other errors.
    void toApiExceptionMapsTransportError()
    {
        const ApiException converted
            = toApiException(std::make_exception_ptr(TransportError(Kind::ConnectionError, QStringLiteral("refused"))));
        QCOMPARE(converted.message(), QStringLiteral("No internet connection."));
    }

    // For a std::exception, what() is kept as the cause while the user gets a general text. The
    // thrown int has no what(), so it exercises the path for values outside that hierarchy.
    void toApiExceptionWrapsOtherErrors()
    {
        const ApiException converted = toApiException(std::make_exception_ptr(std::invalid_argument("bad format")));
        QCOMPARE(converted.message(), QStringLiteral("Something went wrong."));
        QCOMPARE(converted.causeDescription(), QStringLiteral("bad format"));
        QCOMPARE(converted.statusCode(), std::nullopt);

        const ApiException unknown = toApiException(std::make_exception_ptr(42));
        QCOMPARE(unknown.message(), QStringLiteral("Something went wrong."));
    }
};

// The guiless main gives the tests a core application without a GUI. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestApiException)
#include "tst_apiexception.moc"

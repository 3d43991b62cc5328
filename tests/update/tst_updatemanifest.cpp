/*
 * Checks which JSON inputs UpdateManifest accepts and how it normalises their fields. The
 * table-driven tests pair each _data() slot with the slot of the same name, which Qt Test runs
 * once per row and which compares only whether a manifest came back. The other two slots look
 * inside a manifest that was accepted. fromJson() is fed through parsed(), while fromBody() also
 * gets text and null values.
 */
#include "core/update/updatemanifest.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// Malformed JSON gives a null document, whose object() is empty, so a typo in a literal shows up
// as a missing windows entry rather than a parse error.
QJsonValue parsed(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

class TestUpdateManifest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void validity_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("valid");

        QTest::newRow("version and https url") << QByteArray("{\"windows\":{\"version\":\"1.5.0\",\"url\":\"https://x.test/s.exe\"}}") << true;
        QTest::newRow("version given as a number") << QByteArray("{\"windows\":{\"version\":2,\"url\":\"https://x.test/s.exe\"}}") << true;
        QTest::newRow("other platforms are ignored") << QByteArray("{\"mac\":{},\"windows\":{\"version\":\"1.5\",\"url\":\"https://x.test/s\"}}") << true;
        QTest::newRow("http url is refused") << QByteArray("{\"windows\":{\"version\":\"1.5.0\",\"url\":\"http://x.test/s.exe\"}}") << false;
        QTest::newRow("relative url is refused") << QByteArray("{\"windows\":{\"version\":\"1.5.0\",\"url\":\"/s.exe\"}}") << false;
        QTest::newRow("missing url") << QByteArray("{\"windows\":{\"version\":\"1.5.0\"}}") << false;
        QTest::newRow("version that does not parse") << QByteArray("{\"windows\":{\"version\":\"1.5a\",\"url\":\"https://x.test/s\"}}") << false;
        // Both fields are well formed here but sit at the top level, so only the missing windows
        // wrapper can cause the refusal.
        QTest::newRow("no windows entry") << QByteArray("{\"version\":\"1.5.0\",\"url\":\"https://x.test/s\"}") << false;
        QTest::newRow("windows entry not an object") << QByteArray("{\"windows\":\"1.5.0\"}") << false;
    }

    void validity()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, valid);
        QCOMPARE(UpdateManifest::fromJson(parsed(json)).has_value(), valid);
    }

    void readsOptionalFields()
    {
        // Each value differs from its expected form: the version loses its "+3" suffix, the hash
        // is trimmed and lower-cased, the notes are trimmed, and the minimum is the JSON number
        // 1.2, read back as "1.2".
        const auto manifest = UpdateManifest::fromJson(parsed(
            "{\"windows\":{\"version\":\"1.5.0+3\",\"url\":\"https://x.test/s.exe\",\"sha256\":\"  ABCdef01  \","
            "\"notes\":\"  Faster orders page. \",\"minimum\":1.2}}"));
        // QVERIFY returns from the slot on failure, so the dereferences below never reach an empty
        // optional.
        QVERIFY(manifest);
        QCOMPARE(manifest->version.toString(), QStringLiteral("1.5.0"));
        QCOMPARE(manifest->url, QUrl(QStringLiteral("https://x.test/s.exe")));
        QCOMPARE(manifest->sha256, std::optional<QString>(QStringLiteral("abcdef01")));
        QCOMPARE(manifest->notes, std::optional<QString>(QStringLiteral("Faster orders page.")));
        QVERIFY(manifest->minimum);
        QCOMPARE(manifest->minimum->toString(), QStringLiteral("1.2"));
    }

    void emptyOptionalFieldsCountAsAbsent()
    {
        // An unreadable minimum such as "x" is dropped and the manifest survives, whereas an
        // unreadable version rejects it all.
        const auto manifest = UpdateManifest::fromJson(
            parsed("{\"windows\":{\"version\":\"1.5\",\"url\":\"https://x.test/s\",\"sha256\":\" \",\"notes\":\"\",\"minimum\":\"x\"}}"));
        QVERIFY(manifest);
        QVERIFY(!manifest->sha256);
        QVERIFY(!manifest->notes);
        QVERIFY(!manifest->minimum);
    }

    void bodies_data()
    {
        QTest::addColumn<QJsonValue>("body");
        QTest::addColumn<bool>("valid");

        const QString text = QString::fromLatin1("{\"windows\":{\"version\":\"1.5\",\"url\":\"https://x.test/s\"}}");
        QTest::newRow("decoded object") << parsed(text.toUtf8()) << true;
        QTest::newRow("text") << QJsonValue(text) << true;
        QTest::newRow("text after a byte-order mark") << QJsonValue(QChar(0xFEFF) + text) << true;
        QTest::newRow("text that is no JSON") << QJsonValue(QStringLiteral("<html>moved</html>")) << false;
        // A default QJsonValue is null, neither object nor string.
        QTest::newRow("empty body") << QJsonValue() << false;
    }

    void bodies()
    {
        QFETCH(QJsonValue, body);
        QFETCH(bool, valid);
        QCOMPARE(UpdateManifest::fromBody(body).has_value(), valid);
    }
};

QTEST_GUILESS_MAIN(TestUpdateManifest)
#include "tst_updatemanifest.moc"

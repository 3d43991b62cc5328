/*
 * Checks the round trip of a text through drag data: privateDragData packs it under a MIME type,
 * and privateDragText gives it back, or nullopt when the data is missing, has another type or was
 * not packed by its counterpart.
 */
#include "core/privatedrag.h"

#include <QMimeData>
#include <QTest>

#include <memory>

namespace {

constexpr char itemType[] = "application/x-quorvane-test-item";

} // namespace

// Only this run's own drags are taken; another program's data of the same type is not.
class TestPrivateDrag : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The accented letter shows that the text survives its way through the MIME bytes.
    void ownDragCarriesItsText()
    {
        const std::unique_ptr<QMimeData> data(privateDragData(itemType, QStringLiteral("Café 42")));
        QCOMPARE(privateDragText(data.get(), itemType), std::optional<QString>(QStringLiteral("Café 42")));
    }

    // The rows fill a QMimeData by hand through setData, so a matching type alone is not enough to
    // be accepted.
    void foreignOrMismatchedDataIsRefused_data()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("another program's drag of the same type") << QByteArray(itemType) << QByteArray("i1");
        QTest::newRow("a guessed token") << QByteArray(itemType) << QByteArray("00000000-0000-0000-0000-000000000000\ni1");
        QTest::newRow("another type") << QByteArray("text/plain") << QByteArray("i1");
    }
    void foreignOrMismatchedDataIsRefused()
    {
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, payload);
        QMimeData data;
        data.setData(QString::fromLatin1(type), payload);
        QCOMPARE(privateDragText(&data, itemType), std::nullopt);
    }

    // This data is genuine but asked for under a type it was not packed with. A null pointer, too,
    // gives nullopt.
    void ownDragOfAnotherTypeIsRefused()
    {
        const std::unique_ptr<QMimeData> data(privateDragData("application/x-quorvane-other", QStringLiteral("i1")));
        QCOMPARE(privateDragText(data.get(), itemType), std::nullopt);
        QCOMPARE(privateDragText(nullptr, itemType), std::nullopt);
    }
};

QTEST_MAIN(TestPrivateDrag)
#include "tst_privatedrag.moc"

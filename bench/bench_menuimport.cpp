#include "budget.h"
#include "core/menu/menucsv.h"

#include <QTest>

// The menu import's request for a file just under the import limit (4.85 MB) that holds the
// boundary's prefix followed by the suffixes the form tries first: built on the UI loop, it
// should stay within a frame.
namespace {

QByteArray craftedCsv()
{
    QByteArray content;
    for (int n = 0; content.size() < 4'850'000; ++n) {
        content += "----QuorvaneFormBoundary" + QByteArray::number(n, 16).rightJustified(8, '0')
            + ",----QuorvaneFormBoundary" + QByteArray::number(n) + "\r\n";
    }
    return content;
}

} // namespace

class BenchMenuImport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void importRequestOfACraftedFile()
    {
        const QByteArray content = craftedCsv();
        HttpRequest request;
        QBENCHMARK {
            request = menuImportRequest(content, QStringLiteral("menu.csv"), std::nullopt);
        }
        QVERIFY(request.body.size() > content.size());
        printBudget(16); // on the UI loop: a frame
    }
};

QTEST_GUILESS_MAIN(BenchMenuImport)
#include "bench_menuimport.moc"

/*
 * Asks ClampedLabel how it would break a text at a given width and checks the lines, the ellipsis
 * and the resulting heights. Widths come from the label's own font metrics or size hint where the
 * exact break matters, so the tests do not depend on one font's pixel sizes.
 */
#include "ui/clampedlabel.h"
#include "ui/theme.h"

#include <QTest>

// Labels of rows, cards and tiles: text wrapped to a few lines or kept to one, cut with an ellipsis.
class TestClampedLabel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { applyAppTheme(*qApp); }

    void aClampedLabelWrapsAndCutsTheLastLine()
    {
        ClampedLabel label(QStringLiteral("Airport transfer with a meet and greet at arrivals and bottled water"), 2);
        label.setFont(appFont(14));
        // Exactly as wide as the first three words, so the next word has to start the second line.
        const int narrow = QFontMetrics(label.font()).horizontalAdvance(QStringLiteral("Airport transfer with"));
        const QStringList lines = label.linesFor(narrow);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.first(), QStringLiteral("Airport transfer with"));
        QVERIFY2(lines.last().endsWith(QChar(0x2026)), qPrintable(lines.last()));
        // Half the width needs more lines still, but both are held at two, so the height stays the
        // same.
        QCOMPARE(label.heightForWidth(narrow), label.heightForWidth(narrow / 2));

        const QStringList wide = label.linesFor(4000);
        QCOMPARE(wide, QStringList{label.text()});
        QVERIFY(label.heightForWidth(4000) < label.heightForWidth(narrow));
    }

    void oneLineKeepsItsHeightAndCutsWithAnEllipsis()
    {
        ClampedLabel label(QStringLiteral("Paneer butter masala with garlic naan"));
        const QStringList cut = label.linesFor(80);
        QCOMPARE(cut.size(), 1);
        QVERIFY2(cut.first().endsWith(QChar(0x2026)), qPrintable(cut.first()));
        QCOMPARE(label.linesFor(label.sizeHint().width()), QStringList{label.text()});
        QCOMPARE(label.heightForWidth(80), label.sizeHint().height());
        QCOMPARE(label.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    }

    void aLabelAtItsSizeHintIsOneLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("one word") << "Maintenance";
        QTest::newRow("short") << "Spa";
        QTest::newRow("two words") << "Room Service";
    }
    void aLabelAtItsSizeHintIsOneLine()
    {
        QFETCH(QString, text);
        ClampedLabel label(text, 2);
        // The size hint depends on the font, so the font is set before the hint is read. At that
        // width even "Room Service" must not wrap, although two lines are allowed.
        label.setFont(appFont(16, 600));
        QCOMPARE(label.linesFor(label.sizeHint().width()), QStringList{text});
    }

    void aLongWordBreaksInsideTheLine()
    {
        ClampedLabel label(QString(60, u'x'), 3);
        // Room for 20 of the 60 letters, with 2 pixels to spare, gives exactly three lines. Joined
        // they must equal the text again, so nothing is lost and no ellipsis is added.
        const int width = QFontMetrics(label.font()).horizontalAdvance(QString(20, u'x')) + 2;
        const QStringList lines = label.linesFor(width);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.join(QString()), QString(60, u'x'));
    }
};

QTEST_MAIN(TestClampedLabel)
#include "tst_clampedlabel.moc"

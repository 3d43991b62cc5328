/*
 * Tests the length limit first as a plain function on strings and then through a live field that
 * is typed and pasted into, followed by how the field and the wrapping label choose their heights.
 * Lengths and cursor positions count UTF-16 units, so an emoji takes two and is kept or dropped as
 * a whole.
 */
#include "ui/multilinefield.h"
#include "ui/wrappinglabel.h"

#include <QTest>
#include <QTextCursor>

namespace {

const QString emoji = QStringLiteral("🙂"); // two UTF-16 units

} // namespace

// The multi-line field's growth and length limit, and the wrapping label's line limit.
class TestTextFields : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void capInsertion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("added");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("cursor");
        // The text is the content after the insertion: the new part starts at the position and is
        // as long as the added count. Only that part may be cut.
        QTest::newRow("fits") << "abc" << 2 << 1 << 5 << "abc" << 3;
        QTest::newRow("typed past the limit") << "abcd" << 3 << 1 << 3 << "abc" << 3;
        QTest::newRow("paste cut to what fits") << "ab12345" << 2 << 5 << 4 << "ab12" << 4;
        // The old text "abc" leaves room for one unit under a limit of 4, so "1" stays, "23" goes
        // and the cursor lands at 1 + 1 = 2.
        QTest::newRow("paste in the middle keeps the tail") << "a123bc" << 1 << 3 << 4 << "a1bc" << 2;
        QTest::newRow("emoji that does not fit goes whole") << "abc" + emoji << 3 << 2 << 4 << "abc" << 3;
        QTest::newRow("emoji that fits stays") << "ab" + emoji << 2 << 2 << 4 << "ab" + emoji << 4;
        // Three units are free, but the second emoji needs two and only one is left, so the result
        // stays one short of the limit.
        QTest::newRow("no half emoji from a paste") << "a" + emoji + emoji << 1 << 4 << 4 << "a" + emoji << 3;
        // The old text is already over the limit, so there is no room for the new "X", but nothing
        // old is removed.
        QTest::newRow("stored text over the limit is kept") << "abcdeX" << 5 << 1 << 3 << "abcde" << 5;
        // A limit of 0 turns the check off.
        QTest::newRow("no limit") << "abcdef" << 0 << 6 << 0 << "abcdef" << 6;
    }
    void capInsertion()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(int, added);
        QFETCH(int, limit);
        QFETCH(QString, kept);
        QFETCH(int, cursor);
        const MultiLineField::Capped capped = MultiLineField::capInsertion(text, position, added, limit);
        QCOMPARE(capped.text, kept);
        QCOMPARE(capped.cursor, qsizetype(cursor));
    }

    void typingStopsAtTheLimitWithoutSplittingAnEmoji()
    {
        MultiLineField field(3);
        field.setMaxLength(200);
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        field.setFocus();
        field.setPlainText(QString(199, u'a'));
        field.moveCursor(QTextCursor::End);

        // One unit is free and the emoji needs two, so nothing is inserted.
        field.insertPlainText(emoji);
        QCOMPARE(field.toPlainText(), QString(199, u'a'));
        // The "b" takes the last unit and the "c" is refused.
        QTest::keyClicks(&field, QStringLiteral("bc"));
        QCOMPARE(field.toPlainText(), QString(199, u'a') + u'b');
        QCOMPARE(field.textCursor().position(), 200);
    }

    void aPasteInTheMiddleLosesNothingTypedBefore()
    {
        MultiLineField field(3);
        field.setMaxLength(10);
        field.setPlainText(QStringLiteral("Open 4pm"));
        QTextCursor cursor = field.textCursor();
        cursor.setPosition(5);
        field.setTextCursor(cursor);
        // Eight units are there already and the limit is 10, so one of the two emoji fits, and the
        // tail "4pm" survives.
        field.insertPlainText(emoji + emoji);
        QCOMPARE(field.toPlainText(), QString(QStringLiteral("Open ") + emoji + QStringLiteral("4pm")));
    }

    void growsFromTwoLinesUpToItsMost()
    {
        MultiLineField field(3);
        field.resize(300, field.sizeHint().height());
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        const int twoLines = field.height();
        field.setPlainText(QStringLiteral("one\ntwo\nthree"));
        // The new height may arrive through the event loop, so the check is repeated until it
        // holds.
        QTRY_VERIFY(field.height() > twoLines);
        const int threeLines = field.height();
        field.setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6"));
        // Lets any late resize happen first; otherwise the height could match merely because the
        // field had not reacted yet.
        QCoreApplication::processEvents();
        QCOMPARE(field.height(), threeLines);
        field.clear();
        QTRY_COMPARE(field.height(), twoLines);
    }

    void wrappingLabelStopsAtItsLines()
    {
        WrappingLabel label(QStringLiteral("Sea-facing terrace with all-day dining, live music on weekends and a "
                                           "kids' corner by the pool, open to guests and visitors alike."));
        label.setFixedWidth(160);
        // Measured before the limit is set, as the height to compare against.
        const int allLines = label.heightForWidth(160);
        label.setMaxLines(2);
        const int twoLines = label.heightForWidth(160);
        QVERIFY(twoLines < allLines);
        const int lineSpacing = label.fontMetrics().lineSpacing();
        // More than one line and at most two, with one pixel allowed for rounding.
        QVERIFY(twoLines > lineSpacing && twoLines <= 2 * lineSpacing + 1);
        label.resize(160, twoLines);
        QVERIFY(label.isTruncated());

        label.setText(QStringLiteral("Short"));
        QVERIFY(!label.isTruncated());
        // A single line needs only the font's height, without the extra space between lines.
        QCOMPARE(label.heightForWidth(160), label.fontMetrics().height());
    }
};

QTEST_MAIN(TestTextFields)
#include "tst_textfields.moc"

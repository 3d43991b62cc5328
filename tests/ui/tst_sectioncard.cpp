/*
 * Puts a row limited to 100 pixels above an unlimited one in a real, shown card and checks where
 * both end up, at the card's natural height and with height to spare.
 */
#include "ui/sectioncard.h"

#include <QTest>
#include <QVBoxLayout>

class TestSectionCard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A growing row with a width limit keeps its limit to itself: the other rows take the
    // card's width, stretched by a grid or not.
    void rowsTakeTheCardsWidth_data()
    {
        QTest::addColumn<int>("height");
        QTest::newRow("its own height") << 0;
        QTest::newRow("stretched taller") << 600;
    }

    void rowsTakeTheCardsWidth()
    {
        QFETCH(int, height);
        SectionCard card;
        card.setPadding(20);
        auto *limited = new QWidget;
        limited->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        limited->setMaximumWidth(100);
        limited->setMinimumHeight(20);
        auto *row = new QWidget;
        row->setMinimumHeight(20);
        card.addWidget(limited);
        card.addWidget(row);
        // A height of 0 falls back to the size hint, and 600 applies as long as the hint is
        // smaller.
        card.resize(400, std::max(height, card.sizeHint().height()));
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));

        const QMargins margins = card.contentLayout()->contentsMargins();
        // The margins are read from the layout, so the expected width follows whatever the padding
        // of 20 turns into there.
        QCOMPARE(row->width(), 400 - margins.left() - margins.right());
        QCOMPARE(row->x(), margins.left());
        QCOMPARE(limited->width(), 100);
        QCOMPARE(limited->x(), margins.left());
        QCOMPARE(limited->y(), margins.top());
    }
};

QTEST_MAIN(TestSectionCard)
#include "tst_sectioncard.moc"

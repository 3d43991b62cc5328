/*
 * Lays out two fixed-size widgets in a real FlowLayout and checks the positions and heights that
 * come out. Each test makes its own Flow, sets alignment or line gap on it, then calls place,
 * which asks for the height at 130 wide before setting that geometry. No window is shown:
 * setGeometry moves the widgets directly.
 */
#include "ui/flowlayout.h"

#include <QTest>
#include <QWidget>

namespace {

// A box of 100x20 and a box of 60x30 in a flow 16 apart, 130 wide: the second wraps.
struct Flow
{
    QWidget host;
    // Declared after host, because members are initialised in order and this one takes its
    // address.
    FlowLayout *layout = new FlowLayout(&host, 16);
    QWidget *first = new QWidget;
    QWidget *second = new QWidget;

    Flow()
    {
        first->setFixedSize(100, 20);
        second->setFixedSize(60, 30);
        layout->addWidget(first);
        layout->addWidget(second);
    }

    void place() { layout->setGeometry(QRect(0, 0, 130, layout->heightForWidth(130))); }
};

} // namespace

class TestFlowLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linesAlign_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("firstX");
        QTest::addColumn<int>("secondX");
        QTest::newRow("left") << int(Qt::AlignLeft) << 0 << 0;
        // The first line has 130 - 100 = 30 spare and the second 130 - 60 = 70. Right alignment
        // shifts each line by its own spare width, centring by half of it: 15 and 35.
        QTest::newRow("right") << int(Qt::AlignRight) << 30 << 70;
        QTest::newRow("centred") << int(Qt::AlignHCenter) << 15 << 35;
    }

    void linesAlign()
    {
        QFETCH(int, alignment);
        QFETCH(int, firstX);
        QFETCH(int, secondX);
        Flow flow;
        flow.layout->setLineAlignment(Qt::Alignment(alignment));
        flow.place();
        QCOMPARE(flow.first->x(), firstX);
        QCOMPARE(flow.second->x(), secondX);
    }

    void linesHaveTheirOwnGap()
    {
        Flow flow;
        QCOMPARE(flow.layout->heightForWidth(130), 20 + 16 + 30);
        flow.layout->setLineSpacing(8);
        flow.place();
        QCOMPARE(flow.layout->heightForWidth(130), 20 + 8 + 30);
        // The second line starts below the 20 of the first and the gap of 8.
        QCOMPARE(flow.second->y(), 28);
        // On one line the items keep their own gap.
        flow.layout->setGeometry(QRect(0, 0, 400, 30));
        QCOMPARE(flow.second->x(), 116);
    }
};

QTEST_MAIN(TestFlowLayout)
#include "tst_flowlayout.moc"

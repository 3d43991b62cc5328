/*
 * Checks that the width reported for a widget is that of its window, and that a window counts as
 * compact only below 640 pixels. Without a widget there is no width at all, and the compact answer
 * is false.
 */
#include "ui/screenwidth.h"

#include <QTest>
#include <QWidget>

#include <optional>

class TestScreenWidth : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void compactWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("compact");

        // 639 and 640 sit on either side of the limit, so a comparison that is off by one fails
        // here.
        QTest::newRow("639") << 639 << true;
        QTest::newRow("640") << 640 << false;
        QTest::newRow("1280") << 1280 << false;
    }
    void compactWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, compact);
        QWidget window;
        auto *child = new QWidget(&window);
        window.resize(width, 400);
        child->resize(100, 100);
        // The window's width counts, not the widget's own.
        QCOMPARE(screenWidth(child), std::optional<int>(width));
        QCOMPARE(isCompactWidth(child), compact);
    }

    void noContextIsNotCompact()
    {
        QCOMPARE(screenWidth(nullptr), std::nullopt);
        QVERIFY(!isCompactWidth(nullptr));
    }
};

QTEST_MAIN(TestScreenWidth)
#include "tst_screenwidth.moc"

/*
 * Tests the toast queue without real waiting: each timed case builds a FakeTimerService, a plain
 * QWidget as the window and a ToastHost on both, then moves time by hand with advance(). Texts
 * enter through the free functions showToast and showErrorToast, which reach the host registered
 * with ToastHost::setAppHost, or directly through host.show(). Results are read back from the
 * host's current toast, its waiting count and the labels inside its view. The registered host is
 * static state shared by all tests, so it is reset after each one.
 */
#include "support/faketime.h"
#include "ui/toast.h"

#include <QLabel>
#include <QTest>
#include <QWidget>

using namespace std::chrono_literals;

class TestToast : public QObject
{
    Q_OBJECT

private:
    // Gives an empty list when no view is shown. Otherwise the texts come in findChildren order,
    // so the comparisons expect the title before the detail.
    static QStringList visibleTexts(const ToastHost &host)
    {
        QStringList texts;
        if (QWidget *view = host.currentView()) {
            for (const QLabel *label : view->findChildren<QLabel *>())
                texts << label->text();
        }
        return texts;
    }

private Q_SLOTS:
    void cleanup() { ToastHost::setAppHost(nullptr); }

    void withoutHostNothingHappens()
    {
        ToastHost::setAppHost(nullptr);
        showToast(QStringLiteral("Saved"));
        showErrorToast(QStringLiteral("Failed"));
        QVERIFY(!ToastHost::appHost());
    }

    void showsForFiveSeconds()
    {
        FakeTimerService timers;
        QWidget window;
        window.resize(800, 600);
        ToastHost host(&window, timers);
        ToastHost::setAppHost(&host);

        showToast(QStringLiteral("New order arrived"), QStringLiteral("Room 101 · ₹450"));
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(visibleTexts(host), (QStringList{"New order arrived", "Room 101 · ₹450"}));
        QVERIFY(!host.current()->isError);

        // 4999 ms and then 1 ms test both sides of the limit: still shown just before 5000 ms,
        // gone exactly at it.
        timers.advance(4999ms);
        QVERIFY(host.current());
        timers.advance(1ms);
        QVERIFY(!host.current());
        QVERIFY(!host.currentView());
    }

    void emptyDetailShowsTitleOnly()
    {
        FakeTimerService timers;
        QWidget window;
        window.resize(800, 600);
        ToastHost host(&window, timers);
        ToastHost::setAppHost(&host);

        showErrorToast(QStringLiteral("Could not update order: Server error"));
        QCOMPARE(visibleTexts(host), QStringList{"Could not update order: Server error"});
        QVERIFY(host.current()->isError);
    }

    void laterToastsWaitTheirTurn()
    {
        FakeTimerService timers;
        QWidget window;
        window.resize(800, 600);
        ToastHost host(&window, timers);
        ToastHost::setAppHost(&host);

        showToast(QStringLiteral("first"));
        timers.advance(3000ms);
        showToast(QStringLiteral("second"));
        showErrorToast(QStringLiteral("third"));
        QCOMPARE(host.current()->title, "first");
        QCOMPARE(host.waitingCount(), 2);

        // "first" began at 0 and ends at 5000 ms, which is 3000 + 2000. "second" then runs to
        // 10000 ms and "third" to 15000 ms.
        timers.advance(2000ms);
        QCOMPARE(host.current()->title, "second");
        // The waiting toast gets its full five seconds from when it appears.
        timers.advance(4999ms);
        QCOMPARE(host.current()->title, "second");
        timers.advance(1ms);
        QCOMPARE(host.current()->title, "third");
        QVERIFY(host.current()->isError);
        timers.advance(5000ms);
        QVERIFY(!host.current());
        QCOMPARE(host.waitingCount(), 0);
    }

    void customDuration()
    {
        FakeTimerService timers;
        QWidget window;
        window.resize(800, 600);
        ToastHost host(&window, timers);
        host.show({QStringLiteral("Request failed"), {}, true, 4000ms});
        timers.advance(3999ms);
        QVERIFY(host.current());
        timers.advance(1ms);
        QVERIFY(!host.current());
    }

    void floatsAtTheBottomWithinTheWindow_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::newRow("wide") << 1280;
        QTest::newRow("narrow") << 360;
    }
    void floatsAtTheBottomWithinTheWindow()
    {
        QFETCH(int, windowWidth);
        FakeTimerService timers;
        QWidget window;
        window.resize(windowWidth, 700);
        ToastHost host(&window, timers);
        host.show({QStringLiteral("A fairly long message that might need to wrap onto a second line"), {}});
        const QRect geometry = host.currentView()->geometry();
        // QRect::right() is the last pixel inside, so for a width of 360 it may be at most 344,
        // leaving 360 - 344 - 1 = 15 pixels free. The gaps may differ by one pixel because an odd
        // remainder can't be halved.
        QVERIFY(geometry.left() >= 16);
        QVERIFY(geometry.right() < windowWidth - 15);
        QCOMPARE(geometry.bottom() + 1, 700 - 24);
        const int leftGap = geometry.left();
        const int rightGap = windowWidth - geometry.right() - 1;
        QVERIFY(qAbs(leftGap - rightGap) <= 1);

        // A hidden widget gets its resize event only when shown, so the window must be visible for
        // the host to hear of the new height.
        window.show();
        window.resize(windowWidth, 500);
        QCOMPARE(host.currentView()->geometry().bottom() + 1, 500 - 24);
    }

    void textIsPlain()
    {
        FakeTimerService timers;
        QWidget window;
        window.resize(800, 600);
        ToastHost host(&window, timers);
        host.show({QStringLiteral("<b>Guest</b>"), QStringLiteral("<img src=x>")});
        // QLabel's default format detects rich text by itself, so a guest's name holding tags
        // would be rendered unless plain text is set.
        for (const QLabel *label : host.currentView()->findChildren<QLabel *>())
            QCOMPARE(label->textFormat(), Qt::PlainText);
    }

    void destroyedHostIsForgotten()
    {
        FakeTimerService timers;
        QWidget window;
        {
            // The inner scope ends the host before its window and timers, with no call to
            // setAppHost(nullptr) in between.
            ToastHost host(&window, timers);
            ToastHost::setAppHost(&host);
        }
        QVERIFY(!ToastHost::appHost());
        showToast(QStringLiteral("dropped"));
    }
};

QTEST_MAIN(TestToast)
#include "tst_toast.moc"

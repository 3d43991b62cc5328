/*
 * Tests AppButton and CloseIconButton: their states, colours, sizes and focus ring, and how plain
 * and asynchronous actions run. Most tests put a button into a Window, whose toast host and fake
 * timers let a test step through a task's wait and a toast's lifetime without real delay. Failures
 * thrown by a task are checked through the toast they produce. Colours and sizes are table-driven,
 * and several of those tests need no shown window at all.
 */
#include "core/api/apiexception.h"
#include "support/faketime.h"
#include "ui/appbutton.h"
#include "ui/focusring.h"
#include "ui/toast.h"

#include <QAccessible>
#include <QTest>
#include <QVariantAnimation>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// A window with its own toast host, as the app root gives every page.
struct Window
{
    // Declared before widget, so it is destroyed after it: the toast host is a child of widget and
    // uses these timers until it goes.
    FakeTimerService timers;
    QWidget widget;
    ToastHost *host;

    Window()
        : host(new ToastHost(&widget, timers))
    {
        widget.resize(800, 600);
        new QVBoxLayout(&widget);
    }

    // Builds an AppButton unless another type is named. Adding it to the layout makes it a child
    // of widget, so the window deletes it, and the returned pointer is valid until then or until a
    // test deletes it sooner.
    template <typename Button = AppButton, typename... Args>
    Button *add(Args &&...args)
    {
        auto *button = new Button(std::forward<Args>(args)...);
        widget.layout()->addWidget(button);
        return button;
    }
};

// Reads the name a screen reader would get; empty when the widget has no accessible interface.
QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

} // namespace

class TestAppButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A button is enabled just while it has an action. The counter shows both sides: one click
    // with the action set makes it 1, and a click after clearAction() leaves it at 1.
    void withoutActionIsDisabled()
    {
        Window window;
        auto *button = window.add(QStringLiteral("Save"));
        QCOMPARE(button->interactionState(), AppButtonState::disabled);
        QVERIFY(!button->isEnabled());
        QCOMPARE(button->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(button->currentColors().background, QColor("#D0D5DD"));

        int calls = 0;
        button->setAction([&calls] { ++calls; });
        QVERIFY(button->isEnabled());
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(button->interactionState(), AppButtonState::rest);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(calls, 1);

        button->clearAction();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(calls, 1);
    }

    void keyboardFocusShowsTheRing()
    {
        Window window;
        // Gives the window another focusable widget ahead of the button, so that showing the
        // window need not put the focus on the button under test.
        window.add<QWidget>()->setFocusPolicy(Qt::StrongFocus);
        auto *button = window.add(QStringLiteral("Cancel"), AppButtonVariant::secondaryGray);
        button->setAction([] {});
        window.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.widget));
        // Focus given with the window is no keyboard focus.
        QCOMPARE(button->interactionState(), AppButtonState::rest);
        QCOMPARE(button->currentColors().border, QColor("#D0D5DD"));

        // The reason is what counts: focus that arrives by Tab brings the focused state and its
        // ring.
        button->setFocus(Qt::TabFocusReason);
        QCOMPARE(button->interactionState(), AppButtonState::focused);
        const AppButtonColors colors = button->currentColors();
        // Focused secondaryGray loses its border and stands on white inside the ring.
        QVERIFY(!colors.border.isValid());
        QCOMPARE(colors.background, QColor(Qt::white));
        QCOMPARE(colors.ring, QColor("#E6E5F5"));
        QCOMPARE(colors.ringSpread, 4);

        // The ring fades in over 120 ms; the animation is driven here instead of waited for.
        auto *fade = button->findChild<QVariantAnimation *>(QStringLiteral("fade"));
        QVERIFY(fade);
        auto *ring = static_cast<FocusRingEffect *>(button->graphicsEffect());
        // Halfway through the fade the ring is partly transparent, hence an alpha strictly between
        // 0 and 255, while its spread already has the full 4 pixels.
        fade->setCurrentTime(60);
        QVERIFY(ring->isEnabled());
        QVERIFY(ring->color().alpha() > 0 && ring->color().alpha() < 255);
        QCOMPARE(ring->spread(), 4);
        fade->setCurrentTime(120);
        QCOMPARE(ring->color(), QColor("#E6E5F5"));

        // Losing focus fades the ring out again. Once that fade is run to its end the effect must
        // be disabled, not just drawn with a transparent colour.
        button->clearFocus();
        fade->setCurrentTime(120);
        QVERIFY(!ring->isEnabled());
    }

    void clickShowsNoRing()
    {
        Window window;
        window.add<QWidget>()->setFocusPolicy(Qt::StrongFocus);
        auto *button = window.add(QStringLiteral("Save"));
        button->setAction([] {});
        window.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.widget));
        // A mouse press must not take the focus, or each click would leave a ring behind.
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!button->hasFocus());
        QVERIFY(button->interactionState() != AppButtonState::focused);
    }

    void colourTable_data()
    {
        QTest::addColumn<AppButtonVariant>("variant");
        QTest::addColumn<AppButtonState>("state");
        QTest::addColumn<QColor>("foreground");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("border");
        QTest::addColumn<QColor>("ring");
        QTest::addColumn<int>("spread");

        // Transparent is a valid colour and stands for a background that paints nothing. An
        // invalid QColor() stands for no border or no ring at all, so the two can't be swapped in
        // the rows below.
        const QColor clear(Qt::transparent);
        // In rows without a ring the last column is a filler: the test compares the spread only
        // when a ring is expected.
        QTest::newRow("primary hover") << AppButtonVariant::primary << AppButtonState::hover
                                       << QColor("#FFFFFF") << QColor("#403A90") << QColor() << QColor() << 4;
        QTest::newRow("secondary focused") << AppButtonVariant::secondary << AppButtonState::focused
                                           << QColor("#5B54BB") << QColor("#FFFFFF") << QColor("#5B54BB")
                                           << QColor("#D6D4EE") << 4;
        QTest::newRow("tertiary rest") << AppButtonVariant::tertiary << AppButtonState::rest << QColor("#5B54BB")
                                       << clear << QColor() << QColor() << 4;
        QTest::newRow("link focused spreads 3") << AppButtonVariant::link << AppButtonState::focused
                                                << QColor("#403A90") << clear << QColor() << QColor("#E6E5F5") << 3;
        QTest::newRow("linkGray focused spreads 3") << AppButtonVariant::linkGray << AppButtonState::focused
                                                    << QColor("#475467") << clear << QColor() << QColor("#E6E5F5")
                                                    << 3;
        QTest::newRow("danger disabled") << AppButtonVariant::danger << AppButtonState::disabled
                                         << QColor("#FFFFFF") << QColor("#D0D5DD") << QColor() << QColor() << 4;
        QTest::newRow("dangerOutline hover") << AppButtonVariant::dangerOutline << AppButtonState::hover
                                             << QColor("#A11A1A") << QColor("#FEF3F2") << QColor("#A11A1A")
                                             << QColor() << 4;
        QTest::newRow("dangerGhost focused") << AppButtonVariant::dangerGhost << AppButtonState::focused
                                             << QColor("#A11A1A") << QColor("#FFFFFF") << QColor()
                                             << QColor("#FEE4E2") << 4;
    }
    void colourTable()
    {
        QFETCH(AppButtonVariant, variant);
        QFETCH(AppButtonState, state);
        QFETCH(QColor, foreground);
        QFETCH(QColor, background);
        QFETCH(QColor, border);
        QFETCH(QColor, ring);
        QFETCH(int, spread);
        const AppButtonColors colors = appButtonColors(variant, state);
        QCOMPARE(colors.foreground, foreground);
        // Compares 8-bit channels with alpha, so a transparent background matches by value however
        // the QColor was made.
        QCOMPARE(colors.background.rgba(), background.rgba());
        QCOMPARE(colors.border.isValid(), border.isValid());
        if (border.isValid())
            QCOMPARE(colors.border, border);
        // Whether a ring exists is checked first; its colour and spread mean something only when
        // it does.
        QCOMPARE(colors.ring.isValid(), ring.isValid());
        if (ring.isValid()) {
            QCOMPARE(colors.ring, ring);
            QCOMPARE(colors.ringSpread, spread);
        }
    }

    void sizes_data()
    {
        QTest::addColumn<AppButtonSize>("size");
        QTest::addColumn<int>("height");
        QTest::newRow("h32") << AppButtonSize::h32 << 32;
        QTest::newRow("h40") << AppButtonSize::h40 << 40;
        QTest::newRow("h44") << AppButtonSize::h44 << 44;
        QTest::newRow("h48") << AppButtonSize::h48 << 48;
    }
    void sizes()
    {
        QFETCH(AppButtonSize, size);
        QFETCH(int, height);
        // The button has no parent and is never shown, so its real height must be right from
        // construction, not just its size hint.
        AppButton button(QStringLiteral("Save"), AppButtonVariant::primary, size);
        QCOMPARE(button.sizeHint().height(), height);
        QCOMPARE(button.height(), height);
    }

    void linkIsAsTallAsItsText()
    {
        AppButton link(QStringLiteral("Forgot password?"), AppButtonVariant::link);
        // The line height is 1.2 times the font size, rounded up, and the link adds 4 pixels. A 14
        // pixel font would give 16.8, so 17, and a height of 21.
        const int textHeight = qCeil(link.font().pixelSize() * 1.2);
        QCOMPARE(link.sizeHint().height(), textHeight + 4);
    }

    void asyncActionSpinsAndShowsFailureForFourSeconds()
    {
        Window window;
        auto *button = window.add(QStringLiteral("Save"));
        int started = 0;
        // The task captures window and started by reference, so both must outlive it. It stays
        // suspended in sleep() until the test has advanced the fake time by 2000 ms, then fails
        // with a 503.
        button->setTaskAction([&]() -> QCoro::Task<void> {
            ++started;
            co_await window.timers.sleep(2000ms);
            throw TransportError(TransportError::Kind::BadResponse, QStringLiteral("503"), HttpResponse{503, {}, {}, {}});
        });
        QVERIFY(!button->isSpinnerShown());

        // The task runs up to its first co_await inside click(), so started is 1 at once, with no
        // event loop in between.
        button->click();
        QCOMPARE(started, 1);
        QVERIFY(button->isRunning());
        QCOMPARE(accessibleName(button), QStringLiteral("Save, loading"));
        // Colours stay those of an active button while it runs.
        QCOMPARE(button->interactionState(), AppButtonState::rest);
        // A second press during the run is dropped, not queued: started stays 1 here and reaches 2
        // only through the click at the end.
        button->click();
        QCOMPARE(started, 1);

        // 1999 ms and then 1 ms pin the end of the task to exactly 2000 ms: still running before
        // it, finished with a toast after it.
        window.timers.advance(1999ms);
        QVERIFY(button->isRunning());
        QVERIFY(!window.host->current());
        window.timers.advance(1ms);
        QVERIFY(!button->isRunning());
        QCOMPARE(accessibleName(button), QStringLiteral("Save"));
        QVERIFY(window.host->current());
        QCOMPARE(window.host->current()->title,
                 QStringLiteral("The server is busy right now. Please try again in a moment."));
        QVERIFY(window.host->current()->isError);

        // The same method for the toast: it is still there at 3999 ms and gone at 4000 ms.
        window.timers.advance(3999ms);
        QVERIFY(window.host->current());
        window.timers.advance(1ms);
        QVERIFY(!window.host->current());

        button->click();
        QCOMPARE(started, 2);
    }

    void failureShowsTheMappedMessage_data()
    {
        // The column's type is std::function, so each row wraps its lambda explicitly; QFETCH
        // needs the stored type to match exactly.
        QTest::addColumn<std::function<void()>>("fail");
        QTest::addColumn<QString>("shown");
        // The refusal's own text is shown as it is. The other two rows expect a general sentence,
        // so neither "Connection refused" nor the text of the runtime_error reaches the user.
        QTest::newRow("backend refusal") << std::function<void()>([] {
            throw ApiException(QStringLiteral("Room already exists"), 409);
        }) << QStringLiteral("Room already exists");
        QTest::newRow("no answer") << std::function<void()>([] {
            throw TransportError(TransportError::Kind::ConnectionError, QStringLiteral("Connection refused"));
        }) << QStringLiteral("No internet connection.");
        QTest::newRow("fault in the app") << std::function<void()>([] {
            throw std::runtime_error("std::bad_optional_access");
        }) << QStringLiteral("Something went wrong.");
    }

    void failureShowsTheMappedMessage()
    {
        QFETCH(std::function<void()>, fail);
        QFETCH(QString, shown);
        Window window;
        auto *button = window.add(QStringLiteral("Save"));
        button->setTaskAction([&]() -> QCoro::Task<void> {
            // Sleeping first makes the task fail after it has been suspended, so the exception
            // comes out of a resumed coroutine and not out of click() itself.
            co_await window.timers.sleep(10ms);
            fail();
        });
        button->click();
        window.timers.advance(10ms);
        QVERIFY(window.host->current());
        QCOMPARE(window.host->current()->title, shown);
    }

    void successfulAsyncActionShowsNothing()
    {
        Window window;
        auto *button = window.add(QStringLiteral("Save"));
        button->setTaskAction([&]() -> QCoro::Task<void> { co_await window.timers.sleep(500ms); });
        button->click();
        // Ends the sleep exactly, which finishes the task; success is silent, so no toast may
        // follow.
        window.timers.advance(500ms);
        QVERIFY(!button->isRunning());
        QVERIFY(!window.host->current());
    }

    void buttonGoneBeforeFailureShowsNothing()
    {
        Window window;
        auto *button = window.add(QStringLiteral("Save"));
        // Shows that the task ran on to its throw after the button was gone. Without this check a
        // cancelled task would pass the test as well.
        bool finished = false;
        button->setTaskAction([&]() -> QCoro::Task<void> {
            co_await window.timers.sleep(1000ms);
            finished = true;
            throw std::runtime_error("late");
        });
        button->click();
        // Deleting the button also takes it out of its parent, so the window won't delete it a
        // second time.
        delete button;
        window.timers.advance(1000ms);
        QVERIFY(finished);
        QVERIFY(!window.host->current());
    }

    void loadingIgnoresPresses()
    {
        Window window;
        auto *button = window.add(QStringLiteral("Save"), AppButtonVariant::primary, AppButtonSize::h48);
        int calls = 0;
        button->setAction([&calls] { ++calls; });
        button->setTrailingIcon(Icons::arrowForward);
        // Measured with the trailing icon already set, so the later difference is the spinner
        // alone: 20 pixels for it and 8 for the gap, 28 in all.
        const int idleWidth = button->sizeHint().width();
        // Loading is switched on from outside here, with no task running; presses are ignored all
        // the same until it is switched off.
        button->setLoading(true);
        QVERIFY(button->isSpinnerShown());
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        // The spinner takes the place of a leading icon and the trailing icon stays.
        QCOMPARE(button->sizeHint().width(), idleWidth + 20 + 8);
        button->click();
        QCOMPARE(calls, 0);
        button->setLoading(false);
        button->click();
        QCOMPARE(calls, 1);
    }

    void longLabelShrinksToEllipsis()
    {
        AppButton button(QStringLiteral("A very long label that cannot fit in a narrow button"));
        button.setFullWidth(true);
        // The minimum must not follow the text: this label needs far more than 80 pixels, yet a
        // layout may squeeze the button below that.
        QVERIFY(button.minimumSizeHint().width() < 80);
        QCOMPARE(button.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    }

    void closeButtonIsASquare()
    {
        CloseIconButton close;
        QCOMPARE(close.size(), QSize(40, 40));
        QCOMPARE(close.toolTip(), QStringLiteral("Close"));
        QCOMPARE(close.variant(), AppButtonVariant::tertiaryGray);
    }
};

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestAppButton)
#include "tst_appbutton.moc"

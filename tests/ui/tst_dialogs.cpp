/*
 * Tests the dialogs that ModalOverlay lays over a window: confirm, form, password, multi-select
 * and, beside them, the range picker. Window gives tests a shown top-level widget with a page from
 * which dialogs are opened; the overlay is then found under that widget. Answers come back through
 * a callback, or through a task held in a TaskProbe. Closing hides an overlay at once and deletes
 * it later, so tests either check that it is hidden or run the event loop until it is gone. Some
 * tests need an active window, since they read the application's focus widget.
 */
#include "support/inloop.h"
#include "support/taskprobe.h"
#include "ui/adaptivemodal.h"
#include "ui/appbutton.h"
#include "ui/changepassworddialog.h"
#include "ui/confirmdialog.h"
#include "ui/daterangepicker.h"
#include "ui/modalresult.h"
#include "ui/multiselectdialog.h"
#include "ui/passwordfield.h"
#include "ui/theme.h"

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {

struct Window
{
    // Declared before page, because page is built as its child.
    QWidget widget;
    QWidget *page;

    explicit Window(int width = 1000)
        : page(new QWidget(&widget))
    {
        widget.resize(width, 700);
        // No layout ties the page to the window, so it keeps this size when a test resizes the
        // window later.
        page->setGeometry(widget.rect());
        widget.show();
        // Visibility, geometry and focus are read right after opening a dialog, so the window must
        // be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
    }

    // A closed overlay is still found here, hidden, until its deferred deletion runs. After that
    // this gives null.
    ModalOverlay *overlay() const { return widget.findChild<ModalOverlay *>(); }
};

// A form for the modal tests: a field and a "Save" button that closes the modal with value.
template<typename Close>
QWidget *saveForm(Close close, int value)
{
    // Made without a parent: the modal takes the form into its own widget tree, which is how
    // saveButtonIn finds the button through the window.
    auto *form = new QWidget;
    auto *layout = new QVBoxLayout(form);
    layout->addWidget(new QLineEdit);
    auto *save = new AppButton(QStringLiteral("Save"));
    save->setObjectName(QStringLiteral("save"));
    // The action holds its own copies of close and value, as this function has returned by the
    // time of the click.
    save->setAction([close, value] { close(value); });
    layout->addWidget(save);
    return form;
}

AppButton *saveButtonIn(const QWidget &window)
{
    return window.findChild<AppButton *>(QStringLiteral("save"));
}

// True when widget is shown whole inside the panel: not cut, not squashed below its size hint.
bool shownWhole(const QWidget *widget, const QWidget *panel)
{
    // A layout short of room can squeeze a widget while leaving it inside the panel, so the
    // position test alone would pass. The height check catches that. isVisible also fails when a
    // parent is hidden.
    const QRect inPanel(widget->mapTo(panel, QPoint(0, 0)), widget->size());
    return widget->isVisible() && panel->rect().contains(inPanel)
        && widget->height() >= widget->sizeHint().height();
}

// The answers a dialog gave, so a test can check it answered exactly once.
struct Answers
{
    QList<bool> values;
    std::function<void(bool)> callback()
    {
        return [this](bool confirmed) { values.append(confirmed); };
    }
};

} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { applyAppTheme(*qApp); }

    void confirmWithoutWordIsReadyAtOnce()
    {
        Window window;
        Answers answers;
        ConfirmDialog *dialog = showConfirmDialog(window.page,
                                                  {.title = QStringLiteral("Archive room?"),
                                                   .message = QStringLiteral("Guests can no longer scan it."),
                                                   .confirmLabel = QStringLiteral("Archive")},
                                                  answers.callback());
        // Without a confirmWord there is no field to type in, wordField() is null and the button
        // is enabled from the start.
        QVERIFY(dialog->isConfirmEnabled());
        QVERIFY(!dialog->wordField());
        QCOMPARE(dialog->confirmButton()->variant(), AppButtonVariant::primary);
        QCOMPARE(window.overlay()->form(), ModalOverlay::Form::dialog);

        dialog->confirmButton()->click();
        QCOMPARE(answers.values, QList<bool>{true});
        // The overlay still exists here, only hidden, since no event loop has run to delete it.
        QVERIFY(window.overlay()->isHidden());
    }

    void typedWord_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("exact") << "DELETE ALL" << true;
        // Blanks at the ends are cut before comparing, blanks inside are not, and case counts:
        // what remains must be exactly DELETE ALL.
        QTest::newRow("blank after") << "DELETE ALL " << true;
        QTest::newRow("blanks around") << "  DELETE ALL  " << true;
        QTest::newRow("two blanks between") << "DELETE  ALL" << false;
        QTest::newRow("lower case") << "delete all" << false;
        QTest::newRow("part") << "DELETE" << false;
        QTest::newRow("empty") << "" << false;
    }
    void typedWord()
    {
        QFETCH(QString, typed);
        QFETCH(bool, enabled);
        Window window;
        Answers answers;
        ConfirmDialog *dialog = showConfirmDialog(window.page,
                                                  {.title = QStringLiteral("Delete all room QR codes?"),
                                                   .message = QStringLiteral("This cannot be undone."),
                                                   .confirmLabel = QStringLiteral("Delete all"),
                                                   .destructive = true,
                                                   .confirmWord = QStringLiteral("DELETE ALL")},
                                                  answers.callback());
        QCOMPARE(dialog->confirmButton()->variant(), AppButtonVariant::danger);
        QVERIFY(!dialog->isConfirmEnabled());
        QCOMPARE(dialog->wordField()->placeholderText(), "DELETE ALL");
        QVERIFY(dialog->findChildren<QLabel *>().size() >= 3);

        // Typed key by key, so the check runs on each step: in the row with a trailing blank the
        // button turns on at the last L and has to stay on.
        QTest::keyClicks(dialog->wordField(), typed);
        QCOMPARE(dialog->isConfirmEnabled(), enabled);
        QCOMPARE(dialog->confirmButton()->isEnabled(), enabled);
        // Clicking a disabled button does nothing, so for the rows that do not match the list must
        // stay empty.
        dialog->confirmButton()->click();
        QCOMPARE(answers.values, enabled ? QList<bool>{true} : QList<bool>{});
    }

    void everyDismissalAnswersFalse_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("escape") << "escape";
        QTest::newRow("outside") << "outside";
    }
    void everyDismissalAnswersFalse()
    {
        QFETCH(QString, how);
        Window window;
        Answers answers;
        ConfirmDialog *dialog = showConfirmDialog(window.page,
                                                  {.title = QStringLiteral("Sign out?"),
                                                   .message = QString(),
                                                   .confirmLabel = QStringLiteral("Sign out")},
                                                  answers.callback());
        ModalOverlay *overlay = window.overlay();
        // Escape goes to the focused widget and has to work its way up to the overlay, which gets
        // the key itself if nothing has focus. The outside click at 5, 5 lands in the window's
        // corner, clear of the panel.
        if (how == QLatin1String("cancel"))
            dialog->cancelButton()->click();
        else if (how == QLatin1String("escape"))
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : overlay, Qt::Key_Escape);
        else
            QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(answers.values, QList<bool>{false});
        // Closing twice still answers once.
        overlay->close();
        QCOMPARE(answers.values.size(), 1);
    }

    // A "Cancel this order?" asked by a card must not outlive the card, nor the session.
    void questionClosesWithWhatAskedIt_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("the asking widget goes") << "widget";
        QTest::newRow("the session changes") << "session";
    }
    void questionClosesWithWhatAskedIt()
    {
        QFETCH(QString, what);
        Window window;
        // Both this card and the page lie in the window, yet the dialog is tied to the card that
        // asked: deleting it must close the question while the page and the window live on.
        auto *card = new QWidget(window.page);
        Answers answers;
        showConfirmDialog(card, {.title = QStringLiteral("Cancel this order?"), .confirmLabel = QStringLiteral("Yes, cancel")},
                          answers.callback());
        QPointer<ModalOverlay> overlay = window.overlay();
        QVERIFY(overlay->isVisible());

        if (what == QLatin1String("widget"))
            delete card;
        else
            ModalOverlay::closeAllIn(&window.widget);

        // Deleted at once or just hidden, either will do; what counts is that false was already
        // answered.
        QVERIFY(overlay.isNull() || overlay->isHidden());
        QCOMPARE(answers.values, QList<bool>{false});
        // No event loop runs here, so deferred deletions are sent by hand. The overlay must be
        // among them and not linger in the window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(overlay.isNull());
    }

    void clickOnThePanelDoesNotDismiss()
    {
        Window window;
        Answers answers;
        showConfirmDialog(window.page, {.title = QStringLiteral("Sign out?"), .confirmLabel = QStringLiteral("Sign out")},
                          answers.callback());
        QWidget *panel = window.overlay()->panel();
        // The event goes to the overlay itself, three pixels inside the panel's corner. The
        // overlay has to compare the position with the panel's rectangle, since it gets the click
        // either way.
        QTest::mouseClick(window.overlay(), Qt::LeftButton, {}, panel->geometry().topLeft() + QPoint(3, 3));
        QVERIFY(answers.values.isEmpty());
        QVERIFY(!window.overlay()->isHidden());
    }

    void dialogStaysWithinTheWindow()
    {
        Window window(360);
        showConfirmDialog(window.page, {.title = QStringLiteral("Sign out?"), .confirmLabel = QStringLiteral("Sign out")}, {});
        const QRect panel = window.overlay()->panel()->geometry();
        // 16 pixels stay free on each side, so a window of 360 leaves 328 for the panel.
        QCOMPARE(panel.left(), 16);
        QCOMPARE(panel.width(), 360 - 32);
    }

    void modalFormByWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<ModalOverlay::Form>("form");
        // The limit lies between these widths: 640 is the narrowest dialog and 639 the widest
        // sheet.
        QTest::newRow("640") << 640 << ModalOverlay::Form::dialog;
        QTest::newRow("639") << 639 << ModalOverlay::Form::sheet;
    }
    void modalFormByWidth()
    {
        QFETCH(int, width);
        QFETCH(ModalOverlay::Form, form);
        Window window(width);
        ModalOverlay *modal = openAdaptiveModal(window.page, QStringLiteral("New outlet"), new QLabel(QStringLiteral("Form")));
        QCOMPARE(modal->form(), form);
        const QRect panel = modal->panel()->geometry();
        if (form == ModalOverlay::Form::dialog) {
            QVERIFY(panel.width() <= 480);
            QVERIFY(panel.height() <= 760);
        } else {
            // A sheet fills the width and sits on the lower edge. QRect::bottom() is top plus
            // height less 1, so in a window 700 high the last row is 699.
            QCOMPARE(panel.width(), width);
            QCOMPARE(panel.bottom(), 699);
        }
    }

    void modalResultComesFromTheCloseFunction()
    {
        Window window;
        QList<std::optional<int>> results;
        std::function<void(std::optional<int>)> closeWith;
        showAdaptiveModal<int>(
            window.page, QStringLiteral("Pick"),
            [&closeWith](std::function<void(std::optional<int>)> close) {
                closeWith = std::move(close);
                return new QLabel(QStringLiteral("Form"));
            },
            [&results](std::optional<int> result) { results.append(result); });
        closeWith(42);
        QCOMPARE(results, (QList<std::optional<int>>{42}));
        // A late call after closing does nothing.
        closeWith(7);
        QCOMPARE(results.size(), 1);
    }

    void modalCloseButtonGivesNone()
    {
        Window window;
        QList<std::optional<int>> results;
        ModalOverlay *modal = showAdaptiveModal<int>(
            window.page, QStringLiteral("Pick"), [](auto) { return new QLabel(QStringLiteral("Form")); },
            [&results](std::optional<int> result) { results.append(result); });
        auto *frame = modal->findChild<AdaptiveModalFrame *>();
        QVERIFY(frame);
        QCOMPARE(frame->closeButton()->toolTip(), "Close");
        static_cast<AppButton *>(frame->closeButton())->click();
        // Dismissal is an answer too: one empty optional, distinct from every int a form could
        // give.
        QCOMPARE(results, (QList<std::optional<int>>{std::nullopt}));
    }

    // One test per way of awaiting a dialog, each answered by a click from inside the running
    // event loop, where the dialog's own deletion is handled before a queued signal of it.
    void confirmationAwaitedInTheRunningApp()
    {
        Window window;
        TaskProbe<bool> asked(askToConfirm(window.page, {.title = QStringLiteral("Delete tag?"),
                                                         .message = QStringLiteral("Gone for good."),
                                                         .confirmLabel = QStringLiteral("Delete")}));
        // Found without running the event loop, so the task must have opened its dialog by the
        // time the probe is built.
        auto *dialog = window.widget.findChild<ConfirmDialog *>();
        QVERIFY(dialog);
        QVERIFY(actInLoop([&] { QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton); },
                          [&] { return asked.isDone(); }));
        QVERIFY(asked.value());
        // Null this time and not just hidden: the loop has run the deferred deletion.
        QVERIFY(!window.overlay());
    }

    void adaptiveModalAwaitedInTheRunningApp()
    {
        Window window;
        // The builder receives close by value and hands it on to the button's action, where it
        // lives as long as the button.
        TaskProbe<std::optional<int>> asked(askAdaptiveModal<int>(
            window.page, QStringLiteral("Pick"), [](auto close) { return saveForm(std::move(close), 42); }));
        QVERIFY(actInLoop([&] { QTest::mouseClick(saveButtonIn(window.widget), Qt::LeftButton); },
                          [&] { return asked.isDone(); }));
        QCOMPARE(asked.value(), std::optional<int>(42));

        TaskProbe<std::optional<int>> closed(askAdaptiveModal<int>(
            window.page, QStringLiteral("Pick"), [](auto close) { return saveForm(std::move(close), 42); }));
        // Relies on the first modal being deleted already; otherwise the lookup could return its
        // frame and the click would not end the second wait.
        auto *frame = window.widget.findChild<AdaptiveModalFrame *>();
        QVERIFY(frame);
        QVERIFY(actInLoop([&] { QTest::mouseClick(frame->closeButton(), Qt::LeftButton); },
                          [&] { return closed.isDone(); }));
        QCOMPARE(closed.value(), std::nullopt);
    }

    void modalResultAwaitedInTheRunningApp()
    {
        Window window;
        // The true passes through saveForm's int parameter and reaches close as 1, which the
        // result turns back into true.
        TaskProbe<bool> saved(awaitModalResult(window.page, QStringLiteral("Edit"),
                                               [](ModalClose close) { return saveForm(std::move(close), true); }));
        QVERIFY(actInLoop([&] { QTest::mouseClick(saveButtonIn(window.widget), Qt::LeftButton); },
                          [&] { return saved.isDone(); }));
        QVERIFY(saved.value());
    }

    // A page that goes while its question is open ends the wait with "no" instead of leaving
    // the task waiting for ever.
    void questionOfAPageThatGoesEndsTheWait()
    {
        Window window;
        auto *page = new QWidget(window.page);
        TaskProbe<bool> asked(askToConfirm(page, {.title = QStringLiteral("Check out?"),
                                                  .message = QStringLiteral("Room 204"),
                                                  .confirmLabel = QStringLiteral("Check out")}));
        // Only the page is deleted; the window stays. No button is clicked, so the task can end
        // just through the page's going.
        QVERIFY(actInLoop([&] { delete page; }, [&] { return asked.isDone(); }));
        QVERIFY(!asked.value());
    }

    void dialogGrowsWithItsContent_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("wide window") << 1280;
        QTest::newRow("narrow window") << 700;
    }
    void dialogGrowsWithItsContent()
    {
        QFETCH(int, width);
        Window window(width);
        // Makes the window taller than the 700 it starts with, so the panel has room to grow. This
        // comes before the overlay is built, so the height noted below is already that of the
        // larger window.
        window.widget.resize(width, 820);
        auto *dialog = new ChangePasswordDialog;
        auto *overlay = new ModalOverlay(window.page, dialog, ModalOverlay::Form::dialog, 440, 760);
        const int opened = overlay->panel()->height();
        const QString folder = QDir::temp().filePath(QStringLiteral("h1"));
        // Saving a picture does not create folders. mkpath succeeds when the folder is there
        // already, as on the second row.
        QDir().mkpath(folder);
        QVERIFY(window.widget.grab().save(QDir(folder).filePath(QStringLiteral("password-before-%1.png").arg(width))));
        // "Update" with both fields empty: a message under each field.
        QVERIFY(actInLoop([&] { QTest::mouseClick(dialog->updateButton(), Qt::LeftButton); },
                          [&] {
                              // The new layout settles over later events, so the loop goes on
                              // until the message is set and both widgets are shown whole.
                              return !dialog->newPasswordField()->errorText().isEmpty()
                                  && shownWhole(dialog->confirmField(), overlay->panel())
                                  && shownWhole(dialog->updateButton(), overlay->panel());
                          }));
        QVERIFY(overlay->panel()->height() > opened);
        QVERIFY(window.widget.grab().save(QDir(folder).filePath(QStringLiteral("password-after-%1.png").arg(width))));
    }

    void adaptiveModalGrowsWithItsContent()
    {
        Window window(1000);
        auto *form = new QWidget;
        auto *layout = new QVBoxLayout(form);
        auto *message = new QLabel(QStringLiteral("Name is required\nand a second line\nand a third"));
        // A hidden widget takes no room in a layout, so the panel opens at the height of the form
        // without it.
        message->hide();
        layout->addWidget(new QLineEdit);
        layout->addWidget(message);
        auto *save = new AppButton(QStringLiteral("Save"));
        layout->addWidget(save);
        ModalOverlay *modal = openAdaptiveModal(window.page, QStringLiteral("Edit"), form);
        const int opened = modal->panel()->height();
        // Nothing tells the modal to resize; showing the label is the sole change and the panel
        // has to follow it.
        QVERIFY(actInLoop([&] { message->show(); },
                          [&] { return shownWhole(message, modal->panel()) && shownWhole(save, modal->panel()); }));
        QVERIFY(modal->panel()->height() > opened);
    }

    void openingFocusesTheFieldTheFormNamed()
    {
        Window window;
        // QApplication::focusWidget() needs an active window to name a widget.
        QApplication::setActiveWindow(&window.widget);
        QLineEdit *name = nullptr;
        showAdaptiveModal<int>(
            window.page, QStringLiteral("Add staff member"),
            [&name](auto) {
                auto *form = new QWidget;
                auto *layout = new QVBoxLayout(form);
                auto *search = new QLineEdit;
                name = new QLineEdit;
                layout->addWidget(search);
                layout->addWidget(name);
                // Not shown yet, so this only notes the wish in the form. The modal has to honour
                // it when it opens and not fall back to search, which comes first.
                name->setFocus();
                return form;
            },
            {});
        QCOMPARE(QApplication::focusWidget(), name);
        ModalOverlay::closeAllIn(&window.widget);

        // A form that names its field as it is shown.
        struct FocusOnShow : QWidget
        {
            QLineEdit *search = new QLineEdit(this);
            QLineEdit *name = new QLineEdit(this);
            void showEvent(QShowEvent *event) override
            {
                QWidget::showEvent(event);
                // Runs during the modal's own showing, so the modal must not put its default focus
                // over it afterwards.
                name->setFocus();
            }
        };
        auto *onShow = new FocusOnShow;
        openAdaptiveModal(window.page, QStringLiteral("New outlet"), onShow);
        QCOMPARE(QApplication::focusWidget(), onShow->name);
        ModalOverlay::closeAllIn(&window.widget);

        // Without a named field, the first focusable widget of the content, not its scroll area.
        auto *dialog = new ChangePasswordDialog;
        // Building the overlay is enough to open it, and the window's widget tree owns it, so the
        // pointer is not kept.
        new ModalOverlay(window.page, dialog, ModalOverlay::Form::dialog, 440, 760);
        QCOMPARE(QApplication::focusWidget(), dialog->newPasswordField()->lineEdit());
    }

    void closingAllInAWindowDismissesItsPickersToo()
    {
        Window window;
        CalendarRangePicker picker;
        QList<std::optional<DateRange>> answers;
        picker.pick(window.page, QDate(2026, 3, 5), std::nullopt,
                    [&answers](std::optional<DateRange> picked) { answers.append(picked); });
        Answers confirmations;
        // Plain braces fill title, message and confirmLabel in their declared order.
        showConfirmDialog(window.page, {QStringLiteral("Delete tag?"), QStringLiteral("Gone."), QStringLiteral("Delete")},
                          confirmations.callback());
        ModalOverlay::closeAllIn(&window.widget);
        // Each tells its caller in its own way: false from the question, an empty optional from
        // the picker.
        QCOMPARE(confirmations.values, QList<bool>{false});
        QCOMPARE(answers, (QList<std::optional<DateRange>>{std::nullopt}));
        // Asks for visibility and not absence, as closed dialogs may still wait for their
        // deletion.
        for (QDialog *dialog : window.widget.findChildren<QDialog *>())
            QVERIFY(!dialog->isVisible());
    }

    void pickerClosesWithItsOpenerAndAnswersNobody()
    {
        Window window;
        auto *page = new QWidget(window.page);
        CalendarRangePicker picker;
        int answers = 0;
        picker.pick(page, QDate(2026, 3, 5), std::nullopt, [&answers](std::optional<DateRange>) { ++answers; });
        QPointer<QDialog> dialog = window.widget.findChild<QDialog *>();
        QVERIFY(dialog && dialog->isVisible());
        // Unlike a confirm question, which answers false when its opener goes, the picker closes
        // without a callback: whoever asked is gone.
        delete page;
        QVERIFY(!dialog || !dialog->isVisible());
        QCOMPARE(answers, 0);
    }

    void multiSelectSearch_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("empty") << "" << QStringList{"t1", "t2", "t3"};
        QTest::newRow("only blanks") << "   " << QStringList{"t1", "t2", "t3"};
        // Matches inside the label without regard to case: SPIC is in Spicy and in Extra spicy,
        // but not in Chef's special.
        QTest::newRow("anywhere, any case") << "SPIC" << QStringList{"t1", "t3"};
        QTest::newRow("none") << "sweet" << QStringList{};
    }
    void multiSelectSearch()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, shown);
        // The first argument names one item; the dialog adds an s for its prompts, as in "Search
        // tags...".
        MultiSelectDialog dialog(QStringLiteral("tag"),
                                 {{QStringLiteral("t1"), QStringLiteral("Spicy"), QColor(Qt::red)},
                                  {QStringLiteral("t2"), QStringLiteral("Chef's special")},
                                  {QStringLiteral("t3"), QStringLiteral("Extra spicy")}},
                                 {});
        QCOMPARE(dialog.searchField()->placeholderText(), "Search tags...");
        dialog.searchField()->setText(search);
        QCOMPARE(dialog.shownIds(), shown);
        // isHidden tells what was set on the label itself. isVisible would be false throughout, as
        // this dialog is never shown.
        QCOMPARE(dialog.emptyLabel()->isHidden(), !shown.isEmpty());
        QCOMPARE(dialog.emptyLabel()->text(), "No tags found.");
    }

    void multiSelectOrder()
    {
        Window window;
        QList<std::optional<QStringList>> results;
        const QList<MultiSelectOption> options{{QStringLiteral("a"), QStringLiteral("Cheese")},
                                               {QStringLiteral("b"), QStringLiteral("Olives")},
                                               {QStringLiteral("c"), QStringLiteral("Basil")}};
        MultiSelectDialog *dialog = showMultiSelectDialog(window.page, QStringLiteral("add-on"), options, {"a", "b"},
                                                          [&results](std::optional<QStringList> r) { results.append(r); });
        // Deselecting and reselecting moves an id to the end; new ids follow in tap order.
        dialog->toggle(QStringLiteral("a"));
        dialog->toggle(QStringLiteral("c"));
        dialog->toggle(QStringLiteral("a"));
        dialog->doneButton()->click();
        // From a, b: toggling a leaves b, c joins as b, c, and a returns at the end as b, c, a.
        QCOMPARE(results, (QList<std::optional<QStringList>>{QStringList{"b", "c", "a"}}));
    }

    void multiSelectUnchangedAndCancelled()
    {
        Window window;
        QList<std::optional<QStringList>> results;
        MultiSelectDialog *dialog = showMultiSelectDialog(
            window.page, QStringLiteral("tag"), {{QStringLiteral("a"), QStringLiteral("Cheese")}}, {"a"},
            [&results](std::optional<QStringList> r) { results.append(r); });
        // Done without a change still reports the selection, here a; an empty optional is kept for
        // cancel.
        dialog->doneButton()->click();
        QCOMPARE(results, (QList<std::optional<QStringList>>{QStringList{"a"}}));

        MultiSelectDialog *second = showMultiSelectDialog(
            window.page, QStringLiteral("tag"), {{QStringLiteral("a"), QStringLiteral("Cheese")}}, {"a"},
            [&results](std::optional<QStringList> r) { results.append(r); });
        // Deselects a, so a cancel that reported the selection would give an empty list, which
        // differs from an empty optional.
        second->toggle(QStringLiteral("a"));
        second->cancelButton()->click();
        QCOMPARE(results.size(), 2);
        QVERIFY(!results.last());
    }

    // Set QUORVANE_SCREENSHOT_DIR to keep a picture of each form for a look.
    void screenshots_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 1000;
        QTest::newRow("narrow") << 400;
    }
    void screenshots()
    {
        QFETCH(int, width);
        const QString folder = qEnvironmentVariable("QUORVANE_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("no screenshot folder");
        Window window(width);
        auto *form = new QWidget;
        auto *layout = new QVBoxLayout(form);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new QLabel(QStringLiteral("Outlet name")));
        layout->addWidget(new QLineEdit);
        openAdaptiveModal(window.page, QStringLiteral("New outlet"), form);
        showMultiSelectDialog(window.page, QStringLiteral("tag"),
                              {{QStringLiteral("t1"), QStringLiteral("Spicy"), QColor(0xE5, 0x48, 0x4D)},
                               {QStringLiteral("t2"), QStringLiteral("Chef's special")},
                               {QStringLiteral("t3"), QStringLiteral("Gluten free"), {}, QStringLiteral("₹40")}},
                              {QStringLiteral("t1")}, {});
        // Lets layouts and pending events settle, so the picture has the dialogs in their final
        // places.
        QCoreApplication::processEvents();
        // The folder must exist: nothing here creates it, and a failed save fails the test.
        QVERIFY(window.widget.grab().save(QDir(folder).filePath(QStringLiteral("multiselect-%1.png").arg(width))));
        // Opened over the two modals already showing, so the second picture has all three stacked.
        showConfirmDialog(window.page,
                          {.title = QStringLiteral("Delete all room QR codes?"),
                           .message = QStringLiteral("Printed cards stop working at once."),
                           .confirmLabel = QStringLiteral("Delete all"),
                           .destructive = true,
                           .confirmWord = QStringLiteral("DELETE ALL")},
                          {});
        QCoreApplication::processEvents();
        QVERIFY(window.widget.grab().save(QDir(folder).filePath(QStringLiteral("dialogs-%1.png").arg(width))));
    }

    void closingHandsTheFocusBack()
    {
        // Without this the focus would move on as a Tab press does, and the page's next
        // button would show its keyboard focus ring.
        Window window;
        // The button comes first in the focus chain, where a Tab move from the dialog lands.
        auto *button = new AppButton(QStringLiteral("Save"));
        // Reparenting hides a widget, and the window is shown already, so both children need their
        // own show().
        button->setParent(window.page);
        button->setAction([] {});
        auto *field = new QLineEdit(window.page);
        field->show();
        button->show();
        QApplication::setActiveWindow(&window.widget);
        field->setFocus(Qt::MouseFocusReason);

        Answers answers;
        showConfirmDialog(window.page, {QStringLiteral("Delete tag?"), QStringLiteral("Gone for good."),
                                        QStringLiteral("Delete"), true},
                          answers.callback());
        // The dialog has taken the focus, so the check after Escape proves a return and not that
        // it never moved.
        QVERIFY(!field->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(answers.values, QList<bool>{false});
        QVERIFY(field->hasFocus());
        QVERIFY(!button->hasFocus());

        // Nothing focused before: nothing focused after.
        field->clearFocus();
        ModalOverlay *modal = openAdaptiveModal(window.page, QStringLiteral("Edit"), new QLineEdit);
        QVERIFY(modal->isAncestorOf(QApplication::focusWidget()));
        // With no earlier focus, closing has to clear it and not let it pass to the button or the
        // field.
        modal->close();
        QCOMPARE(QApplication::focusWidget(), nullptr);
    }

    void focusStaysInsideTheModal()
    {
        Window window;
        auto *behind = new QLineEdit(window.page);
        behind->show();
        auto *field = new QLineEdit;
        ModalOverlay *modal = openAdaptiveModal(window.page, QStringLiteral("Edit"), field);
        QApplication::setActiveWindow(&window.widget);
        // Stands in for a Tab press that would leave the modal for the page behind.
        behind->setFocus(Qt::TabFocusReason);
        QVERIFY(!behind->hasFocus());
        // isAncestorOf is false for the widget itself, so the overlay holding the focus is asked
        // for separately.
        QVERIFY(modal->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == modal);
    }
};

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"

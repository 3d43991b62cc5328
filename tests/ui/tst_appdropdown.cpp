/*
 * Tests AppDropdown: which entry it shows, how its menu opens, is placed and closes, what it
 * reports to the page, and how it looks when hovered, disabled or invalid. A Form shows one
 * dropdown in a real window and collects the reported values in a list. Tests open the menu, click
 * or type in its panel and then compare that list, often by polling, since a report may come after
 * the menu has closed.
 */
#include "platform/windowcompositing.h"
#include "ui/appdropdown.h"
#include "ui/theme.h"

#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A window holding one dropdown at a given width, the way a form lays it out.
struct Form
{
    // Owns the dropdown as its child, so a test may delete the field early but must not use the
    // pointer afterwards.
    QWidget window;
    AppDropdown *dropdown;
    QList<QVariant> reported;

    explicit Form(int fieldWidth = 300, int windowWidth = 600)
        : dropdown(new AppDropdown(&window))
    {
        window.resize(windowWidth, 400);
        dropdown->setFixedWidth(fieldWidth);
        dropdown->move(20, 20);
        dropdown->setItems({
            {1, QStringLiteral("Room 101")},
            {2, QStringLiteral("Room 102"), false},
            {3, QStringLiteral("Suite")},
        });
        // The callback holds this, so a Form must stay where it was built and not be copied.
        dropdown->setOnChanged([this](const QVariant &value) { reported.append(value); });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // The panel of entries inside the open menu.
    QWidget *panel() const
    {
        QWidget *menu = dropdown->menu();
        // An empty name matches any child, so this takes the first direct child of the menu. The
        // result is null when there is no menu.
        return menu ? menu->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    }

    void clickEntry(int index)
    {
        QWidget *entries = panel();
        QVERIFY(entries);
        // Entries are 36 pixels high below a 4 pixel margin, and 18 reaches the middle of one:
        // index 2 is clicked at y = 4 + 72 + 18 = 94.
        QTest::mouseClick(entries, Qt::LeftButton, {}, QPoint(30, 4 + 36 * index + 18));
    }
};

} // namespace

class TestAppDropdown : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test; the theme applies to the whole application.
    void initTestCase() { applyAppTheme(*qApp); }

    void unmatchedValueShowsThePlaceholder()
    {
        Form form;
        form.dropdown->setPlaceholder(QStringLiteral("Select room…"));
        // No entry has the value 42, so the index is -1 and the placeholder stands in for a label.
        form.dropdown->setValue(42);
        QCOMPARE(form.dropdown->selectedIndex(), -1);
        QCOMPARE(form.dropdown->shownText(), QStringLiteral("Select room…"));

        AppDropdown plain;
        QCOMPARE(plain.shownText(), QStringLiteral("Select…"));
    }

    void laterItemWinsForEqualValues()
    {
        Form form;
        form.dropdown->setItems({{7, QStringLiteral("First")}, {7, QStringLiteral("Second")}});
        form.dropdown->setValue(7);
        QCOMPARE(form.dropdown->selectedIndex(), 1);
        QCOMPARE(form.dropdown->shownText(), QStringLiteral("Second"));
    }

    void choosingAnItemReportsItOnce()
    {
        Form form;
        form.dropdown->setValue(1);
        form.dropdown->openMenu();
        QVERIFY(form.dropdown->isOpen());
        QCOMPARE(form.dropdown->borderColor(), AppColor::brand);
        QCOMPARE(form.dropdown->borderWidth(), 1.5);
        form.clickEntry(2);
        QVERIFY(!form.dropdown->isOpen());
        // Polled, because the report may arrive through the event loop after the menu has closed.
        // The list must hold a single 3, so a double report would fail too.
        QTRY_COMPARE(form.reported, QList<QVariant>{3});
        // The page owns the value: the field still shows the old one until set.
        QCOMPARE(form.dropdown->shownText(), QStringLiteral("Room 101"));
    }

    void choosingTheSelectedItemOrDismissingReportsNothing()
    {
        Form form;
        form.dropdown->setValue(3);
        form.dropdown->openMenu();
        // Index 2 is the entry with value 3, which is already selected, so the click just closes
        // the menu.
        form.clickEntry(2);
        QTRY_VERIFY(!form.dropdown->isOpen());

        form.dropdown->openMenu();
        QTest::keyClick(form.panel(), Qt::Key_Escape);
        QVERIFY(!form.dropdown->isOpen());
        // Gives a late report time to arrive, so that the empty list proves there was none.
        QTest::qWait(20);
        QVERIFY(form.reported.isEmpty());
    }

    void disabledItemCannotBeChosen()
    {
        Form form;
        form.dropdown->openMenu();
        form.clickEntry(1);
        QVERIFY(form.dropdown->isOpen());
        // The keyboard skips it too.
        QTest::keyClick(form.panel(), Qt::Key_Down);
        // With the middle entry disabled, two Down presses and Return must choose value 3, the
        // third entry.
        QTest::keyClick(form.panel(), Qt::Key_Down);
        QTest::keyClick(form.panel(), Qt::Key_Return);
        QVERIFY(!form.dropdown->isOpen());
        QTRY_COMPARE(form.reported, QList<QVariant>{3});
    }

    void noneItemIsReportedAsNone()
    {
        Form form;
        // An invalid QVariant is a value of its own here: choosing "All rooms" must still call the
        // callback, once, with that invalid value.
        form.dropdown->setItems({{QVariant(), QStringLiteral("All rooms")}, {1, QStringLiteral("Room 101")}});
        form.dropdown->setValue(1);
        form.dropdown->openMenu();
        form.clickEntry(0);
        QTRY_COMPARE(form.reported.size(), 1);
        QVERIFY(!form.reported.first().isValid());
    }

    void menuWidth_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("natural");
        QTest::addColumn<int>("expected");
        // The menu grows with its entries up to 220 pixels but is never narrower than the field.
        // For a field of 150, entries of 190 give 190 and entries of 400 give 220; a field of 300
        // stays at 300 even for 500.
        QTest::newRow("narrow field, short entries") << 150 << 100 << 150;
        QTest::newRow("narrow field, long entries") << 150 << 400 << 220;
        QTest::newRow("narrow field, middling entries") << 150 << 190 << 190;
        QTest::newRow("wide field, short entries") << 300 << 100 << 300;
        QTest::newRow("wide field, long entries") << 300 << 500 << 300;
    }

    void menuWidth()
    {
        QFETCH(int, field);
        QFETCH(int, natural);
        QFETCH(int, expected);
        QCOMPARE(dropdownMenuWidth(field, natural), expected);
    }

    void openMenuTakesTheFieldWidthAndSitsUnderIt()
    {
        Form form(300);
        form.dropdown->openMenu();
        QWidget *entries = form.panel();
        QVERIFY(entries);
        QCOMPARE(entries->width(), 300);
        // Starts from the height of the field part, not of the whole widget; the panel sits 4
        // pixels below it.
        const QPoint fieldBottomLeft = form.dropdown->mapToGlobal(QPoint(0, form.dropdown->fieldHeight()));
        QCOMPARE(entries->mapToGlobal(QPoint(0, 0)), fieldBottomLeft + QPoint(0, 4));
        // Three entries of 36 pixels and a margin of 4 above and below: 116.
        QCOMPARE(entries->height(), 3 * 36 + 8);
    }

    void menuAtTheRightEdgeStaysInsideTheWindow()
    {
        Form form(150, 400);
        // The field now spans 250 to 400, up to the window's right edge. A 220 pixel menu starting
        // at 250 would end at 470, so it has to move left and start at 180.
        form.dropdown->move(250, 20);
        form.dropdown->setItems({{1, QStringLiteral("A rather long room name that wants room")}});
        form.dropdown->openMenu();
        QWidget *entries = form.panel();
        QCOMPARE(entries->width(), 220);
        const int windowRight = form.window.mapToGlobal(QPoint(form.window.width(), 0)).x();
        QCOMPARE(entries->mapToGlobal(QPoint(entries->width(), 0)).x(), windowRight);
    }

    void withoutACompositorTheMenuHasNoTranslucentMargin()
    {
        // Under the offscreen platform nothing composes windows, as on an X11 desktop without
        // a compositing manager: a translucent margin there shows as a black frame.
        QVERIFY(!translucentWindowsCompose());
        Form form;
        form.dropdown->openMenu();
        QWidget *menu = form.dropdown->menu();
        QWidget *entries = form.panel();
        QVERIFY(menu && entries);
        QVERIFY(!menu->testAttribute(Qt::WA_TranslucentBackground));
        // The panel fills the menu exactly and has no graphics effect, so nothing is drawn outside
        // the entries.
        QCOMPARE(entries->geometry(), menu->rect());
        QVERIFY(!entries->graphicsEffect());
    }

    void withoutCallbackTheFieldIsDisabled()
    {
        Form form;
        // A null callback disables the field: the click below must create no menu at all.
        form.dropdown->setOnChanged(nullptr);
        QVERIFY(!form.dropdown->isInteractive());
        QCOMPARE(form.dropdown->fillColor(), QColor(0xEE, 0xF1, 0xF6));
        QWidget *box = form.dropdown->findChild<QWidget *>();
        QCOMPARE(box->cursor().shape(), Qt::ArrowCursor);
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(!form.dropdown->isOpen());
        QVERIFY(!form.dropdown->menu());
    }

    void emptyFieldDoesNotOpen()
    {
        Form form;
        form.dropdown->setItems({});
        QWidget *box = form.dropdown->findChild<QWidget *>();
        // A field without entries still counts as enabled, hence the hand cursor; there is just
        // nothing to open.
        QCOMPARE(box->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(!form.dropdown->isOpen());
    }

    void hoverChangesTheBorder()
    {
        Form form;
        // Showing the window may have focused the field, and the first border colour checked is
        // that of an idle one.
        form.dropdown->findChild<QWidget *>()->clearFocus();
        QCOMPARE(form.dropdown->borderColor(), QColor(0xD3, 0xDA, 0xE3));
        QWidget *box = form.dropdown->findChild<QWidget *>();
        // Enter and leave events are sent directly, so the result doesn't depend on where the real
        // pointer is.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(box, &enter);
        QVERIFY(form.dropdown->isHovered());
        QCOMPARE(form.dropdown->borderColor(), QColor(0xD0, 0xD5, 0xDD));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(box, &leave);
        QVERIFY(!form.dropdown->isHovered());
    }

    void validationMessageKeepsTheErrorBorderWhileOpen()
    {
        Form form;
        form.dropdown->setValidator([](const QVariant &value) {
            return value.isValid() ? QString() : QStringLiteral("Select a role");
        });
        // A field never validates on its own.
        QVERIFY(form.dropdown->errorText().isEmpty());
        QVERIFY(!form.dropdown->validate());
        QCOMPARE(form.dropdown->errorText(), QStringLiteral("Select a role"));
        QCOMPARE(form.dropdown->borderColor(), AppColor::error);
        form.dropdown->openMenu();
        // The error beats the open look: the border stays in the error colour at 1.0, not the
        // brand colour at 1.5, and only the ring shows that the menu is open.
        QCOMPARE(form.dropdown->borderColor(), AppColor::error);
        QCOMPARE(form.dropdown->borderWidth(), 1.0);
        QVERIFY(form.dropdown->hasOpenRing());
        QTest::keyClick(form.panel(), Qt::Key_Escape);
        QTRY_VERIFY(!form.dropdown->isOpen());

        // A new value from the page drops the message.
        form.dropdown->setValue(1);
        QVERIFY(form.dropdown->errorText().isEmpty());
        QVERIFY(form.dropdown->validate());
    }

    void pageMayDeleteTheFieldFromTheCallback()
    {
        Form form;
        QPointer<AppDropdown> field = form.dropdown;
        form.dropdown->setOnChanged([&form](const QVariant &value) {
            form.reported.append(value);
            // The deletion comes last, because the callback belongs to the field and its captures
            // may go with it. The QPointer turning null shows that the field is gone.
            delete form.dropdown;
        });
        form.dropdown->openMenu();
        form.clickEntry(0);
        QTRY_VERIFY(!field);
        QCOMPARE(form.reported, QList<QVariant>{1});
    }

    void callbackOfTheOpeningIsTheOneCalled()
    {
        Form form;
        form.dropdown->openMenu();
        int laterCalls = 0;
        // Replaced while the menu is open: the choice still goes to the callback that was set when
        // it opened, so laterCalls stays 0.
        form.dropdown->setOnChanged([&laterCalls](const QVariant &) { ++laterCalls; });
        form.clickEntry(2);
        QTRY_COMPARE(form.reported, QList<QVariant>{3});
        QCOMPARE(laterCalls, 0);
    }
};

// Supplies main() with the QApplication that initTestCase() reaches through qApp.
QTEST_MAIN(TestAppDropdown)
#include "tst_appdropdown.moc"

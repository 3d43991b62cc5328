/*
 * Tests a field that shows chosen options as chips and edits them in a modal dialog. The field
 * does not settle a new choice alone: it reports a list of ids, and its owner hands that list back
 * through setSelected, which the Form helper imitates while recording each report. Two orders
 * matter throughout: the selection keeps the order in which ids were chosen, while chips follow
 * the order of the options. Tests start from a selection, act through chips or dialog, then
 * compare the reports with what the field shows.
 */
#include "ui/theme.h"
#include "ui/appbutton.h"
#include "ui/modaloverlay.h"
#include "ui/multiselectfield.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The order t1, t2, t3 is the one the chips must follow, whatever order a test selects them in.
const QList<MultiSelectOption> tagOptions{{QStringLiteral("t1"), QStringLiteral("Spicy"), QColor(0xC5, 0x20, 0x20)},
                                          {QStringLiteral("t2"), QStringLiteral("Chef's special"), QColor(0x85, 0x53, 0x00)},
                                          {QStringLiteral("t3"), QStringLiteral("New"), QColor(0x5B, 0x54, 0xBB)}};

// A form holding one field whose owner keeps the selection, as the item form does.
struct Form
{
    // A failed exposure check leaves only this constructor, so the test goes on with the form but
    // is marked as failed.
    explicit Form(QList<MultiSelectOption> options = tagOptions, QStringList selected = {}, QString noun = QStringLiteral("tag"))
        : field(new MultiSelectField(noun, QStringLiteral("No tags available. Create tags first.")))
    {
        window.resize(520, 600);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addStretch();
        field->setOptions(std::move(options));
        field->setSelected(std::move(selected));
        // Records first, then writes the choice back as an owner would; without that second step
        // the field would keep showing the old choice. The callback holds this, so a Form must
        // stay where it was built.
        field->setOnChanged([this](const QStringList &ids) {
            reported.append(ids);
            field->setSelected(ids);
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // Null while no dialog is open, which the tests use to tell whether one is.
    ModalOverlay *overlay() const { return window.findChild<ModalOverlay *>(); }

    QWidget window;
    // Owned by window, since adding it to the layout makes it a child.
    MultiSelectField *field;
    QList<QStringList> reported;
};

} // namespace

class TestMultiSelectField : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Applied once, before any widget exists, so that all forms are built with the application's
    // look.
    void initTestCase() { applyAppTheme(*qApp); }

    // Zero gives the prompt in the plural, one the singular and more than one the plural again.
    // The noun is put in as it is, so "add-on" with 3 reads "3 add-ons selected".
    void triggerTexts_data()
    {
        QTest::addColumn<QString>("noun");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("no tag") << "tag" << 0 << "Select tags...";
        QTest::newRow("one tag") << "tag" << 1 << "1 tag selected";
        QTest::newRow("two tags") << "tag" << 2 << "2 tags selected";
        QTest::newRow("no add-on") << "add-on" << 0 << "Select add-ons...";
        QTest::newRow("three add-ons") << "add-on" << 3 << "3 add-ons selected";
    }
    void triggerTexts()
    {
        QFETCH(QString, noun);
        QFETCH(int, count);
        QFETCH(QString, text);
        QCOMPARE(multiSelectTriggerText(noun, count), text);
    }

    // Selected as t3, t1 but shown as t1, t3, because chips are placed in option order.
    void chipsFollowTheOptionOrder()
    {
        Form form(tagOptions, {"t3", "t1"});
        QCOMPARE(form.field->triggerText(), QStringLiteral("2 tags selected"));
        QCOMPARE(form.field->trigger()->text(), QStringLiteral("2 tags selected"));
        QCOMPARE(form.field->chipIds(), (QStringList{"t1", "t3"}));
    }

    // Even with two ids selected, a field without options has no trigger, chips or dialog.
    // openDialog returns null here, so a caller must check its result.
    void noOptionsShowOnlyTheEmptyText()
    {
        Form form({}, {"t1", "t2"});
        QVERIFY(!form.field->trigger());
        QVERIFY(form.field->chipIds().isEmpty());
        QVERIFY(!form.field->openDialog());
        QVERIFY(!form.overlay());
        const auto labels = form.field->findChildren<QLabel *>();
        QVERIFY(std::any_of(labels.cbegin(), labels.cend(), [](const QLabel *label) {
            return label->isVisible() && label->text() == u"No tags available. Create tags first.";
        }));
    }

    // A tag deleted meanwhile is still counted but has no chip, and it stays chosen while the
    // others are removed.
    void unknownIdIsCountedWithoutAChip()
    {
        Form form(tagOptions, {"gone", "t2"});
        QCOMPARE(form.field->triggerText(), QStringLiteral("2 tags selected"));
        QCOMPARE(form.field->chipIds(), QStringList{"t2"});

        form.field->removeChip(QStringLiteral("t2"));
        // One report, holding the one id that is left. Dropping ids that match no option would
        // have made it empty.
        QCOMPARE(form.reported, (QList<QStringList>{{"gone"}}));
        QCOMPARE(form.field->triggerText(), QStringLiteral("1 tag selected"));
        QVERIFY(form.field->chipIds().isEmpty());
    }

    void removingTheLastChipEmptiesTheChoice()
    {
        Form form(tagOptions, {"t1"});
        const auto buttons = form.field->findChildren<QAbstractButton *>();
        // The chip's button shows no plain text to search for, so it is found by its accessible
        // name, which carries the option's label.
        const auto remove = std::find_if(buttons.cbegin(), buttons.cend(), [](const QAbstractButton *button) {
            return button->isVisible() && button->accessibleName() == u"Remove Spicy";
        });
        QVERIFY(remove != buttons.cend());
        QTest::mouseClick(*remove, Qt::LeftButton);
        // One report of an empty list, which differs from no report at all.
        QCOMPARE(form.reported, (QList<QStringList>{{}}));
        QCOMPARE(form.field->triggerText(), QStringLiteral("Select tags..."));
        QVERIFY(form.field->chipIds().isEmpty());
    }

    // Removing t1 from t3, t1, t2 leaves t3, t2. The report keeps the chosen order and is not
    // sorted like the chips.
    void removeKeepsTheOrderOfTheRest()
    {
        Form form(tagOptions, {"t3", "t1", "t2"});
        form.field->removeChip(QStringLiteral("t1"));
        QCOMPARE(form.reported, (QList<QStringList>{{"t3", "t2"}}));
    }

    void doneHandsOnTheDialogsList()
    {
        Form form(tagOptions, {"t2"});
        QTest::mouseClick(form.field->trigger(), Qt::LeftButton);
        QVERIFY(form.overlay());
        auto *dialog = form.window.findChild<MultiSelectDialog *>();
        QVERIFY(dialog);
        QCOMPARE(dialog->selection(), QStringList{"t2"});
        // Each toggle of an unchosen id adds it at the end, so t2 grows to t2, t3, t1. That is the
        // list reported, while the chips come out as t1, t2, t3.
        dialog->toggle(QStringLiteral("t3"));
        dialog->toggle(QStringLiteral("t1"));
        dialog->doneButton()->click();
        QCOMPARE(form.reported, (QList<QStringList>{{"t2", "t3", "t1"}}));
        QCOMPARE(form.field->chipIds(), (QStringList{"t1", "t2", "t3"}));
    }

    // Done reports even when nothing was toggled, and the id without an option passes through the
    // dialog unharmed.
    void doneWithoutChangesReportsTheSameList()
    {
        Form form(tagOptions, {"t3", "gone"});
        MultiSelectDialog *dialog = form.field->openDialog();
        QVERIFY(dialog);
        dialog->doneButton()->click();
        QCOMPARE(form.reported, (QList<QStringList>{{"t3", "gone"}}));
    }

    // The cancel button and dismissing the overlay are separate ways out, and both must throw away
    // the dialog's changes.
    void cancelOrDismissReportsNothing_data()
    {
        QTest::addColumn<bool>("dismiss");
        QTest::newRow("cancel") << false;
        QTest::newRow("dismiss") << true;
    }
    void cancelOrDismissReportsNothing()
    {
        QFETCH(bool, dismiss);
        Form form(tagOptions, {"t1"});
        MultiSelectDialog *dialog = form.field->openDialog();
        // Takes t1 out and puts t2 in, so the dialog's list differs from the owner's choice both
        // ways and any leak of it would show.
        dialog->toggle(QStringLiteral("t1"));
        dialog->toggle(QStringLiteral("t2"));
        if (dismiss)
            form.overlay()->dismiss();
        else
            dialog->cancelButton()->click();
        QVERIFY(form.reported.isEmpty());
        QCOMPARE(form.field->selected(), QStringList{"t1"});

        // The next opening starts from the owner's choice, not the cancelled one.
        QTRY_VERIFY(!form.overlay());
        // Opened only after the old overlay is gone, since closing may take a moment and the new
        // dialog must not be mistaken for the old one.
        MultiSelectDialog *again = form.field->openDialog();
        QCOMPARE(again->selection(), QStringList{"t1"});
    }

    // Set QUORVANE_SCREENSHOT_DIR to keep a picture of the field for a look.
    void screenshot()
    {
        const QString folder = qEnvironmentVariable("QUORVANE_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("no screenshot folder");
        Form tags(tagOptions, {"t1", "t2", "t3"});
        auto *addOns = new MultiSelectField(QStringLiteral("add-on"), QStringLiteral("No add-ons available. Create add-ons first."));
        addOns->setOptions({{QStringLiteral("a1"), QStringLiteral("Extra cheese"), {}, QStringLiteral("+₹40")},
                            {QStringLiteral("a2"), QStringLiteral("Butter"), {}, QStringLiteral("+₹20.50")}});
        addOns->setSelected({QStringLiteral("a1"), QStringLiteral("a2")});
        // Gets no options, so the picture also shows the field's empty text.
        auto *none = new MultiSelectField(QStringLiteral("add-on"), QStringLiteral("No add-ons available. Create add-ons first."));
        auto *empty = new MultiSelectField(QStringLiteral("tag"), {});
        empty->setOptions(tagOptions);
        // The cast is sound because Form gives its window a QVBoxLayout. The fields go in at 1 to
        // 3, behind the first field and before the stretch.
        auto *layout = static_cast<QVBoxLayout *>(tags.window.layout());
        layout->insertWidget(1, addOns);
        layout->insertWidget(2, empty);
        layout->insertWidget(3, none);
        // Lets the new widgets be laid out and shown before the picture is taken.
        QCoreApplication::processEvents();
        QVERIFY(tags.window.grab().save(QDir(folder).filePath(QStringLiteral("multiselectfield.png"))));
    }
};

QTEST_MAIN(TestMultiSelectField)
#include "tst_multiselectfield.moc"

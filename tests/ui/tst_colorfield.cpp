/*
 * Types into a ColorField, moves the focus and picks from its swatch dialog, and checks what it
 * reports to its owner. Form is the shared fixture: it records the reports but does not set them
 * back, so a test can tell the typed text from the value held by the page. Typing reports the
 * trimmed text as it stands, whereas Return commits it, putting the fallback in place of anything
 * that is not a colour. Reports of a commit or a picked swatch are awaited, as they may arrive
 * after the event that caused them.
 */
#include "ui/colorfield.h"
#include "ui/colorswatchpickerdialog.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Committed in place of text that is no #RRGGBB colour. It is not one of the dialog's swatches,
// which one of the tests relies on.
const QString fallback = QStringLiteral("#f59e0b");

// A form with the colour field and a second field to move the focus to.
struct Form
{
    QWidget window;
    ColorField *field;
    QLineEdit *other;
    QStringList reported;

    // Both fields are created without a parent; adding them to the layout makes them children of
    // window, which then deletes them.
    explicit Form(const QString &value = QStringLiteral("#5B54BB"))
        : field(new ColorField(QStringLiteral("Custom"), value, fallback))
        , other(new QLineEdit)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        field->setOnChanged([this](const QString &hex) { reported.append(hex); });
        window.resize(400, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Focus changes reach a widget only in an active window, and the test of leaving the field
        // depends on them.
        window.activateWindow();
    }

    // Clears the field before typing. With an empty text the Delete key alone makes the edit, so
    // that case is reported as well.
    void type(const QString &text)
    {
        field->lineEdit()->setFocus();
        field->lineEdit()->selectAll();
        QTest::keyClick(field->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(field->lineEdit(), text);
    }
};

QColor swatchColour(ColorField *field)
{
    // The centre is taken from the size of the grabbed image, not of the widget, so it is right on
    // scaled displays too, and it keeps clear of the border.
    const QImage image = field->swatch()->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

class TestColorField : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { applyAppTheme(*qApp); }

    // Only a hash with six hexadecimal digits is kept, in the case it was typed; blanks around it
    // are trimmed first. Short forms, alpha and a missing hash all give the fallback.
    void commitOnReturn_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("committed");
        QTest::newRow("upper case kept") << "#ABCDEF" << "#ABCDEF";
        QTest::newRow("lower case kept") << "#0a1b2c" << "#0a1b2c";
        QTest::newRow("three digits") << "#abc" << fallback;
        QTest::newRow("without hash") << "5b54bb" << fallback;
        QTest::newRow("with alpha") << "#5B54BBFF" << fallback;
        QTest::newRow("not hexadecimal") << "#5G54BB" << fallback;
        QTest::newRow("empty") << "" << fallback;
        QTest::newRow("blanks around are dropped") << " #0a1b2c  " << "#0a1b2c";
    }

    void commitOnReturn()
    {
        QFETCH(QString, typed);
        QFETCH(QString, committed);
        Form form;
        form.type(typed);
        // Typing reports the text as typed; Return then reports the committed colour.
        QCOMPARE(form.reported.value(form.reported.size() - 1), typed.trimmed());
        // Typing has already made several reports, so their count is noted and only what follows
        // is compared. Return must add exactly one, even if the colour equals the last one typed.
        const qsizetype typedReports = form.reported.size();
        QTest::keyClick(form.field->lineEdit(), Qt::Key_Return);
        QCOMPARE(form.field->lineEdit()->text(), committed);
        QTRY_COMPARE(form.reported.mid(typedReports), QStringList{committed});
    }

    void typedTextIsReportedAtOnce_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reported");
        QTest::addColumn<QString>("error");
        QTest::newRow("a colour") << "#0a1b2c" << "#0a1b2c" << "";
        QTest::newRow("a colour with blanks around") << " #0A1B2C " << "#0A1B2C" << "";
        QTest::newRow("not yet a colour") << "#0a1" << "#0a1" << "Invalid color format. Use #RRGGBB";
    }
    // A form whose Save is pressed right after the typing (a button takes no focus, so the
    // field is never left) finds what the field shows; a text that is no colour says so.
    void typedTextIsReportedAtOnce()
    {
        QFETCH(QString, typed);
        QFETCH(QString, reported);
        QFETCH(QString, error);
        Form form;
        // Replaces the recording callback with one that also sets the value back, as a live page
        // does after each key. The field must survive this without its text being rewritten: "
        // #0A1B2C " is reported trimmed but keeps its blanks on screen.
        form.field->setOnChanged([&form](const QString &hex) {
            form.reported.append(hex);
            form.field->setValue(hex);
        });
        form.type(typed);
        QCOMPARE(form.reported.last(), reported);
        QCOMPARE(form.field->value(), reported);
        QCOMPARE(form.field->lineEdit()->text(), typed);
        QCOMPARE(form.field->errorText(), error);
        if (error.isEmpty())
            QCOMPARE(swatchColour(form.field), QColor(reported));
    }

    // Losing the focus commits just as Return does, and reports once even though nothing was
    // edited.
    void leavingTheFieldCommitsAnUnchangedText()
    {
        Form form(QStringLiteral("#112233"));
        form.field->lineEdit()->setFocus();
        form.other->setFocus();
        QTRY_COMPARE(form.reported, QStringList{QStringLiteral("#112233")});
    }

    // Form does not set values back, so the page value stays #112233 while #FF0000 is typed. The
    // swatch is expected to turn red once setValue passes on the reported colour.
    void swatchShowsThePageValueNotTheTypedText()
    {
        Form form(QStringLiteral("#112233"));
        QCOMPARE(swatchColour(form.field), QColor(QStringLiteral("#112233")));
        form.type(QStringLiteral("#FF0000"));
        QCOMPARE(swatchColour(form.field), QColor(QStringLiteral("#112233")));
        QTest::keyClick(form.field->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(form.reported.value(form.reported.size() - 1), QStringLiteral("#FF0000"));
        form.field->setValue(form.reported.last());
        QCOMPARE(swatchColour(form.field), QColor(QStringLiteral("#FF0000")));
    }

    void newValueReplacesTheTextOnlyWhenItDiffers()
    {
        Form form(QStringLiteral("#112233"));
        form.field->setValue(QStringLiteral("#445566"));
        QCOMPARE(form.field->lineEdit()->text(), QStringLiteral("#445566"));

        // A value equal to the text leaves the text, and the cursor, alone.
        form.type(QStringLiteral("#778899"));
        // Position 3 serves as a marker: QLineEdit moves the cursor to the end when its text is
        // set, so it survives only if the text is left alone.
        form.field->lineEdit()->setCursorPosition(3);
        form.field->setValue(QStringLiteral("#778899"));
        QCOMPARE(form.field->lineEdit()->cursorPosition(), 3);
        // The previous value again while the text differs: nothing new, the text stays.
        form.field->setValue(QStringLiteral("#778899"));
        QCOMPARE(form.field->lineEdit()->text(), QStringLiteral("#778899"));
    }

    void swatchDialogListsTheColoursAndMarksTheCurrentOne()
    {
        const QStringList &colors = ColorSwatchPickerDialog::swatchColors();
        QCOMPARE(colors.size(), 21);
        QCOMPARE(colors.first(), QStringLiteral("#855300"));
        QCOMPARE(colors[5], QStringLiteral("#5b54bb"));
        QCOMPARE(colors.last(), QStringLiteral("#f4f2ef"));

        ColorSwatchPickerDialog dialog(QStringLiteral("Accent Color"), QStringLiteral("#5B54BB"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Accent Color"));
        QCOMPARE(dialog.swatches().size(), 21);
        // Swatch 5 is listed as #5b54bb and the dialog was given #5B54BB, so the match must ignore
        // case.
        for (int i = 0; i < 21; ++i)
            QCOMPARE(dialog.swatches()[i]->property("current").toBool(), i == 5);
    }

    // The swatch picked is the one already marked, yet it still counts as a choice: the text
    // changes to the lower case of the list and one report follows without Return.
    void pickingASwatchSetsTheTextAndReportsIt()
    {
        Form form(QStringLiteral("#5B54BB"));
        QTest::mouseClick(form.field->swatch(), Qt::LeftButton);
        ColorSwatchPickerDialog *dialog = form.field->pickerDialog();
        QVERIFY(dialog);
        QVERIFY(dialog->swatches()[5]->property("current").toBool());
        QTest::mouseClick(dialog->swatches()[5], Qt::LeftButton);
        QCOMPARE(form.field->lineEdit()->text(), QStringLiteral("#5b54bb"));
        QTRY_COMPARE(form.reported, QStringList{QStringLiteral("#5b54bb")});
        QTRY_VERIFY(!form.field->pickerDialog());
    }

    void dialogMarksTheFallbackForAnInvalidValue()
    {
        Form form(QStringLiteral("not a colour"));
        form.field->openPicker();
        const QStringList &colors = ColorSwatchPickerDialog::swatchColors();
        // The fallback is no swatch: nothing is marked.
        for (QWidget *swatch : form.field->pickerDialog()->swatches())
            QVERIFY(!swatch->property("current").toBool());
        // Closes the first dialog so that the next openPicker starts with the new fallback.
        form.field->pickerDialog()->reject();

        form.field->setFallback(QStringLiteral("#C52020"));
        form.field->openPicker();
        const QList<QWidget *> swatches = form.field->pickerDialog()->swatches();
        // The list holds this colour in lower case, hence the lower-case lookup for a fallback set
        // in upper case.
        QVERIFY(swatches[colors.indexOf(QStringLiteral("#c52020"))]->property("current").toBool());
    }

    void cancellingTheDialogChangesNothing()
    {
        Form form(QStringLiteral("#112233"));
        form.field->openPicker();
        // Turns null when the dialog is destroyed, which lets the test wait for that without
        // touching a deleted object.
        QPointer<ColorSwatchPickerDialog> dialog = form.field->pickerDialog();
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!dialog);
        QTest::qWait(10);
        QCOMPARE(form.field->lineEdit()->text(), QStringLiteral("#112233"));
        QVERIFY(form.reported.isEmpty());
    }

    // The owner may delete the field while handling its report, so the field must not use itself
    // after calling back. From then on form.field dangles, and only the QPointer can tell that the
    // field is gone.
    void pageMayReplaceTheFieldFromTheCallback()
    {
        Form form;
        QPointer<ColorField> field = form.field;
        form.field->setOnChanged([&form](const QString &hex) {
            form.reported.append(hex);
            // Deleting the field also takes it out of window's children, so window does not delete
            // it a second time.
            delete form.field;
        });
        form.field->openPicker();
        QTest::mouseClick(form.field->pickerDialog()->swatches()[0], Qt::LeftButton);
        QTRY_VERIFY(!field);
        QCOMPARE(form.reported, QStringList{QStringLiteral("#855300")});
    }
};

QTEST_MAIN(TestColorField)
#include "tst_colorfield.moc"

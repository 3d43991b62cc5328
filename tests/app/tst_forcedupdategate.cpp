/*
 * Checks the gate that replaces the app with a blocking screen while the running version is below
 * the required minimum. A fixture holds the update state, the app's widget and the gate; tests
 * change the state and then read what the gate shows, with no event loop in between except where a
 * layout has to settle. They cover when it blocks, how it lifts, what happens to open dialogs, and
 * how the button, bar and error line follow an install.
 */
#include "app/gates/forcedupdategate.h"
#include "app/shell/updateactionbutton.h"
#include "ui/theme.h"
#include "ui/linearprogress.h"
#include "support/updatestates.h"
#include "ui/confirmdialog.h"
#include "ui/daterangepicker.h"
#include "ui/modaloverlay.h"

#include <QDialog>
#include <QLabel>
#include <QTest>

// Lets the builder travel through the test table as a column of its own type.
Q_DECLARE_METATYPE(UpdateStateBuilder)

namespace {

struct Fixture
{
    Fixture()
        : app(new QLabel(QStringLiteral("the app")))
        , gate(app, state, [this] { ++installCount; })
    {
        gate.resize(800, 600);
        gate.show();
    }

    // Replaces the whole state, so nothing from an earlier call is carried over.
    void set(const UpdateStateBuilder &builder) { state.set(builder.build()); }

    State<UpdateState> state;
    int installCount = 0;
    QLabel *app;
    // Declared last because its constructor takes the members above; it is also destroyed first,
    // while the state still exists.
    ForcedUpdateGate gate;
};

} // namespace

class TestForcedUpdateGate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { applyAppTheme(*qApp); }

    void blocksOnlyBelowTheMinimum_data()
    {
        QTest::addColumn<UpdateStateBuilder>("builder");
        QTest::addColumn<bool>("blocks");

        QTest::newRow("running version below the minimum") << UpdateStateBuilder().minimumAt(QStringLiteral("1.4.1")) << true;
        // Equality lets the app through: the comparison is strictly "below", so 1.4.1 blocks and
        // 1.4 does not.
        QTest::newRow("minimum equal to the running version") << UpdateStateBuilder().minimumAt(QStringLiteral("1.4")) << false;
        QTest::newRow("minimum below the running version") << UpdateStateBuilder().minimumAt(QStringLiteral("1.2")) << false;
        QTest::newRow("no minimum") << UpdateStateBuilder() << false;
        // Without a running version there is nothing to compare, so even a minimum of 9 does not
        // block.
        QTest::newRow("running version unknown")
            << UpdateStateBuilder().running(QString()).minimumAt(QStringLiteral("9")) << false;
        QTest::newRow("put off with Later makes no difference")
            << UpdateStateBuilder().minimumAt(QStringLiteral("1.5")).putOff() << true;
    }

    void blocksOnlyBelowTheMinimum()
    {
        QFETCH(UpdateStateBuilder, builder);
        QFETCH(bool, blocks);
        Fixture f;
        QVERIFY(f.app->isVisible());
        f.set(builder);
        QCOMPARE(f.gate.isBlocking(), blocks);
        QCOMPARE(f.app->isVisible(), !blocks);
        // The pointer is tested first, since there may be no blocking screen at all.
        QCOMPARE(f.gate.blockingScreen() && f.gate.blockingScreen()->isVisible(), blocks);
    }

    void noDialogOfTheAppStaysAboveTheGate()
    {
        Fixture f;
        QList<bool> confirmations;
        showConfirmDialog(f.app, {QStringLiteral("Check out?"), QStringLiteral("Room 204"), QStringLiteral("Check out")},
                          [&confirmations](bool confirmed) { confirmations.append(confirmed); });
        CalendarRangePicker picker;
        QList<std::optional<DateRange>> ranges;
        picker.pick(f.app, QDate(2026, 3, 5), std::nullopt,
                    [&ranges](std::optional<DateRange> picked) { ranges.append(picked); });
        // Makes sure an overlay really was open inside the gate; otherwise the checks below would
        // prove nothing.
        QVERIFY(f.gate.findChild<ModalOverlay *>());

        f.set(UpdateStateBuilder().minimumAt(QStringLiteral("1.5")));
        QVERIFY(f.gate.isBlocking());
        // Blocking answers both open questions exactly once, as if the user had declined: false
        // for the confirmation, no range for the picker.
        QCOMPARE(confirmations, QList<bool>{false});
        QCOMPARE(ranges, (QList<std::optional<DateRange>>{std::nullopt}));
        // Looks at visibility rather than existence, so a closed dialog may still be a child of
        // the gate.
        for (QWidget *child : f.gate.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (qobject_cast<ModalOverlay *>(child) || qobject_cast<QDialog *>(child))
                QVERIFY(!child->isVisible());
        }
    }

    void liftsWhenTheManifestGoes()
    {
        Fixture f;
        f.set(UpdateStateBuilder().minimumAt(QStringLiteral("1.5")));
        QVERIFY(f.gate.isBlocking());
        // Takes away the manifest alone; the running version stays as it was.
        f.state.update([](UpdateState &state) { state.manifest.reset(); });
        QVERIFY(!f.gate.isBlocking());
        QVERIFY(f.app->isVisible());
    }

    void explainsAndOffersTheUpdate()
    {
        Fixture f;
        // The part after the plus sign is not shown to the user: 1.4.0+9 appears as 1.4.0 and
        // 2.0.1+3 as 2.0.1.
        f.set(UpdateStateBuilder().running(QStringLiteral("1.4.0+9")).offering(QStringLiteral("2.0.1+3")).minimumAt(QStringLiteral("2")));
        QCOMPARE(f.gate.explanation()->text(),
                 QStringLiteral("This version (1.4.0) no longer works with the server. Version 2.0.1 is ready and "
                                "takes a few seconds to install."));
        QCOMPARE(f.gate.actionButton()->text(), QStringLiteral("Update"));
        QVERIFY(!f.gate.errorLine()->isVisible());
        QVERIFY(!f.gate.progressBar()->isVisible());
        // The full width of the column, which is as wide as it may be in an 800-wide window.
        QTRY_COMPARE(f.gate.actionButton()->width(), ForcedUpdateGate::columnWidth);

        QTest::mouseClick(f.gate.actionButton(), Qt::LeftButton);
        QCOMPARE(f.installCount, 1);
    }

    void followsTheInstall_data()
    {
        QTest::addColumn<UpdateStateBuilder>("builder");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("barShown");
        QTest::addColumn<QString>("error");

        // The minimum of 1.5 is in each row, since the install is followed on the blocking screen.
        const UpdateStateBuilder required = UpdateStateBuilder().minimumAt(QStringLiteral("1.5"));
        auto in = [required](UpdatePhase phase, std::optional<double> progress, const QString &error) {
            UpdateStateBuilder builder = required;
            builder.phase = phase;
            builder.progress = progress;
            builder.error = error;
            return builder;
        };
        // 0.456 is 45.6 percent and must be rounded to 46; cutting it off would give 45.
        QTest::newRow("downloading") << in(UpdatePhase::downloading, 0.456, {}) << "Downloading 46%" << false << true << "";
        // With no known progress the label has no percentage and the bar runs as indeterminate.
        QTest::newRow("downloading without a size")
            << in(UpdatePhase::downloading, std::nullopt, {}) << "Downloading…" << false << true << "";
        QTest::newRow("installing") << in(UpdatePhase::installing, std::nullopt, {}) << "Installing…" << false << false << "";
        // A failure enables the button again under a new label, so the user can retry from the
        // blocking screen.
        QTest::newRow("failed") << in(UpdatePhase::failed, std::nullopt, QStringLiteral("No luck."))
                                << "Try again" << true << false << "No luck.";
    }

    void followsTheInstall()
    {
        QFETCH(UpdateStateBuilder, builder);
        QFETCH(QString, label);
        QFETCH(bool, enabled);
        QFETCH(bool, barShown);
        QFETCH(QString, error);
        Fixture f;
        f.set(builder);

        QCOMPARE(f.gate.actionButton()->text(), label);
        QCOMPARE(f.gate.actionButton()->isEnabled(), enabled);
        QCOMPARE(f.gate.progressBar()->isVisible(), barShown);
        if (barShown)
            QCOMPARE(f.gate.progressBar()->isIndeterminate(), !builder.progress);
        QCOMPARE(f.gate.errorLine()->isVisible(), !error.isEmpty());
        QCOMPARE(f.gate.errorLine()->text(), error);
    }
};

QTEST_MAIN(TestForcedUpdateGate)
#include "tst_forcedupdategate.moc"

/*
 * Sets update states on a live UpdateBanner and checks what the user gets: whether it shows, its
 * text, its buttons and its progress bar. Most tests go through Fixture, which holds the state,
 * the window and the click counters; setting the state is what drives the banner. Data-driven
 * tests describe states with UpdateStateBuilder, and one test calls updateBannerMessage directly
 * to look at the markup.
 */
#include "app/shell/updateactionbutton.h"
#include "app/shell/updatebanner.h"
#include "ui/theme.h"
#include "ui/linearprogress.h"
#include "support/updatestates.h"

#include <QLabel>
#include <QTest>
#include <QTextDocument>
#include <QVBoxLayout>

// Lets the builder travel through addColumn() and QFETCH(), which need a registered metatype.
Q_DECLARE_METATYPE(UpdateStateBuilder)

namespace {

// Renders the rich text and returns what a reader would see: tags vanish, and escaped markup comes
// back as literal characters.
QString plainText(const QString &richText)
{
    QTextDocument document;
    document.setHtml(richText);
    return document.toPlainText();
}

// A banner in a shown window, over a state the test sets, counting its actions.
struct Fixture
{
    Fixture()
        : banner(*new UpdateBanner(state, {[this] { ++laterCount; }, [this] { ++installCount; }}, &window))
    {
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(&banner);
        layout->addStretch(1);
        window.resize(900, 200);
        window.show();
    }

    void set(const UpdateStateBuilder &builder) { state.set(builder.build()); }

    // The order of the members matters. State and window are built before the banner that uses
    // them, and on destruction the window deletes the banner, its child, while state is still
    // alive. The banner member is just a reference and owns nothing.
    State<UpdateState> state;
    int laterCount = 0;
    int installCount = 0;
    QWidget window;
    UpdateBanner &banner;
};

} // namespace

class TestUpdateBanner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { applyAppTheme(*qApp); }

    void showsOnlyAnOfferedUpdate_data()
    {
        QTest::addColumn<UpdateStateBuilder>("builder");
        QTest::addColumn<bool>("shown");

        QTest::newRow("newer version") << UpdateStateBuilder() << true;
        QTest::newRow("no manifest") << UpdateStateBuilder().offering(QString()) << false;
        QTest::newRow("put off with Later") << UpdateStateBuilder().putOff() << false;
        // The builder offers 1.5.0 by default against a running 1.4. A minimum of 1.4.1 is above
        // 1.4, so the update is required and the banner stays hidden; a minimum of 1.4 is already
        // met, so the offer shows.
        QTest::newRow("required: the gate shows it") << UpdateStateBuilder().minimumAt(QStringLiteral("1.4.1")) << false;
        QTest::newRow("minimum equal to the running version") << UpdateStateBuilder().minimumAt(QStringLiteral("1.4")) << true;
        QTest::newRow("minimum below the running version") << UpdateStateBuilder().minimumAt(QStringLiteral("1.3")) << true;
    }

    void showsOnlyAnOfferedUpdate()
    {
        QFETCH(UpdateStateBuilder, builder);
        QFETCH(bool, shown);
        Fixture f;
        // The window is already shown, so this means that the banner hides itself for a default
        // state.
        QVERIFY(!f.banner.isVisible());
        f.set(builder);
        QCOMPARE(f.banner.isVisible(), shown);
    }

    void followsTheInstall_data()
    {
        QTest::addColumn<UpdateStateBuilder>("builder");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("barShown");

        QTest::newRow("idle") << UpdateStateBuilder() << "Update now" << false << false;
        // 0.456 is shown rounded as 46%. A progress of 0.0 counts as known and gives 0%, while no
        // progress at all gives the label without a number; the bar shows in all three downloading
        // rows.
        QTest::newRow("downloading with a known size")
            << UpdateStateBuilder().inPhase(UpdatePhase::downloading).atProgress(0.456) << "Downloading 46%" << true << true;
        QTest::newRow("downloading at the start")
            << UpdateStateBuilder().inPhase(UpdatePhase::downloading).atProgress(0.0) << "Downloading 0%" << true << true;
        QTest::newRow("downloading without a size")
            << UpdateStateBuilder().inPhase(UpdatePhase::downloading) << "Downloading…" << true << true;
        QTest::newRow("installing") << UpdateStateBuilder().inPhase(UpdatePhase::installing) << "Installing…" << true << false;
        QTest::newRow("failed")
            << UpdateStateBuilder().inPhase(UpdatePhase::failed).failingWith(QStringLiteral("Boom")) << "Try again" << false << false;
    }

    void followsTheInstall()
    {
        QFETCH(UpdateStateBuilder, builder);
        QFETCH(QString, label);
        QFETCH(bool, busy);
        QFETCH(bool, barShown);
        Fixture f;
        f.set(builder);

        UpdateActionButton *action = f.banner.actionButton();
        QCOMPARE(action->text(), label);
        QCOMPARE(action->isEnabled(), !busy);
        QCOMPARE(action->isSpinnerShown(), busy);
        QCOMPARE(f.banner.laterButton()->isVisible(), !busy);
        QCOMPARE(f.banner.progressBar()->isVisible(), barShown);
        if (barShown)
            QCOMPARE(f.banner.progressBar()->progress(), builder.progress);

        // A disabled button ignores the click, so a busy banner must leave the count at 0.
        QTest::mouseClick(action, Qt::LeftButton);
        QCOMPARE(f.installCount, busy ? 0 : 1);
    }

    void laterPutsTheOfferOff()
    {
        Fixture f;
        f.set(UpdateStateBuilder());
        QTest::mouseClick(f.banner.laterButton(), Qt::LeftButton);
        QCOMPARE(f.laterCount, 1);
        QCOMPARE(f.installCount, 0);
    }

    void message_data()
    {
        QTest::addColumn<UpdateStateBuilder>("builder");
        QTest::addColumn<QString>("text");

        QTest::newRow("version alone") << UpdateStateBuilder() << "Quorvane Admin 1.5.0 is available";
        QTest::newRow("with notes") << UpdateStateBuilder().withNotes(QStringLiteral("Faster orders page."))
                                    << "Quorvane Admin 1.5.0 is available — Faster orders page.";
        // The error text takes the place of the notes, whereas installing keeps the notes and adds
        // its own ending.
        QTest::newRow("a failure replaces the notes")
            << UpdateStateBuilder().withNotes(QStringLiteral("Faster orders page.")).inPhase(UpdatePhase::failed).failingWith(QStringLiteral("It broke."))
            << "Quorvane Admin 1.5.0 is available — It broke.";
        QTest::newRow("installing")
            << UpdateStateBuilder().withNotes(QStringLiteral("Fixes.")).inPhase(UpdatePhase::installing)
            << "Quorvane Admin 1.5.0 is available — Fixes. — the app will reopen in a moment.";
        // Unescaped, the b tags and the image would disappear from the plain text; getting them
        // back verbatim shows that the notes were escaped.
        QTest::newRow("markup in the notes is text")
            << UpdateStateBuilder().withNotes(QStringLiteral("<b>bold</b> & <img src=x>"))
            << "Quorvane Admin 1.5.0 is available — <b>bold</b> & <img src=x>";
    }

    void message()
    {
        QFETCH(UpdateStateBuilder, builder);
        QFETCH(QString, text);
        Fixture f;
        f.set(builder);
        QCOMPARE(plainText(f.banner.message()->text()), text);
    }

    void errorIsInTheErrorColour()
    {
        const QString message = updateBannerMessage(
            UpdateStateBuilder().inPhase(UpdatePhase::failed).failingWith(QStringLiteral("It broke.")).build());
        QVERIFY(message.contains(AppColor::error.name()));
        QVERIFY(!updateBannerMessage(UpdateStateBuilder().build()).contains(AppColor::error.name()));
    }

    void buttonsMoveBelowTheMessageWhenNarrow()
    {
        Fixture f;
        f.set(UpdateStateBuilder().withNotes(QStringLiteral("A long note about everything that this release changes for the front desk.")));
        f.window.resize(1400, 200);
        // Layout may follow the resize later, so the check polls. When wide, the button's top lies
        // above the message's height, which puts the two side by side.
        QTRY_VERIFY(f.banner.actionButton()->mapTo(&f.banner, QPoint()).y() < f.banner.message()->height());
        f.window.resize(420, 300);
        // When narrow, the button must start at or below the message's bottom edge, both in banner
        // coordinates: a message at y 8 with height 40 needs a button at y 48 or more.
        QTRY_VERIFY(f.banner.actionButton()->mapTo(&f.banner, QPoint()).y()
                    >= f.banner.message()->mapTo(&f.banner, QPoint(0, f.banner.message()->height())).y());
    }
};

QTEST_MAIN(TestUpdateBanner)
#include "tst_updatebanner.moc"

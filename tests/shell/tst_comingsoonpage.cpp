/*
 * Checks the placeholder page's exact wording and that its icon has a glyph in the bundled icon
 * font.
 */
#include "app/shell/comingsoonpage.h"
#include "core/assets.h"
#include "ui/emptystate.h"

#include <QRawFont>
#include <QTest>

class TestComingSoonPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void saysWhatIsComing()
    {
        ComingSoonPage page;
        auto *state = page.findChild<EmptyState *>();
        QVERIFY(state);
        QCOMPARE(state->title(), QStringLiteral("Coming soon"));
        QCOMPARE(state->message(), QStringLiteral("This section is still being built. It will appear here and "
                                                  "on the web dashboard at the same time."));
    }

    void iconIsInTheBundledFont()
    {
        const QRawFont font(assetPath(QStringLiteral("fonts/MaterialIcons-Regular.ttf")), 24);
        QVERIFY(font.isValid());
        // QChar holds 16 bits, so this check suits only icons within the Basic Multilingual Plane.
        QVERIFY(font.supportsCharacter(QChar(ComingSoonPage::rocketLaunchIcon.codepoint)));
    }
};

// The page is a widget and needs an application object with GUI support.
QTEST_MAIN(TestComingSoonPage)
#include "tst_comingsoonpage.moc"

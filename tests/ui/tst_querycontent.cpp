/*
 * Takes one view through bars, failure and content and checks which of them stands in after each
 * step. Each view that is tested for visibility gets show() first, because isVisible() is false
 * for every child of a hidden window. QPointer follows the widgets whose deletion may come later
 * than the call that replaced them.
 */
#include "ui/appbutton.h"
#include "ui/emptystate.h"
#include "ui/querycontent.h"
#include "ui/sectioncard.h"
#include "ui/skeletonlines.h"

#include <QPointer>
#include <QTest>

// A page body that stands bars or a failure in for its content and brings the content back.
class TestQueryContent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsWithBarsAndAFailureOffersARetry()
    {
        int retries = 0;
        QueryContent view([&retries] { ++retries; });
        view.show();
        QCOMPARE(view.shown(), view.skeleton());
        QVERIFY(!view.content());
        QVERIFY(!view.errorCard());

        view.showError(QStringLiteral("Down for a bit."));
        QVERIFY(view.errorCard() && view.errorCard()->isVisible());
        QVERIFY(!view.skeleton()->isVisible());
        auto *error = view.errorCard()->findChild<ErrorState *>();
        QCOMPARE(error->message(), QStringLiteral("Down for a bit."));
        error->retryButton()->click();
        QCOMPARE(retries, 1);
    }

    void contentShownAgainIsKeptWhileBarsOrAFailureStandIn()
    {
        auto *grid = new QWidget;
        // The grid handed to the constructor becomes a hidden child at once, but content() stays
        // null until showContent() is called with it.
        QueryContent view([] {}, grid);
        view.show();
        QCOMPARE(grid->parentWidget(), &view);
        QVERIFY(!grid->isVisible());
        QVERIFY(!view.content());
        view.showContent(grid);
        QCOMPARE(view.content(), grid);

        view.showLoading();
        QVERIFY(!view.content());
        QVERIFY(view.skeleton()->isVisible());
        QVERIFY(!grid->isVisible());

        view.showError(QStringLiteral("Down"));
        QPointer<SectionCard> card = view.errorCard();
        view.showContent(grid);
        QCOMPARE(view.content(), grid);
        QVERIFY(grid->isVisible());
        QVERIFY(!view.skeleton()->isVisible());
        QVERIFY(!view.errorCard());
        // errorCard() is already null here although the old card may still exist, so its deletion
        // is awaited with events running.
        QTRY_VERIFY(!card);
    }

    void newContentReplacesTheOldOne()
    {
        QueryContent view([] {});
        QPointer<QWidget> first = new QWidget;
        view.showContent(first);
        view.showError(QStringLiteral("Down"));
        QPointer<SectionCard> firstCard = view.errorCard();
        view.showError(QStringLiteral("Still down"));
        QVERIFY(view.errorCard() != firstCard);
        auto *second = new QWidget;
        view.showContent(second);
        QCOMPARE(view.shown(), second);
        // The first widget goes because a different one was shown; the grid in the test before
        // survived because the same pointer was passed again.
        QTRY_VERIFY(!first);
        QTRY_VERIFY(!firstCard);
    }
};

QTEST_MAIN(TestQueryContent)
#include "tst_querycontent.moc"

/*
 * Tests the layout checks on small windows whose geometry is known in advance. Each test builds a
 * root, fills it, shows it and only then runs a check, because sizes are settled by showing. Most
 * tests for a fault arrange exactly one and compare its rule and path, so an extra fault from a
 * neighbouring rule fails them too. Tests for a clean layout compare the described faults with an
 * empty list, which prints the faults when they fail. The last two tests cover the dialog button
 * check, the others the tree walk.
 */
#include "atlas/layoutcheck.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

// A shown top-level widget of a fixed size that the fixture fills.
std::unique_ptr<QWidget> shownRoot(QSize size = {300, 200})
{
    // The root is returned still hidden. Children must be added before show(), since a child
    // created under a parent already shown stays hidden until shown itself. The children belong to
    // the root and are deleted with it.
    auto root = std::make_unique<QWidget>();
    root->setObjectName(QStringLiteral("root"));
    root->resize(size);
    return root;
}

// Returns false when the window is not exposed in time, so callers wrap it in QVERIFY and stop
// before reading geometry that is not settled.
bool show(QWidget &root)
{
    root.show();
    return QTest::qWaitForWindowExposed(&root);
}

// Text instead of structs, so that a failed QCOMPARE can print what was found.
QStringList described(const QList<LayoutFault> &faults)
{
    QStringList lines;
    for (const LayoutFault &fault : faults)
        lines.append(describe(fault));
    return lines;
}

// Child widgets placed by hand, without a layout to tidy them.
QWidget *placed(QWidget *parent, const QRect &geometry, const QString &name)
{
    // A plain QWidget takes no focus and has no text, so the size and text rules pass over it and
    // only its position matters. The parent owns it.
    auto *widget = new QWidget(parent);
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

} // namespace

class TestLayoutCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aSquashedCheckBoxInAFormFailsWithItsPath()
    {
        auto root = shownRoot();
        auto *form = new QFormLayout(root.get());
        form->addRow(QStringLiteral("Name"), new QLineEdit);
        auto *box = new QCheckBox(QStringLiteral("Active"));
        box->setObjectName(QStringLiteral("active"));
        // The maximum height wins over what the layout would give, while the minimum size hint
        // still asks for room for the text. The box therefore ends up with height 0 and breaks
        // only the size rule.
        box->setMaximumHeight(0);
        form->addRow(box);
        QVERIFY(show(*root));

        const QList<LayoutFault> faults = checkLayout(root.get());
        // The line edit and the label made for its row are checked as well, and must pass.
        QCOMPARE(faults.size(), 1);
        QCOMPARE(faults.first().rule, LayoutRule::tooSmall);
        QCOMPARE(faults.first().path, QStringLiteral("QWidget#root/QCheckBox#active"));
    }

    void aButtonNarrowerThanItsLabelFails()
    {
        auto root = shownRoot();
        auto *button = new QPushButton(QStringLiteral("Save all the changes"), root.get());
        // The height is the full hint, so only the width of 30 falls short.
        button->setGeometry(10, 10, 30, button->sizeHint().height());
        QVERIFY(show(*root));

        const QList<LayoutFault> faults = checkLayout(root.get());
        QCOMPARE(faults.size(), 1);
        QCOMPARE(faults.first().rule, LayoutRule::tooSmall);
        QCOMPARE(faults.first().path, QStringLiteral("QWidget#root/QPushButton"));
    }

    // A text area's hint asks room for both scroll bars; a short one still shows its text.
    void aShortTextAreaPassesAndAnEmptyOneFails_data()
    {
        QTest::addColumn<bool>("empty");
        // Each row runs the test below once, with its value fetched by QFETCH.
        QTest::newRow("short") << false;
        QTest::newRow("no height") << true;
    }
    void aShortTextAreaPassesAndAnEmptyOneFails()
    {
        QFETCH(bool, empty);
        auto root = shownRoot();
        auto *area = new QPlainTextEdit(root.get());
        // Ten pixels under the hint would fail an ordinary interactive widget; a text area only
        // has to be at least 1x1.
        const int shortHeight = area->minimumSizeHint().height() - 10;
        // Without a height above zero the "short" row would test the same thing as the "no height"
        // row.
        QVERIFY(shortHeight > 0);
        area->setGeometry(0, 0, 200, empty ? 0 : shortHeight);
        QVERIFY(show(*root));

        const QList<LayoutFault> faults = checkLayout(root.get());
        // Looks for the one expected fault instead of counting, which leaves room for others when
        // the area is empty. The short area must have none at all.
        const bool flagged = std::ranges::any_of(faults, [](const LayoutFault &fault) {
            return fault.rule == LayoutRule::tooSmall && fault.path == QStringLiteral("QWidget#root/QPlainTextEdit");
        });
        QCOMPARE(flagged, empty);
        if (!empty)
            QCOMPARE(described(faults), QStringList());
    }

    void siblingsSideBySidePass()
    {
        auto root = shownRoot();
        placed(root.get(), {0, 0, 100, 50}, QStringLiteral("left"));
        // The left widget covers x 0 to 99, so one starting at 100 touches it without sharing a
        // pixel.
        placed(root.get(), {100, 0, 100, 50}, QStringLiteral("right"));
        QVERIFY(show(*root));

        QCOMPARE(described(checkLayout(root.get())), QStringList());
    }

    void overlappingSiblingsFail()
    {
        auto root = shownRoot();
        placed(root.get(), {0, 0, 100, 50}, QStringLiteral("left"));
        // One pixel further left than in the passing case: both widgets now cover column 99.
        placed(root.get(), {99, 0, 100, 50}, QStringLiteral("right"));
        QVERIFY(show(*root));

        const QList<LayoutFault> faults = checkLayout(root.get());
        QCOMPARE(faults.size(), 1);
        QCOMPARE(faults.first().rule, LayoutRule::overlap);
        // The later sibling carries the fault, and the earlier one is named only in the detail.
        QCOMPARE(faults.first().path, QStringLiteral("QWidget#root/QWidget#right"));
        QVERIFY2(faults.first().detail.contains(QStringLiteral("QWidget#root/QWidget#left")),
                 qPrintable(faults.first().detail));
    }

    void aHiddenSiblingOverlapsNothing()
    {
        auto root = shownRoot();
        placed(root.get(), {0, 0, 100, 50}, QStringLiteral("left"));
        // An explicit hide() survives showing the parent, so the widget is not among the shown
        // children, although its geometry overlaps.
        placed(root.get(), {50, 0, 100, 50}, QStringLiteral("right"))->hide();
        QVERIFY(show(*root));

        QCOMPARE(described(checkLayout(root.get())), QStringList());
    }

    void aChildOutsideItsParentFails()
    {
        auto root = shownRoot();
        QWidget *box = placed(root.get(), {0, 0, 200, 100}, QStringLiteral("box"));
        // Reaches x 229 in a box 200 wide. It would still fit the 300 wide root, which shows that
        // a widget is held to its direct parent.
        placed(box, {150, 10, 80, 20}, QStringLiteral("spill"));
        QVERIFY(show(*root));

        const QList<LayoutFault> faults = checkLayout(root.get());
        QCOMPARE(faults.size(), 1);
        QCOMPARE(faults.first().rule, LayoutRule::outsideParent);
        QCOMPARE(faults.first().path, QStringLiteral("QWidget#root/QWidget#box/QWidget#spill"));
    }

    void theSameInsideAScrollAreaPasses()
    {
        auto root = shownRoot();
        auto *layout = new QVBoxLayout(root.get());
        auto *area = new QScrollArea;
        auto *content = new QWidget;
        content->setMinimumSize(600, 600);
        area->setWidget(content);
        layout->addWidget(area);
        QVERIFY(show(*root));
        // Makes sure the content really exceeds the viewport; otherwise the pass below would prove
        // nothing.
        QVERIFY(!area->viewport()->rect().contains(content->geometry()));

        QCOMPARE(described(checkLayout(root.get())), QStringList());
    }

    void aCutLabelFails_data()
    {
        // The rows take the two ways of measuring a label: by its minimum size hint, and by the
        // height it needs at its width.
        QTest::addColumn<bool>("wraps");
        QTest::newRow("one line") << false;
        QTest::newRow("wrapping") << true;
    }
    void aCutLabelFails()
    {
        QFETCH(bool, wraps);
        auto root = shownRoot();
        auto *label = new QLabel(QStringLiteral("Guests can order from their room at any hour"), root.get());
        label->setWordWrap(wraps);
        // One line high and 120 wide is too small either way: unwrapped, the sentence is too wide;
        // wrapped, it needs more lines.
        label->setGeometry(0, 0, 120, label->fontMetrics().height());
        QVERIFY(show(*root));

        const QList<LayoutFault> faults = checkLayout(root.get());
        QCOMPARE(faults.size(), 1);
        QCOMPARE(faults.first().rule, LayoutRule::textCut);
        QCOMPARE(faults.first().path, QStringLiteral("QWidget#root/QLabel"));
    }

    void anElidingLabelPasses()
    {
        auto root = shownRoot();
        auto *label = new QLabel(root.get());
        // The geometry comes before the text because the text is shortened to the width the label
        // has by then. The label holds the shortened text, so that is what gets measured.
        label->setGeometry(0, 0, 120, label->fontMetrics().height() + 4);
        label->setText(label->fontMetrics().elidedText(QStringLiteral("Guests can order from their room at any hour"),
                                                       Qt::ElideRight, label->contentsRect().width()));
        // Confirms that the text was shortened, so the test does not pass merely because the
        // sentence fitted.
        QVERIFY(label->text().endsWith(u'…'));
        QVERIFY(show(*root));

        QCOMPARE(described(checkLayout(root.get())), QStringList());
    }

    void anOptOutWithAReasonPasses()
    {
        auto root = shownRoot();
        placed(root.get(), {0, 0, 100, 50}, QStringLiteral("icon"));
        QWidget *badge = placed(root.get(), {80, 0, 30, 20}, QStringLiteral("badge"));
        // The badge covers x 80 to 109 and the icon x 0 to 99. One opted-out widget is enough to
        // drop the pair; the icon sets nothing.
        badge->setProperty("atlasOptOut", QStringLiteral("the count sits on the icon's corner"));
        QVERIFY(show(*root));

        QCOMPARE(described(checkLayout(root.get())), QStringList());
    }

    void anOptOutWithoutAReasonFails()
    {
        auto root = shownRoot();
        placed(root.get(), {0, 0, 100, 50}, QStringLiteral("icon"));
        QWidget *badge = placed(root.get(), {80, 0, 30, 20}, QStringLiteral("badge"));
        // A null QString still makes a valid QVariant, so the property exists but gives no reason.
        badge->setProperty("atlasOptOut", QString());
        QVERIFY(show(*root));

        const QList<LayoutFault> faults = checkLayout(root.get());
        // The empty opt-out is reported and exempts nothing, so the overlap is reported too.
        // first() and last() rely on overlaps being checked after the single children.
        QCOMPARE(faults.size(), 2);
        QCOMPARE(faults.first().rule, LayoutRule::optOutWithoutReason);
        QCOMPARE(faults.first().path, QStringLiteral("QWidget#root/QWidget#badge"));
        QCOMPARE(faults.last().rule, LayoutRule::overlap);
    }

    void aDialogButtonBelowTheWindowFails()
    {
        auto root = shownRoot({300, 200});
        // The dialog runs to y 319 in a window 200 high. Save lies inside the dialog, but at y 260
        // of the window, while Cancel, at y 40, is in view.
        QWidget *dialog = placed(root.get(), {20, 20, 260, 300}, QStringLiteral("dialog"));
        auto *save = new QPushButton(QStringLiteral("Save"), dialog);
        save->setGeometry(20, 240, 100, 40);
        auto *cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
        cancel->setGeometry(20, 20, 100, 40);
        QVERIFY(show(*root));

        const QList<LayoutFault> faults = checkDialogButtons(dialog, root.get());
        QCOMPARE(faults.size(), 1);
        QCOMPARE(faults.first().rule, LayoutRule::buttonOutsideDialog);
        // The index appears because both buttons are unnamed and of the same class; Save was
        // created first.
        QCOMPARE(faults.first().path, QStringLiteral("QWidget#root/QWidget#dialog/QPushButton[0]"));
    }

    void aDialogButtonInItsScrollingColumnPasses()
    {
        auto root = shownRoot({300, 200});
        QWidget *dialog = placed(root.get(), {20, 20, 260, 160}, QStringLiteral("dialog"));
        auto *layout = new QVBoxLayout(dialog);
        auto *area = new QScrollArea;
        auto *column = new QWidget;
        column->setMinimumSize(200, 400);
        new QPushButton(QStringLiteral("Save"), column);
        // At y 350 of the column the button lies far below the 160 high dialog. It passes only
        // because a scroll area stands between it and the dialog.
        column->findChild<QPushButton *>()->setGeometry(10, 350, 100, 40);
        area->setWidget(column);
        layout->addWidget(area);
        QVERIFY(show(*root));

        QCOMPARE(described(checkDialogButtons(dialog, root.get())), QStringList());
    }
};

// The Q_OBJECT class is defined in a .cpp file, so its moc output has to be included after it, or
// the meta-object code would be missing at link time.
QTEST_MAIN(TestLayoutCheck)
#include "tst_layoutcheck.moc"

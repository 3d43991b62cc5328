/*
 * Builds page frames, headers, grids and cards from real widgets, shows them, and compares where
 * they land with exact pixel numbers. A test adds its sections first, then resizes, then settles,
 * and measures last, because positions are not final until the layout events have been delivered.
 * Section positions are read in the coordinates of the page's inner widget, so they add up from
 * the margins, gaps and block heights. The widths chosen sit on both sides of the breakpoints at
 * 640 and 1024, where margins, stacking and padding change.
 */
#include "ui/appbutton.h"
#include "ui/pageheader.h"
#include "ui/pagescaffold.h"
#include "ui/responsivegrid.h"
#include "ui/rowcard.h"
#include "ui/sectioncard.h"
#include "ui/spacedcolumn.h"
#include "ui/theme.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

// A section of a known height, so positions can be checked exactly.
QWidget *block(int height)
{
    // A plain widget has no size hint of its own, so the fixed height is what the layout gives it,
    // while its width stays free to follow the page.
    auto *widget = new QWidget;
    widget->setFixedHeight(height);
    return widget;
}

// Layout changes are posted as events, so they are delivered here before anything is measured.
// Calling it again on a window already shown is how a test applies a later change, such as a
// widget added or shown.
void settle(QWidget &widget)
{
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Measured in the widget that scrolls, not in the viewport, so the scroll position does not change
// the result.
int topIn(const PageScaffold &page, const QWidget *section)
{
    return section->mapTo(page.widget(), QPoint(0, 0)).y();
}

} // namespace

// The tests with a matching _data function run once for every row of its table; the others run
// once.
class TestPageFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs this once before the first test, so sizes are measured under the app's theme
    // rather than the platform's default look.
    void initTestCase() { applyAppTheme(*qApp); }

    void marginsByWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("content");

        // The content is the width less two margins: 1100 - 2 * 32 = 1036. The margin is 32 from
        // 1024 up, 24 from 640 up and 12 below that, so the rows come in pairs around each step.
        QTest::newRow("1100 wide") << 1100 << 1440 << 32 << 1036;
        QTest::newRow("1024 wide") << 1024 << 1440 << 32 << 960;
        QTest::newRow("1023 wide") << 1023 << 1440 << 24 << 975;
        QTest::newRow("700 wide") << 700 << 1440 << 24 << 652;
        QTest::newRow("640 wide") << 640 << 1440 << 24 << 592;
        QTest::newRow("639 wide") << 639 << 1440 << 12 << 615;
        QTest::newRow("600 wide") << 600 << 1440 << 12 << 576;
        // 20 - 2 * 12 would be -4; the content width stops at 0 instead of going negative.
        QTest::newRow("20 wide") << 20 << 1440 << 12 << 0;
        // 2000 - 2 * 32 leaves 1936, more than the maximum, so the content is held at 720 and the
        // rest goes to the sides.
        QTest::newRow("2000 wide, settings") << 2000 << 720 << 32 << 720;
    }
    void marginsByWidth()
    {
        QFETCH(int, width);
        QFETCH(int, maxWidth);
        QFETCH(int, margin);
        QFETCH(int, content);
        // The static functions are checked first, then a real page of the same width, so the
        // arithmetic and the layout are held to the same numbers.
        QCOMPARE(PageScaffold::sideMarginFor(width), margin);
        QCOMPARE(PageScaffold::contentWidthFor(width, maxWidth), content);

        PageScaffold page(maxWidth);
        auto *section = block(40);
        page.addSection(section);
        page.resize(width, 600);
        settle(page);
        // A scroll bar or frame taking part of the width would have the margins worked out for
        // another width than the row names.
        QCOMPARE(page.viewport()->width(), width);
        QCOMPARE(page.sideMargin(), margin);
        QCOMPARE(section->width(), content);
        // With no content width there is nothing to centre, so the 20 wide row ends here.
        if (content > 0) {
            const int left = section->mapTo(page.widget(), QPoint(0, 0)).x();
            const int right = width - left - content;
            // Centred: equal space on both sides, never less than the margin.
            QVERIFY(qAbs(left - right) <= 1);
            // An odd remainder cannot be split evenly, hence the 1 pixel above. For 2000 wide with
            // 720 of content, both sides get 640, far more than the margin of 32.
            QVERIFY(left >= margin);
            // The space above the first section is the same number as the side margin, so it
            // shrinks with the page too.
            QCOMPARE(topIn(page, section), margin);
        }
    }

    void wrappedTextGetsItsHeightBesideWideMargins_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("maxWidth");
        QTest::newRow("settings page, 1024 wide") << 1024 << int(PageWidth::settings);
        QTest::newRow("settings page, 700 wide") << 700 << int(PageWidth::settings);
        QTest::newRow("contact page, 1280 wide") << 1280 << int(PageWidth::contact);
    }
    // A wrapped label needs more height the narrower it is. If its height were worked out for the
    // page's width instead of the content's, lines would be cut off or the next section would
    // stand in the wrong place.
    void wrappedTextGetsItsHeightBesideWideMargins()
    {
        QFETCH(int, width);
        QFETCH(int, maxWidth);
        PageScaffold page(maxWidth);
        auto *text = new QLabel(QStringLiteral("Wrapped words ").repeated(40));
        text->setWordWrap(true);
        auto *below = block(40);
        page.addSection(text);
        page.addSection(below);
        page.resize(width, 600);
        settle(page);
        QCOMPARE(text->width(), page.contentWidth());
        QVERIFY(text->height() >= text->heightForWidth(text->width()));
        // The next section starts one gap of 24 below the label's real height, which shows that
        // the layout used that height and not a smaller hint.
        QCOMPARE(topIn(page, below), topIn(page, text) + text->height() + 24);
    }

    // Sections are 24 apart, while widgets inside a SpacedColumn are 16 apart. The tops come out
    // as 24 for the header, 98, 144 and 190 for the cards, and 244 for the footer.
    void sectionsStand24Apart()
    {
        PageScaffold page;
        auto *header = block(50);
        auto *column = new SpacedColumn;
        QList<QWidget *> cards{block(30), block(30), block(30)};
        for (QWidget *card : cards)
            column->addWidget(card);
        auto *footer = block(20);
        page.addSection(header);
        page.addSection(column);
        page.addSection(footer);
        // 800 is in the range where the page margin is 24, which is the first 24 in the sums
        // below.
        page.resize(800, 600);
        settle(page);

        QCOMPARE(topIn(page, header), 24);
        QCOMPARE(topIn(page, cards[0]), 24 + 50 + 24);
        QCOMPARE(topIn(page, cards[1]), topIn(page, cards[0]) + 30 + 16);
        QCOMPARE(topIn(page, cards[2]), topIn(page, cards[1]) + 30 + 16);
        QCOMPARE(topIn(page, footer), topIn(page, cards[2]) + 30 + 24);
        // Below the last section: 24 plus the margin.
        QCOMPARE(page.widget()->layout()->minimumSize().height(), topIn(page, footer) + 20 + 24 + 24);
    }

    // A column without children must not push the next section down, so the card starts at the
    // margin as if the column were not there.
    void emptyFirstColumnAddsNoGap()
    {
        PageScaffold page;
        auto *column = new SpacedColumn;
        auto *card = block(40);
        page.addSection(column);
        page.addSection(card);
        page.resize(800, 600);
        settle(page);
        QCOMPARE(topIn(page, card), 24);

        // Once the column shows something, the card moves down by a gap.
        column->addWidget(block(30));
        // The new child changes the layout through posted events, so the page has to settle again
        // before the card's new top can be read.
        settle(page);
        QCOMPARE(topIn(page, card), 24 + 30 + 24);
    }

    void aHiddenSectionTakesNoSpace()
    {
        PageScaffold page;
        auto *a = block(40);
        auto *hidden = block(30);
        auto *b = block(40);
        page.addSection(a);
        page.addSection(hidden);
        page.addSection(b);
        // An explicit hide stays in force when the page is shown later, so the section is still
        // hidden after settling.
        hidden->hide();
        page.resize(800, 600);
        settle(page);
        // One gap, not two: the first block ends at 64 and the last starts at 88. With the hidden
        // one back, it takes 88 and the last moves to 142.
        QCOMPARE(topIn(page, b) - (topIn(page, a) + 40), 24);

        // Shown again, it takes its place and its gap.
        hidden->show();
        settle(page);
        QCOMPARE(topIn(page, hidden) - (topIn(page, a) + 40), 24);
        QCOMPARE(topIn(page, b) - (topIn(page, hidden) + 30), 24);
    }

    // Here the section is hidden before it is added, and it is the first one, so neither its
    // height nor a gap may appear above the header.
    void aHiddenFirstSectionLeavesTheNextAtTheTop()
    {
        PageScaffold page;
        auto *selector = block(30);
        selector->hide();
        auto *header = block(40);
        page.addSection(selector);
        page.addSection(header);
        page.resize(800, 600);
        settle(page);
        QCOMPARE(topIn(page, header), 24);
    }

    void emptyGridStillTakesItsGap()
    {
        PageScaffold page;
        auto *a = block(40);
        auto *grid = new ResponsiveGrid(260, 4);
        auto *b = block(40);
        page.addSection(a);
        page.addSection(grid);
        page.addSection(b);
        page.resize(800, 600);
        settle(page);
        QCOMPARE(grid->height(), 0);
        // Unlike an empty SpacedColumn, the empty grid keeps its place with no height: 24 above it
        // and 24 below make 48.
        QCOMPARE(topIn(page, b) - (topIn(page, a) + 40), 48);
    }

    // Tab moves the focus to a control below the screen: the page scrolls it into view.
    void focusBelowTheScreenScrollsIntoView()
    {
        PageScaffold page;
        auto *first = new QPushButton(QStringLiteral("first"));
        auto *last = new QPushButton(QStringLiteral("last"));
        page.addSection(first);
        // Taller than the 300 high page, so the last button starts off screen. A plain widget
        // takes no focus, so Tab goes straight from the first button to the last.
        page.addSection(block(2000));
        page.addSection(last);
        page.resize(400, 300);
        settle(page);
        // A widget has focus only while its window is the active one, so without this hasFocus()
        // could fail even though Tab worked.
        QApplication::setActiveWindow(&page);
        first->setFocus();
        QCOMPARE(page.verticalScrollBar()->value(), 0);
        QTest::keyClick(first, Qt::Key_Tab);
        QVERIFY(last->hasFocus());
        // Mapped to the viewport this time, because the question is what can be seen after
        // scrolling, not where the button stands in the content.
        const int top = last->mapTo(page.viewport(), QPoint(0, 0)).y();
        QVERIFY2(top >= 0 && top + last->height() <= page.viewport()->height(), qPrintable(QString::number(top)));
    }

    void gridColumns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        // Cells need at least 260 with gaps of 16. Four take 4 * 260 + 3 * 16 = 1088 and fit in
        // 1100; three take 812, so 800 gets two; 200 is less than one cell and still gets one.
        QTest::newRow("1100") << 1100 << 4;
        QTest::newRow("800") << 800 << 2;
        QTest::newRow("200") << 200 << 1;
    }
    void gridColumns()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        ResponsiveGrid grid(260, 4);
        QCOMPARE(grid.columnsFor(width), columns);
    }

    // A caller's own function may return anything, and the grid holds the result between 1 and its
    // maximum: 0 becomes 1 and 9 becomes 3.
    void gridColumnsFunctionIsClamped()
    {
        ResponsiveGrid grid(260, 3);
        grid.setColumnsForWidth([](int) { return 0; });
        QCOMPARE(grid.columnsFor(1000), 1);
        grid.setColumnsForWidth([](int) { return 9; });
        QCOMPARE(grid.columnsFor(1000), 3);
    }

    void shortLastRowKeepsCellWidth()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        // Without margins the grid is exactly as wide as the window, so the cell widths follow
        // from 800 alone.
        layout->setContentsMargins(0, 0, 0, 0);
        auto *grid = new ResponsiveGrid(260, 4);
        layout->addWidget(grid);
        // The stretch takes the spare height, so the rows keep the height their cells need.
        layout->addStretch();
        QList<QWidget *> cells;
        for (int i = 0; i < 5; ++i) {
            auto *cell = new QWidget;
            // One taller cell in the first row shows that its neighbour is stretched to the same
            // 60.
            cell->setMinimumHeight(i == 1 ? 60 : 40);
            cells.append(cell);
            grid->addWidget(cell);
        }
        window.resize(800, 600);
        settle(window);

        // 800 wide: two columns of (800 - 16) / 2.
        QCOMPARE(cells[0]->geometry(), QRect(0, 0, 392, 60));
        QCOMPARE(cells[1]->geometry(), QRect(408, 0, 392, 60));
        // Row tops are 0, 60 + 16 = 76 and 76 + 40 + 16 = 132. The fifth cell is alone in its row
        // and keeps the 392 of a column instead of filling the width.
        QCOMPARE(cells[2]->geometry().top(), 76);
        QCOMPARE(cells[4]->geometry(), QRect(0, 132, 392, 40));
    }

    // The same header is taken from 639 to 640, so the switch is checked on a live resize and not
    // just at creation.
    void headerStacksBelow640()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *header = new PageHeader(QStringLiteral("Room QR codes"), QStringLiteral("Print and share"));
        auto *first = new AppButton(QStringLiteral("Download all"), AppButtonVariant::secondaryGray);
        auto *second = new AppButton(QStringLiteral("New QR code"));
        header->addAction(first);
        header->addAction(second);
        layout->addWidget(header);
        layout->addStretch();

        window.resize(639, 400);
        settle(window);
        QVERIFY(header->isStacked());
        QCOMPARE(header->titleLabel()->font().pixelSize(), 24);
        // Positions are mapped into the header, since geometry() is relative to a widget's own
        // parent and the actions need not share one with the subtitle.
        QVERIFY(first->mapTo(header, QPoint()).y() > header->subtitleLabel()->geometry().bottom());
        QCOMPARE(first->mapTo(header, QPoint()).x(), 0);

        window.resize(640, 400);
        settle(window);
        QVERIFY(!header->isStacked());
        QCOMPARE(header->titleLabel()->font().pixelSize(), 30);
        // Actions to the right of the title, ending at the right edge.
        QVERIFY(first->mapTo(header, QPoint()).x() >= 640 / 2);
        QCOMPARE(second->mapTo(header, QPoint()).x() + second->width(), 640);
    }

    void aHeaderSubtitleGetsAllTheLinesItWraps_data()
    {
        QTest::addColumn<int>("pageWidth");
        QTest::newRow("stacked, 600 wide") << 600;
        QTest::newRow("stacked, 380 wide") << 380;
        QTest::newRow("in a row, 1000 wide") << 1000;
    }
    // The label wraps differently at each width, so its height must be worked out for the width it
    // really gets, both under and beside the actions.
    void aHeaderSubtitleGetsAllTheLinesItWraps()
    {
        QFETCH(int, pageWidth);
        PageScaffold page;
        auto *header = new PageHeader(QStringLiteral("Roles"),
                                      QStringLiteral("Control what each role can access and which alerts they receive."));
        header->addAction(new AppButton(QStringLiteral("New role")));
        page.addSection(header);
        page.addSection(block(40));
        page.resize(pageWidth, 600);
        settle(page);
        QLabel *subtitle = header->subtitleLabel();
        // Laid out at the whole width of the title block, which is the header's when stacked,
        // and as tall as the lines it wraps into there.
        QCOMPARE(subtitle->width(), subtitle->parentWidget()->width());
        if (header->isStacked())
            QCOMPARE(subtitle->width(), header->width());
        QVERIFY(subtitle->height() >= subtitle->heightForWidth(subtitle->width()));
        // The mapped point lies just past the label's last row, so it may equal the header's
        // height but not go beyond it.
        QVERIFY(subtitle->mapTo(header, QPoint(0, subtitle->height())).y() <= header->height());
    }

    void headerWithoutActionsOrSubtitle()
    {
        PageHeader header(QStringLiteral("Staff"));
        // The header is not shown here, so isVisible() would be false for its children in any
        // case; isHidden() tells whether they were hidden on purpose.
        QVERIFY(header.subtitleLabel()->isHidden());
        QVERIFY(header.actionsArea()->isHidden());
        // As plain text, a title containing markup characters is displayed as typed.
        QCOMPARE(header.titleLabel()->textFormat(), Qt::PlainText);
    }

    void rowCardStacksBelow640()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *content = new QLabel(QStringLiteral("Room 101"));
        auto *actions = new AppButton(QStringLiteral("Edit"), AppButtonVariant::secondaryGray);
        auto *card = new RowCard(content, actions);
        layout->addWidget(card);
        layout->addStretch();
        window.resize(639, 300);
        settle(window);
        QVERIFY(card->isStacked());
        QVERIFY(actions->geometry().top() > content->geometry().bottom());
        window.resize(640, 300);
        settle(window);
        QVERIFY(!card->isStacked());
        QVERIFY(actions->geometry().left() > content->geometry().left());
    }

    void sectionCardPadding_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("padding");
        QTest::newRow("narrow") << 639 << 16;
        QTest::newRow("wide") << 640 << 20;
    }
    void sectionCardPadding()
    {
        QFETCH(int, windowWidth);
        QFETCH(int, padding);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *card = new SectionCard;
        auto *child = block(20);
        card->addWidget(child);
        layout->addWidget(card);
        window.resize(windowWidth, 300);
        settle(window);
        QCOMPARE(card->padding().left(), padding);
        // Inside the 1-wide border.
        QCOMPARE(child->geometry().left(), padding + 1);
    }

    void sectionCardAccentAndZeroPadding()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *card = new SectionCard;
        auto *child = block(20);
        card->addWidget(child);
        // An explicit padding replaces the one chosen by width, which would be 16 in this 500 wide
        // window.
        card->setPadding(0);
        card->setAccentColor(QColor(0x5B, 0x54, 0xBB));
        layout->addWidget(card);
        layout->addStretch();
        window.resize(500, 300);
        settle(window);
        // The child touches the 2-wide accent border.
        QCOMPARE(child->geometry().topLeft(), QPoint(2, 2));
    }

    void tappableCard()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *card = new SectionCard;
        card->addWidget(block(40));
        int taps = 0;
        // The counter is captured by reference, so the test sees each call the card makes.
        card->setOnTap([&taps] { ++taps; });
        layout->addWidget(card);
        window.resize(400, 300);
        settle(window);
        // Press and release are sent straight to the card at a point inside it, and together they
        // count as one tap.
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(taps, 1);
        QCOMPARE(card->cursor().shape(), Qt::PointingHandCursor);
    }
};

// Supplies main() with the application object. The moc output is included after it because the
// Q_OBJECT class is defined in a .cpp and not in a header.
QTEST_MAIN(TestPageFrame)
#include "tst_pageframe.moc"

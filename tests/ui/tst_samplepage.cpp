// Builds a page from the kit at the three width classes. Set QUORVANE_SCREENSHOT_DIR to keep
// a PNG of each for a look.

#include "core/format.h"
#include "support/faketime.h"
#include "ui/appbutton.h"
#include "ui/applogo.h"
#include "ui/badgechip.h"
#include "ui/daterangefilter.h"
#include "ui/daterangepicker.h"
#include "ui/emptystate.h"
#include "ui/emptystatecard.h"
#include "ui/fieldlabel.h"
#include "ui/filterbar.h"
#include "ui/iconactionbutton.h"
#include "ui/infocard.h"
#include "ui/pageheader.h"
#include "ui/pagescaffold.h"
#include "ui/responsivegrid.h"
#include "ui/rowcard.h"
#include "ui/searchbox.h"
#include "ui/sectioncard.h"
#include "ui/sectiontitle.h"
#include "ui/segmentedchoice.h"
#include "ui/selectmenu.h"
#include "ui/skeletonlines.h"
#include "ui/spacedcolumn.h"
#include "ui/stattile.h"
#include "ui/stattilegrid.h"
#include "ui/theme.h"
#include "ui/toast.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Plain text is set because a QLabel otherwise guesses the format and may render a text as markup.
// Word wrap lets the label become narrower than its text, which the narrow page needs to stay
// within its column.
QLabel *plain(const QString &text, TextStyle style)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    applyTextStyle(label, style);
    return label;
}

// The layout makes every button a child of the row, so the caller hands them over and frees
// nothing. The stretch at the end takes the spare width, which keeps the buttons together at the
// left.
QWidget *buttonRow(const QList<QWidget *> &buttons)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    for (QWidget *button : buttons)
        layout->addWidget(button);
    layout->addStretch();
    return row;
}

AppButton *button(const QString &label, AppButtonVariant variant, AppIcon icon = {})
{
    auto *b = new AppButton(label, variant);
    // An empty action is still an action. The button labelled "Disabled" further down is built
    // directly, without this call, so the page shows both kinds.
    b->setAction([] {});
    b->setLeadingIcon(icon);
    return b;
}

// Adds the sections from top to bottom in the order they are to appear. The page comes back
// without a parent, so the caller must put it in a layout or delete it. The picker and the clock
// are passed on to the date filter, so the caller has to keep them alive longer than the page.
PageScaffold *buildSamplePage(DateRangePicker &picker, const Clock &clock)
{
    auto *page = new PageScaffold(PageWidth::standard);

    auto *top = new QWidget;
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(new AppLogo);
    topLayout->addStretch();
    page->addSection(top);

    auto *header = new PageHeader(QStringLiteral("Room QR codes"),
                                  QStringLiteral("Create, print and share the codes guests scan in their rooms."));
    header->addAction(button(QStringLiteral("Download ZIP"), AppButtonVariant::secondaryGray, Icons::download));
    header->addAction(button(QStringLiteral("New QR code"), AppButtonVariant::primary, Icons::add));
    page->addSection(header);

    auto *filters = new FilterBar;
    auto *dates = new DateRangeFilter(picker, clock);
    // Both ends are literal dates, so the chosen range is the same on every run and does not
    // follow the clock.
    dates->setValue(DateFilter::custom, DateRange{QDate(2026, 3, 3), QDate(2026, 3, 9)});
    filters->addControl(dates);
    filters->addControl(new SelectMenu({QStringLiteral("All statuses"), QStringLiteral("New")}, 0));
    filters->addControl(makeClearFiltersButton([] {}));
    page->addSection(filters);

    auto *search = new QWidget;
    auto *searchLayout = new QHBoxLayout(search);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    searchLayout->setSpacing(12);
    // The stretch of 1 gives this cell the spare width, while the left alignment keeps the box
    // from being pulled across it. The choice beside it is therefore pushed to the right edge.
    searchLayout->addWidget(new SearchBox(QStringLiteral("Search rooms")), 1, Qt::AlignLeft);
    searchLayout->addWidget(new SegmentedChoice({QStringLiteral("Active"), QStringLiteral("Archived"), QStringLiteral("All")}, 0));
    page->addSection(search);

    auto *statGrid = new StatTileGrid(3, 2, 6);
    const QList<QPair<QString, QString>> dashboard{{QStringLiteral("New orders"), QStringLiteral("4")},
                                                   {QStringLiteral("Open requests"), QStringLiteral("7")},
                                                   {QStringLiteral("Revenue"), formatMoney(98765.5)}};
    for (const auto &[label, value] : dashboard)
        statGrid->addTile(new StatTile(label, value, Icons::inbox));
    page->addSection(statGrid);

    // Puts three situations next to each other: a filled card that also holds placeholder lines, a
    // failed one with its retry, and an empty one with an action.
    auto *states = new ResponsiveGrid(300, 3);
    auto *titled = new SectionCard;
    // The count is passed through badgeCountText(), so the title is laid out with the text the kit
    // itself produces for a three-digit number.
    auto *title = new SectionTitle(Icons::inbox, QStringLiteral("New orders"), badgeCountText(120));
    titled->addWidget(title);
    // Spacing is an item in the layout like a widget, so it has to be added between the two
    // widgets it separates.
    titled->contentLayout()->addSpacing(12);
    auto *chips = new QWidget;
    auto *chipLayout = new QHBoxLayout(chips);
    chipLayout->setContentsMargins(0, 0, 0, 0);
    chipLayout->addWidget(new BadgeChip(QStringLiteral("New"), AppColor::brand));
    chipLayout->addWidget(new BadgeChip(QStringLiteral("Cancelled"), AppColor::error, true));
    chipLayout->addStretch();
    titled->addWidget(chips);
    titled->contentLayout()->addSpacing(12);
    titled->addWidget(new SkeletonLines(2, 36));
    states->addWidget(titled);
    auto *errorCard = new SectionCard;
    errorCard->addWidget(new ErrorState(QStringLiteral("No connection to the server."), [] {}));
    states->addWidget(errorCard);
    auto *empty = new EmptyStateCard(Icons::inbox, QStringLiteral("No stays yet"), QStringLiteral("Checked-in guests appear here."));
    empty->setAction(button(QStringLiteral("Check in"), AppButtonVariant::primary, Icons::add));
    states->addWidget(empty);
    page->addSection(states);

    auto *tiles = new ResponsiveGrid(220, 4);
    // The amounts differ on purpose in length and form: seven digits, a fraction and a negative
    // value, so the cards are laid out with short and long texts alike.
    const QList<QPair<QString, QString>> stats{{QStringLiteral("Revenue today"), formatMoney(1234567)},
                                               {QStringLiteral("Open orders"), QStringLiteral("12")},
                                               {QStringLiteral("Average order"), formatMoney(456.5)},
                                               {QStringLiteral("Refunds"), formatMoney(-50)}};
    for (const auto &[label, value] : stats) {
        auto *card = new SectionCard;
        card->addWidget(plain(label, TextStyle::bodySmall));
        card->contentLayout()->addSpacing(8);
        card->addWidget(plain(value, TextStyle::headlineSmall));
        tiles->addWidget(card);
    }
    page->addSection(tiles);

    auto *form = new SectionCard;
    form->addWidget(plain(QStringLiteral("Create a room code"), TextStyle::titleMedium));
    form->contentLayout()->addSpacing(16);
    form->addWidget(new FieldLabel(QStringLiteral("Room Number")));
    auto *field = new QLineEdit;
    field->setPlaceholderText(QStringLiteral("e.g. 101"));
    form->addWidget(field);
    form->contentLayout()->addSpacing(16);
    auto *busy = button(QStringLiteral("Saving"), AppButtonVariant::primary);
    // Set after the button has its label and action, so the row below compares a loading button
    // with idle ones of the same height and style.
    busy->setLoading(true);
    // The list order is the order from left to right. This is the widest kind of row on the page,
    // so it is a good probe for overflow at the narrow width.
    form->addWidget(buttonRow({button(QStringLiteral("Create"), AppButtonVariant::primary), busy,
                               button(QStringLiteral("Cancel"), AppButtonVariant::secondaryGray),
                               new AppButton(QStringLiteral("Disabled"))}));
    page->addSection(form);

    auto *variants = new SectionCard;
    variants->addWidget(plain(QStringLiteral("Buttons"), TextStyle::titleMedium));
    variants->contentLayout()->addSpacing(12);
    variants->addWidget(buttonRow({button(QStringLiteral("Secondary"), AppButtonVariant::secondary),
                                   button(QStringLiteral("Tertiary"), AppButtonVariant::tertiary),
                                   button(QStringLiteral("Tertiary gray"), AppButtonVariant::tertiaryGray),
                                   button(QStringLiteral("Link"), AppButtonVariant::link)}));
    variants->contentLayout()->addSpacing(8);
    variants->addWidget(buttonRow({button(QStringLiteral("Delete all"), AppButtonVariant::danger, Icons::deleteIcon),
                                   button(QStringLiteral("Archive"), AppButtonVariant::dangerOutline),
                                   button(QStringLiteral("Remove"), AppButtonVariant::dangerGhost)}));
    page->addSection(variants);

    auto *rows = new SpacedColumn;
    // Two cards that differ only in their name are enough to show the gap the column puts between
    // its rows.
    for (const QString &name : {QStringLiteral("Extra cheese"), QStringLiteral("Gluten free base")}) {
        auto *card = new InfoCard(name, formatMoney(45));
        card->setLeadingIcon(Icons::addCircle);
        card->setSubtitleColor(AppColor::brand);
        auto *edit = new IconActionButton(Icons::edit, QStringLiteral("Edit"));
        // Both icon buttons get an empty handler: pressing them has no effect on the page, but
        // they are rendered as buttons that have something to do.
        edit->setOnPressed([] {});
        auto *remove = new IconActionButton(Icons::deleteIcon, QStringLiteral("Delete"), true);
        remove->setOnPressed([] {});
        card->addAction(edit);
        card->addAction(remove);
        rows->addWidget(card);
    }
    auto *content = new QWidget;
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addWidget(plain(QStringLiteral("Suite 204 · Ananya Rao"), TextStyle::titleSmall));
    // Day, month and minute are single digits, so the line shows how formatDateTime() writes such
    // values.
    contentLayout->addWidget(plain(formatDateTime(QDateTime(QDate(2026, 3, 5), QTime(14, 7))), TextStyle::bodySmall));
    rows->addWidget(new RowCard(content, button(QStringLiteral("Check out"), AppButtonVariant::secondaryGray)));
    page->addSection(rows);
    return page;
}

} // namespace

class TestSamplePage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The theme belongs to the whole application, so it is applied once before any test builds a
    // widget. QTEST_MAIN has created the application object by then.
    void initTestCase() { applyAppTheme(*qApp); }

    void rendersAtEachWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 1280;
        QTest::newRow("medium") << 800;
        QTest::newRow("narrow") << 420;
    }
    void rendersAtEachWidth()
    {
        QFETCH(int, width);
        // The order of these locals matters. They are destroyed in reverse, so the window goes
        // before the picker, the clock and the timers, and takes the page with it while the
        // objects the page was given still exist.
        FakeTimerService timers;
        FakeClock clock;
        CalendarRangePicker picker;
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        PageScaffold *page = buildSamplePage(picker, clock);
        layout->addWidget(page);
        // Declared after the window, so it is destroyed before it. A child on the stack that
        // outlived its parent would be deleted twice.
        ToastHost host(&window, timers);
        // The size is set before show(), so the first layout already happens at the width under
        // test.
        window.resize(width, 1900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        host.show({QStringLiteral("New order arrived"), QStringLiteral("Room 101 · ") + formatMoney(450)});
        // Lets waiting layout requests run, so the geometry read below is final and the toast is
        // up before the picture is taken.
        QCoreApplication::processEvents();

        QVERIFY(page->findChild<AppLogo *>()->hasPicture());
        // Nothing on the page is wider than the content column.
        for (QWidget *section : page->sections()) {
            QCOMPARE(section->width(), page->contentWidth());
            for (const QWidget *child : section->findChildren<QWidget *>()) {
                // A hidden child may never have been laid out, so its geometry says nothing about
                // the page.
                if (!child->isVisible())
                    continue;
                // findChildren() also returns deeply nested widgets whose position is relative to
                // their own parent, so each origin is first mapped to the section.
                const QRect inSection(child->mapTo(section, QPoint(0, 0)), child->size());
                // right() is left + width - 1: in a section 400 wide, a child that ends flush has
                // 399. The limit is 401, so 400, one pixel over, still passes and 401 fails.
                QVERIFY2(inSection.right() < section->width() + 1,
                         qPrintable(QStringLiteral("%1 overflows").arg(QString::fromLatin1(child->metaObject()->className()))));
            }
        }

        // Unset and empty both mean that no picture is kept.
        const QString folder = qEnvironmentVariable("QUORVANE_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            // Creates missing parent folders too and succeeds if the folder exists. The save after
            // it is checked, so an unusable folder fails the test. The width in the name, as in
            // sample-page-1280.png, keeps the rows from overwriting each other.
            QDir().mkpath(folder);
            QVERIFY(window.grab().save(QDir(folder).filePath(QStringLiteral("sample-page-%1.png").arg(width))));
        }
    }
};

QTEST_MAIN(TestSamplePage)
#include "tst_samplepage.moc"

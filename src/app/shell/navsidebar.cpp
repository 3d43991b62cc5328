/*
 * Builds the sidebar from a fixed header and footer around a scrolling list that can be replaced.
 * Session, location, counts and collapsed state arrive through separate setters, and each value is
 * kept in a member as well as applied to the present widgets. rebuildList() reads those members,
 * so the setters may be called in any order and a new list starts with the right selection, counts
 * and layout. Clicks change nothing here directly: they call the supplied actions, and the owner
 * answers through the setters.
 */
#include "app/shell/navsidebar.h"

#include "app/shell/navicons.h"
#include "app/shell/navitemtile.h"
#include "app/shell/navsectionheading.h"
#include "app/shell/shellbuttons.h"
#include "ui/applogo.h"
#include "ui/clampedlabel.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int headerHeight = 64;

// A 1 px rule in the outline colour.
QWidget *rule()
{
    auto *line = new QWidget;
    line->setFixedHeight(1);
    // A plain QWidget paints its palette's Window colour only with auto-fill on; without it the
    // rule would be invisible.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, AppColor::outline);
    line->setPalette(palette);
    return line;
}

// An empty e-mail counts as a missing one, so a profile without an address still falls back to the
// signed-in user's.
QString accountTextOf(const AuthState &session)
{
    if (session.profile && !session.profile->email.isEmpty())
        return session.profile->email;
    if (session.user && !session.user->email.isEmpty())
        return session.user->email;
    return {};
}

} // namespace

// Only toggle may be left empty; navigate and signOut are called without a check when their
// buttons are clicked.
NavSidebar::NavSidebar(Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildHeader());
    layout->addWidget(rule());

    m_scroll = new QScrollArea;
    // Makes the list follow the viewport's width, so tiles stretch and shrink with the sidebar
    // instead of keeping their size hint.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->viewport()->setAutoFillBackground(false);
    layout->addWidget(m_scroll, 1);

    layout->addWidget(rule());
    layout->addWidget(buildFooter());
    // Must come last: it ends in applyCollapsed(), which touches the header row, scroll area and
    // footer widgets created above.
    rebuildList();
}

QWidget *NavSidebar::buildHeader()
{
    auto *header = new QWidget;
    header->setFixedHeight(headerHeight);
    m_headerRow = new QHBoxLayout(header);
    QHBoxLayout *row = m_headerRow;
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(0);
    m_logo = new AppLogo(false);
    row->addWidget(m_logo, 0, Qt::AlignVCenter);
    row->addStretch(1);
    // Without a toggle action m_toggle stays null and the trailing spacer is not added, which is
    // why applyCollapsed() tests the pointer before touching either.
    if (m_actions.toggle) {
        m_toggle = new ShellIconButton(ShellIcons::chevronLeft, 32, 16, AppColor::withOpacity(AppColor::text, 0.6));
        m_toggle->setToolTip(QStringLiteral("Collapse"));
        m_toggle->setAccessibleName(QStringLiteral("Collapse"));
        connect(m_toggle, &QAbstractButton::clicked, this, [this] { m_actions.toggle(); });
        row->addWidget(m_toggle, 0, Qt::AlignVCenter);
        // Grows while collapsed, so that the toggle sits centred alone.
        row->addStretch(0);
    }
    return header;
}

QWidget *NavSidebar::buildFooter()
{
    auto *footer = new QWidget;
    m_footerLayout = new QVBoxLayout(footer);
    m_footerLayout->setContentsMargins(12, 12, 12, 12);
    m_footerLayout->setSpacing(0);

    m_accountRow = new QWidget;
    auto *row = new QHBoxLayout(m_accountRow);
    row->setContentsMargins(12, 0, 12, 6);
    row->setSpacing(6);
    m_liveDot = new LiveDot;
    row->addWidget(m_liveDot, 0, Qt::AlignVCenter);
    m_account = new ClampedLabel;
    m_account->setFont(appFont(12));
    m_account->setColor(AppColor::withOpacity(AppColor::text, 0.5));
    row->addWidget(m_account, 1);
    m_footerLayout->addWidget(m_accountRow);

    m_signOut = new SignOutButton;
    connect(m_signOut, &QAbstractButton::clicked, this, [this] { m_actions.signOut(); });
    m_footerLayout->addWidget(m_signOut);
    // The account text is still empty here, so the row starts hidden.
    applyAccountRow();
    return footer;
}

void NavSidebar::setSession(const AuthState &session)
{
    const QString account = accountTextOf(session);
    // Handled before the section comparison, so a changed e-mail shows even when the visible
    // sections stay the same and the method returns early.
    if (account != m_accountText) {
        m_accountText = account;
        m_account->setText(account);
        applyAccountRow();
    }
    QList<NavSection> sections = visibleNavSections(session);
    // Equal sections keep the present tiles alive, and with them their hover and focus state and
    // the scroll position.
    if (sections == m_sections)
        return;
    m_sections = std::move(sections);
    rebuildList();
}

// Routes are compared whole: a location that merely starts with an item's route does not select
// it, and an unknown location clears the selection.
void NavSidebar::setLocation(const QString &location)
{
    m_location = location;
    for (NavItemTile *tile : tiles())
        tile->setSelected(tile->item().route == location);
}

void NavSidebar::setCounts(const QHash<QString, int> &counts)
{
    m_counts = counts;
    // A route absent from the map yields 0, which also clears a count left from the previous call.
    for (NavItemTile *tile : tiles())
        tile->setCount(counts.value(tile->item().route));
}

void NavSidebar::setCollapsed(bool collapsed)
{
    if (collapsed == m_collapsed)
        return;
    m_collapsed = collapsed;
    applyCollapsed();
}

void NavSidebar::setConnected(bool connected)
{
    m_liveDot->setConnected(connected);
}

// Tiles in display order. The pointers belong to the current list and must not be kept across a
// setSession() call, which may rebuild it.
QList<NavItemTile *> NavSidebar::tiles() const
{
    QList<NavItemTile *> all;
    for (const SectionView &view : m_views)
        all += view.tiles;
    return all;
}

// Gives the first tile with that route, or null when the visible sections do not contain it.
NavItemTile *NavSidebar::tile(const QString &route) const
{
    for (NavItemTile *tile : tiles()) {
        if (tile->item().route == route)
            return tile;
    }
    return nullptr;
}

QList<NavSectionHeading *> NavSidebar::headings() const
{
    QList<NavSectionHeading *> all;
    for (const SectionView &view : m_views) {
        if (view.heading)
            all.append(view.heading);
    }
    return all;
}

QList<QWidget *> NavSidebar::dividers() const
{
    QList<QWidget *> all;
    for (const SectionView &view : m_views) {
        if (view.divider)
            all.append(view.divider);
    }
    return all;
}

// Creates the widgets for m_sections and records them per section in m_views, so that later
// updates reach them without searching the layout. Only sections after the first get a gap, and
// only titled ones among those a divider. With sections titled none, "A" and "B", for example, the
// result is two gaps, two headings and two dividers.
void NavSidebar::rebuildList()
{
    // A fresh list replaces the old one in one step, so the old tiles never show half-updated.
    m_list = new QWidget;
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setSpacing(0);
    m_views.clear();
    for (qsizetype index = 0; index < m_sections.size(); ++index) {
        const NavSection &section = m_sections.at(index);
        SectionView view;
        if (index > 0) {
            view.gap = new QWidget;
            m_listLayout->addWidget(view.gap);
        }
        if (section.title) {
            view.heading = new NavSectionHeading(*section.title, section.comingSoon);
            m_listLayout->addWidget(view.heading);
            if (index > 0) {
                view.divider = new QWidget;
                auto *dividerLayout = new QVBoxLayout(view.divider);
                dividerLayout->setContentsMargins(8, 0, 8, 8);
                dividerLayout->addWidget(rule());
                m_listLayout->addWidget(view.divider);
            }
        }
        for (const NavItem &item : section.items) {
            auto *tile = new NavItemTile(item);
            tile->setSelected(item.route == m_location);
            tile->setCount(m_counts.value(item.route));
            // The handler owns a copy of the route, as item is only a reference into m_sections.
            const QString route = item.route;
            connect(tile, &QAbstractButton::clicked, this, [this, route] { m_actions.navigate(route); });
            m_listLayout->addWidget(tile);
            m_listLayout->addSpacing(2);
            view.tiles.append(tile);
        }
        m_views.append(view);
    }
    m_listLayout->addStretch(1);
    // Runs while the list is still detached, so it enters the scroll area already in its collapsed
    // or expanded form.
    applyCollapsed();
    // The scroll area takes ownership of the new list and deletes the previous one with its tiles;
    // m_views already points to the new widgets.
    m_scroll->setWidget(m_list);
    // Has to follow setWidget(), which switches auto-fill on; the list would otherwise cover the
    // background behind the sidebar.
    m_list->setAutoFillBackground(false);
}

// Applies m_collapsed to everything that depends on it. It has no early return, because
// rebuildList() needs it for new widgets even when the state itself has not changed.
void NavSidebar::applyCollapsed()
{
    const bool collapsed = m_collapsed;
    const int side = collapsed ? 8 : 16;
    m_headerRow->setContentsMargins(side, 0, side, 0);
    m_logo->setVisible(!collapsed);
    if (m_toggle) {
        // The last item is the spacer after the toggle. Collapsed, both spacers have stretch 1 and
        // the logo is hidden: in a 63 px sidebar the margins leave 47 px, and the 15 px beside the
        // 32 px toggle are shared between the two sides.
        m_headerRow->setStretch(m_headerRow->count() - 1, collapsed ? 1 : 0);
        m_toggle->setIcon(collapsed ? ShellIcons::chevronRight : ShellIcons::chevronLeft);
        const QString tip = collapsed ? QStringLiteral("Expand") : QStringLiteral("Collapse");
        m_toggle->setToolTip(tip);
        m_toggle->setAccessibleName(tip);
    }

    // A scroll bar would push the icons off centre in the narrow strip; the wheel still scrolls.
    m_scroll->setVerticalScrollBarPolicy(collapsed ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    const int listMargin = collapsed ? 8 : 12;
    m_listLayout->setContentsMargins(listMargin, listMargin, listMargin, listMargin);
    for (const SectionView &view : std::as_const(m_views)) {
        // Heading and divider swap places: the title shows when expanded, the line when collapsed.
        // Gap, heading and divider may each be null.
        if (view.gap)
            view.gap->setFixedHeight(collapsed ? 8 : 20);
        if (view.heading)
            view.heading->setVisible(!collapsed);
        if (view.divider)
            view.divider->setVisible(collapsed);
        for (NavItemTile *tile : view.tiles)
            tile->setCollapsed(collapsed);
    }

    const int footerMargin = collapsed ? 8 : 12;
    m_footerLayout->setContentsMargins(footerMargin, footerMargin, footerMargin, footerMargin);
    m_signOut->setCollapsed(collapsed);
    applyAccountRow();
}

// The live dot sits in this row too, so it is hidden as well while collapsed or while no e-mail is
// known.
void NavSidebar::applyAccountRow()
{
    m_accountRow->setVisible(!m_collapsed && !m_accountText.isEmpty());
}

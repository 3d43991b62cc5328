/*
 * Keeps a row of filter chips and a tile view in step with one list of entries and one chosen
 * filter. setEntries and setFilter store the new state and return early when nothing changed;
 * otherwise both end in showEntries, which relabels the chips and passes on the filtered entries.
 * A chip click also goes through setFilter, so clicks and outside calls take the same path.
 */
#include "features/dashboard/overviewsection.h"

#include "features/dashboard/choicechip.h"
#include "features/dashboard/overviewtileview.h"
#include "ui/appbutton.h"
#include "ui/clampedlabel.h"
#include "ui/flowlayout.h"
#include "ui/textlabel.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

// chip() uses the enum value as an index into m_chips, which is filled in this order, so the order
// here has to match the values of OverviewFilter.
constexpr std::array filters{OverviewFilter::all, OverviewFilter::active, OverviewFilter::inactive};

} // namespace

DashboardOverviewSection::DashboardOverviewSection(const QString &title, const QString &route, QWidget *parent)
    : SectionCard(parent)
    , m_title(title)
    , m_tiles(new OverviewTileView)
    , m_nothing(plainTextLabel(QStringLiteral("Nothing here."), appFont(14), AppColor::mutedText))
{
    auto *heading = new ClampedLabel(title);
    heading->setFont(appFont(18, 600));
    heading->setColor(AppColor::text);
    auto *manage = new AppButton(QStringLiteral("Manage"), AppButtonVariant::secondaryGray, AppButtonSize::h32);
    manage->setTrailingIcon(Icons::arrowForward);
    manage->setAction([this, route] { Q_EMIT routeRequested(route); });
    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(12);
    top->addWidget(heading, 1);
    top->addWidget(manage);
    contentLayout()->addLayout(top);
    contentLayout()->addSpacing(16);

    auto *chipRow = new QWidget;
    auto *chips = new FlowLayout(chipRow, 8);
    for (OverviewFilter filter : filters) {
        auto *chip = new ChoiceChip(QString());
        connect(chip, &QAbstractButton::clicked, this, [this, filter] { setFilter(filter); });
        chips->addWidget(chip);
        m_chips.append(chip);
    }
    contentLayout()->addWidget(chipRow);
    contentLayout()->addSpacing(16);

    contentLayout()->addWidget(m_tiles);
    contentLayout()->addWidget(m_nothing);
    // The chips were created without text. This call labels them and has to come after the loop,
    // because chip() reads m_chips.
    showEntries();
}

void DashboardOverviewSection::setEntries(QList<OverviewEntry> entries)
{
    if (entries == m_entries)
        return;
    m_entries = std::move(entries);
    showEntries();
}

void DashboardOverviewSection::setFilter(OverviewFilter filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    showEntries();
}

ChoiceChip *DashboardOverviewSection::chip(OverviewFilter filter) const
{
    return m_chips.at(qsizetype(filter));
}

void DashboardOverviewSection::showEntries()
{
    for (OverviewFilter filter : filters) {
        ChoiceChip *shown = chip(filter);
        shown->setText(overviewChipLabel(filter, m_entries));
        shown->setSelected(filter == m_filter);
        // A new count can change the width of the label, so the layout is asked to measure the
        // chip again.
        shown->updateGeometry();
    }
    QList<OverviewEntry> passing = entriesPassing(m_entries, m_filter);
    m_nothing->setVisible(passing.isEmpty());
    m_tiles->setVisible(!passing.isEmpty());
    m_tiles->setEntries(std::move(passing));
}

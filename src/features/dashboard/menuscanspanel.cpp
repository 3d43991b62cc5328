#include "features/dashboard/menuscanspanel.h"

#include "core/dashboard/dashboardpagestate.h"
#include "core/dashboard/menuscans.h"
#include "core/insights/menuanalyticsqueries.h"
#include "features/dashboard/dashboardcolours.h"
#include "features/dashboard/scancountcard.h"
#include "ui/clampedlabel.h"
#include "ui/selectmenu.h"
#include "ui/stattilegrid.h"
#include "ui/theme.h"

#include <QHBoxLayout>

namespace {

QStringList rangeLabels()
{
    QStringList labels;
    for (const ScanRangeOption &option : scanRangeLabels())
        labels.append(option.label);
    return labels;
}

int rangeIndex(const QString &key)
{
    const QList<ScanRangeOption> &options = scanRangeLabels();
    for (qsizetype i = 0; i < options.size(); ++i) {
        if (options.at(i).key == key)
            return int(i);
    }
    return 0;
}

} // namespace

MenuScansPanel::MenuScansPanel(AppContext &context, DashboardPageState &state, QWidget *parent)
    : SectionCard(parent)
    , m_context(context)
    , m_state(state)
    , m_rangeMenu(new SelectMenu(rangeLabels(), rangeIndex(state.choices().value().rangeKey), 136))
    , m_rangeCard(new ScanCountCard(QString(), AppColor::brand))
    , m_totalCard(new ScanCountCard(QStringLiteral("Total Scans"), dashboardGreen))
    , m_counts([this] { showCounts(); })
{
    auto *title = new ClampedLabel(QStringLiteral("Menu Scans"));
    title->setFont(appFont(18, 600));
    title->setColor(AppColor::text);
    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(12);
    top->addWidget(title, 1, Qt::AlignVCenter);
    top->addWidget(m_rangeMenu, 0, Qt::AlignVCenter);
    contentLayout()->addLayout(top);
    contentLayout()->addSpacing(16);

    auto *cards = new StatTileGrid(2, 2);
    cards->setMaximumWidth(448);
    cards->addTile(m_rangeCard);
    cards->addTile(m_totalCard);
    // At most 448 wide, from the start.
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(cards, 1);
    row->addStretch(0);
    contentLayout()->addLayout(row);

    connect(m_rangeMenu, &SelectMenu::chosen, this, [this](int index) {
        // "Custom Range" is shown once a range is picked; until then, and when the picker is
        // dismissed, the menu keeps the range the figures are for.
        m_rangeMenu->setSelectedIndex(rangeIndex(m_state.choices().value().rangeKey));
        m_state.chooseScanRange(scanRangeLabels().at(index).key);
    });
    connect(&m_state.choices(), &StateNotifier::changed, this, [this] {
        m_rangeMenu->setSelectedIndex(rangeIndex(m_state.choices().value().rangeKey));
        if (m_hotelId)
            readCounts();
    });
}

void MenuScansPanel::showHotel(const QString &hotelId)
{
    if (hotelId == m_hotelId)
        return;
    m_hotelId = hotelId;
    readCounts();
}

void MenuScansPanel::readCounts()
{
    m_rangeMenu->setSelectedIndex(rangeIndex(m_state.choices().value().rangeKey));
    m_counts.set(menuAnalyticsProvider(m_context, *m_hotelId, m_state.scanRange()));
    showCounts();
}

void MenuScansPanel::showCounts()
{
    const std::optional<MenuScanCounts> &counts = m_counts.data();
    const QString rangeKey = m_state.choices().value().rangeKey;
    // Nothing to show and nothing coming: the panel takes no space. A custom range that could
    // not be read keeps it, with its menu, so that the owner can go back to a preset.
    setVisible(counts || m_counts.status() != QueryStatus::error || rangeKey == customScanRange);
    m_rangeCard->setTitle(scanCardTitle(rangeKey));
    m_rangeCard->setValue(scanCardValue(counts, rangeKey));
    m_totalCard->setValue(scanTotalValue(counts));
}

#pragma once

#include "core/repositories/analyticsrepository.h"
#include "core/state.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class AppContext;

// The list open below the dashboard's counters.
enum class DashboardList { items, services };

// What the owner chose on the dashboard: the open list and the menu-scan period.
struct DashboardChoices
{
    std::optional<DashboardList> openList;
    QString rangeKey = QStringLiteral("today");
    // Kept while another key is chosen, for when "custom" is chosen again.
    std::optional<DateRange> customRange;

    bool operator==(const DashboardChoices &) const = default;
};

// The dashboard's state: its choices, which start afresh with every page, and its refresh.
class DashboardPageState
{
public:
    // Asks the user for a range, starting at initial; onClosed gets none when dismissed.
    using RangeAsker = std::function<void(std::optional<DateRange> initial,
                                          std::function<void(std::optional<DateRange>)> onClosed)>;

    DashboardPageState(AppContext &context, RangeAsker askRange);

    const State<DashboardChoices> &choices() const { return m_choices; }

    // Opens the list, or closes it when it is the open one.
    void toggleList(DashboardList list);
    // "custom" asks for a range and changes nothing when that is dismissed; any other key is
    // taken at once and leaves the custom range as it was.
    void chooseScanRange(const QString &key);
    // The range the scan counts are read for: the custom one only while "custom" is chosen.
    std::optional<DateRange> scanRange() const;

    // Reads the hotel, the menu, the services and the scan counts again and completes once
    // the live feed has reloaded.
    QCoro::Task<> refresh();

private:
    AppContext &m_context;
    RangeAsker m_askRange;
    State<DashboardChoices> m_choices;
    // Expires with this state, for answers that come later.
    std::shared_ptr<void> m_lifetime = std::make_shared<char>();
};

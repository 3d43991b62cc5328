#pragma once

#include "core/query/watchedquery.h"
#include "core/repositories/analyticsrepository.h"
#include "ui/sectioncard.h"

class AppContext;
class DashboardPageState;
class ScanCountCard;
class SelectMenu;

// How often guests opened the hotel's menu: the count of the chosen period beside the total,
// and the period menu. It hides itself when the counts could not be read.
class MenuScansPanel : public SectionCard
{
    Q_OBJECT

public:
    MenuScansPanel(AppContext &context, DashboardPageState &state, QWidget *parent = nullptr);

    // Starts showing the counts of the hotel; until then the panel reads nothing.
    void showHotel(const QString &hotelId);

    SelectMenu *rangeMenu() const { return m_rangeMenu; }
    ScanCountCard *rangeCard() const { return m_rangeCard; }
    ScanCountCard *totalCard() const { return m_totalCard; }

private:
    void readCounts();
    void showCounts();

    AppContext &m_context;
    DashboardPageState &m_state;
    std::optional<QString> m_hotelId;
    SelectMenu *m_rangeMenu;
    ScanCountCard *m_rangeCard;
    ScanCountCard *m_totalCard;
    WatchedQuery<MenuScanCounts> m_counts;
};

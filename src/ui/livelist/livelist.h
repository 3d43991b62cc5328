#pragma once

#include "ui/datefilter.h"
#include "core/daterange.h"
#include "ui/icons.h"

#include <QDateTime>
#include <QWidget>

#include <optional>

class Clock;
class QLabel;

// Whether an item created at createdAt passes the date preset, counted in local calendar
// days from today. "Last 7 days" admits today, the six dates before it and any later date.
bool matchesLiveDateFilter(const QDateTime &createdAt, DateFilter filter, const std::optional<DateRange> &range,
                           const QDate &today);

// The list order of the live pages: items awaiting a guest-change acknowledgement first,
// then the newest first.
template <typename Item>
bool compareLiveItems(const Item &a, const Item &b)
{
    const bool aPending = a.guestActionPending.has_value();
    const bool bPending = b.guestActionPending.has_value();
    if (aPending != bPending)
        return aPending;
    return a.createdAt > b.createdAt;
}

// The Refresh button's throttle: one reload per 2.5 s on the monotonic clock. The first
// press always goes through.
class ManualRefreshThrottle
{
public:
    explicit ManualRefreshThrottle(const Clock &clock);
    // True, and the time noted, when a reload may start now.
    bool tryStart();

    static constexpr qint64 intervalMs = 2500;

private:
    const Clock &m_clock;
    std::optional<qint64> m_lastStartMs;
};

// The empty list of a live page: a card with an icon, a title and a message, centred.
class LiveListEmptyCard : public QWidget
{
    Q_OBJECT
public:
    LiveListEmptyCard(AppIcon icon, QWidget *parent = nullptr);
    void setTexts(const QString &title, const QString &message);
    QString title() const;
    QString message() const;

private:
    QLabel *m_title;
    QLabel *m_message;
};

// The loading placeholder of a live page: two boxes of height 220, 16 apart.
class LiveListSkeleton : public QWidget
{
    Q_OBJECT
public:
    explicit LiveListSkeleton(QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent *event) override;
};

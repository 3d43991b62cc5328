#pragma once

#include <QCalendarWidget>

// The month calendar of the date pickers, drawn in the console's look: the chosen day in a
// brand-coloured circle, today ringed, and, for range picking, the days between the two ends
// on a light brand band. Days are calendar dates throughout, so a change of daylight saving
// time inside a range changes nothing.
class AppCalendar : public QCalendarWidget
{
    Q_OBJECT
public:
    explicit AppCalendar(QWidget *parent = nullptr);

    // Range mode: the two ends are drawn as chosen days instead of the selected date, and
    // the days between them on a band. An invalid end leaves only the start marked.
    void setRange(const QDate &start, const QDate &end);
    void setRangeMode(bool rangeMode);
    QDate rangeStart() const { return m_start; }
    QDate rangeEnd() const { return m_end; }
    // True for a day drawn on the band or as one of its ends.
    bool isInRange(const QDate &date) const;

    // The day "today" is drawn as; the system date unless set.
    void setToday(const QDate &today);
    QDate today() const { return m_today; }

protected:
    void paintCell(QPainter *painter, const QRect &rect, QDate date) const override;

private:
    bool m_rangeMode = false;
    QDate m_start;
    QDate m_end;
    QDate m_today;
};

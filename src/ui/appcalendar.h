#pragma once

#include <QCalendarWidget>

// The month calendar of the date picker, drawn in the console's look: the chosen day in a
// brand-coloured circle, today ringed, days outside the selectable range faded.
class AppCalendar : public QCalendarWidget
{
    Q_OBJECT
public:
    explicit AppCalendar(QWidget *parent = nullptr);

    // The day "today" is drawn as; the system date unless set.
    void setToday(const QDate &today);
    QDate today() const { return m_today; }

protected:
    void paintCell(QPainter *painter, const QRect &rect, QDate date) const override;

private:
    QDate m_today;
};

#pragma once

#include <QAbstractButton>

class BadgeChip;
class ClampedLabel;

// The tappable hours line of a main service: a calendar icon, "Hours: " and the summary of
// its schedule, and "Closed now" while the backend says it is closed.
class HoursChip : public QAbstractButton
{
    Q_OBJECT
public:
    explicit HoursChip(QWidget *parent = nullptr);

    void setSummary(const QString &summary, bool closedNow);
    QString shownText() const;
    bool showsClosedNow() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ClampedLabel *m_text;
    BadgeChip *m_closed;
};

#pragma once

#include "core/models/stays.h"
#include "ui/sectioncard.h"
#include "ui/textadvances.h"

#include <QCoroTask>

#include <functional>

struct FrontDeskServices;
class AppButton;
class CurrentStaysModel;
class QBoxLayout;
class QueryCache;
class QLabel;
class RoomsRepository;
class QProgressBar;
class SectionTitle;
class WidgetRowView;

// One guest checked in now, with the "Check out" button. A row can be filled with another
// stay in place.
class CurrentStayRow : public QWidget
{
    Q_OBJECT
public:
    using CheckOut = std::function<QCoro::Task<>(Stay)>;

    explicit CurrentStayRow(CheckOut checkOut, QWidget *parent = nullptr);

    // Also a new read of the same stay: the texts change, a check-out under way runs on.
    void showStay(const Stay &stay);
    const Stay &stay() const { return m_stay; }
    AppButton *checkOutButton() const { return m_checkOut; }
    bool isStacked() const { return m_stacked; }
    bool isBusy() const;
    // What the height of a row showing stay at width depends on: rows of one key are as high.
    QString heightKey(const Stay &stay, int width) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Stay m_stay;
    QLabel *m_title;
    QLabel *m_times;
    AppButton *m_checkOut;
    QBoxLayout *m_layout;
    bool m_stacked = false;
    TextAdvances m_titleAdvances;
    TextAdvances m_timesAdvances;
    mutable int m_checkOutWidth = -1;
};

// Asks first; then checks the guest out, reads both stay lists again and says so. A refusal
// escapes to the caller (the "Check out" button, which shows it) and changes nothing.
QCoro::Task<> confirmCheckOut(QWidget *context, Stay stay, RoomsRepository &rooms, QueryCache &cache);

// The guests checked in now (the active stays), each of whom can be checked out. The rows
// are a list model painted by one view: only the row under the mouse, holding the focus or
// checking its guest out is made of widgets, so hundreds of guests cost one row's widgets.
class CurrentStaysList : public SectionCard
{
    Q_OBJECT
public:
    explicit CurrentStaysList(FrontDeskServices &services, QWidget *parent = nullptr);

    SectionTitle *title() const { return m_title; }
    QProgressBar *progress() const { return m_progress; }
    QLabel *message() const { return m_message; }
    // The stays shown, in order.
    const QList<Stay> &shownStays() const;
    // The widgets of the shown stay's row, made for it now when it has none (as the mouse
    // over it would); null past the last row.
    CurrentStayRow *row(int index) const;
    WidgetRowView *rowView() const { return m_view; }

private:
    void rebuild();

    FrontDeskServices &m_services;
    SectionTitle *m_title;
    QProgressBar *m_progress;
    QLabel *m_message;
    CurrentStaysModel *m_model;
    WidgetRowView *m_view;
};

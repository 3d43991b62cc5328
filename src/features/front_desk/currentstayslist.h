#pragma once

#include "core/models/stays.h"
#include "ui/sectioncard.h"

#include <QCoroTask>
#include <QList>

#include <functional>

struct FrontDeskServices;
class AppButton;
class QBoxLayout;
class QueryCache;
class QLabel;
class RoomsRepository;
class QProgressBar;
class QVBoxLayout;
class SectionTitle;

// One guest checked in now, with the "Check out" button.
class CurrentStayRow : public QWidget
{
    Q_OBJECT
public:
    using CheckOut = std::function<QCoro::Task<>(Stay)>;

    CurrentStayRow(const Stay &stay, CheckOut checkOut, QWidget *parent = nullptr);

    // A new read of the same stay: the texts change, a check-out under way runs on.
    void showStay(const Stay &stay);
    const Stay &stay() const { return m_stay; }
    AppButton *checkOutButton() const { return m_checkOut; }
    bool isStacked() const { return m_stacked; }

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
};

// Asks first; then checks the guest out, reads both stay lists again and says so. A refusal
// escapes to the caller (the "Check out" button, which shows it) and changes nothing.
QCoro::Task<> confirmCheckOut(QWidget *context, Stay stay, RoomsRepository &rooms, QueryCache &cache);

// The guests checked in now (the active stays), each of whom can be checked out.
class CurrentStaysList : public SectionCard
{
    Q_OBJECT
public:
    explicit CurrentStaysList(FrontDeskServices &services, QWidget *parent = nullptr);

    SectionTitle *title() const { return m_title; }
    QProgressBar *progress() const { return m_progress; }
    QLabel *message() const { return m_message; }
    QList<CurrentStayRow *> rows() const { return m_rows; }

private:
    void rebuild();
    void showRows(const QList<Stay> &stays);

    FrontDeskServices &m_services;
    SectionTitle *m_title;
    QProgressBar *m_progress;
    QLabel *m_message;
    QWidget *m_list;
    QVBoxLayout *m_listLayout;
    QList<CurrentStayRow *> m_rows;
};

#pragma once

#include "core/live/livefeedstate.h"
#include "ui/livelist/statusviews.h"
#include "ui/sectioncard.h"

class AppButton;
class GuestActionBanner;
class OrderActions;
class QBoxLayout;
class QLabel;

// The short number of an order: the last six characters of its id, or the whole id.
QString orderShortNumber(const QString &id);
bool isFromAiConcierge(const Order &order);

// One line of an order: quantity, name, add-ons and note, and the line's amount.
class OrderLineItem : public CardBox
{
    Q_OBJECT
public:
    explicit OrderLineItem(const OrderLine &line, QWidget *parent = nullptr);
};

// One food order: where it goes, its status, who placed it and when, its lines and notes,
// its total, a banner for a guest's change and, for staff who manage orders, one button
// per status. The card shows one record and never changes; a new record gets a new card.
class OrderCard : public SectionCard
{
    Q_OBJECT
public:
    OrderCard(OrderPtr order, bool canManage, OrderActions &actions, QWidget *parent = nullptr);

    const OrderPtr &order() const { return m_order; }
    bool canManage() const { return m_canManage; }
    GuestActionBanner *banner() const { return m_banner; }
    // In the order of the statuses; empty without canManage.
    QList<AppButton *> statusButtons() const { return m_statusButtons; }

    static constexpr int rowHeaderMinWidth = 440;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildKitchenNote();
    QWidget *buildStatusRow(OrderActions &actions);

    OrderPtr m_order;
    bool m_canManage;
    GuestActionBanner *m_banner = nullptr;
    QBoxLayout *m_headerLayout = nullptr;
    QList<AppButton *> m_statusButtons;
};

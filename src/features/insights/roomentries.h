#pragma once

#include "core/models/orders.h"
#include "core/models/servicerequests.h"
#include "ui/sectioncard.h"

#include <QWidget>

// The small brand-coloured "AI" pill of orders and requests placed through the AI concierge.
class AiSourceBadge : public QWidget
{
    Q_OBJECT

public:
    explicit AiSourceBadge(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// One food order of a stay's history: its status, lines, total and time.
class RoomOrderEntry : public SectionCard
{
    Q_OBJECT

public:
    explicit RoomOrderEntry(const Order &order, QWidget *parent = nullptr);
};

// One service request of a stay's history: the service, status, category, note and time.
class RoomRequestEntry : public SectionCard
{
    Q_OBJECT

public:
    explicit RoomRequestEntry(const ServiceRequest &request, QWidget *parent = nullptr);
};

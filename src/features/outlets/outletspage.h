#pragma once

#include "core/models/outlets.h"
#include "ui/pagescaffold.h"

#include <QCoroTask>
#include <QHash>
#include <QList>

#include <memory>
#include <optional>

class AppButton;
class AppContext;
class OutletCard;
struct OutletBusyMark;
class QVBoxLayout;
template <typename T>
class Query;

// "Outlets": the hotel's restaurants, cafes and bars in the order guests see them, main
// first. From each card the owner moves an outlet, switches it on or off, makes it the main
// one, edits or deletes it; "Add outlet" creates one.
class OutletsPage : public PageScaffold
{
    Q_OBJECT
public:
    explicit OutletsPage(AppContext &context, QWidget *parent = nullptr);
    ~OutletsPage() override;

    // The outlets as shown: the order of a move still being saved, else the server's list
    // in display order.
    const QList<Outlet> &shownOutlets() const { return m_shown; }
    // The cards in shown order.
    QList<OutletCard *> cards() const;
    AppButton *addButton() const { return m_add; }
    // The body's current content: skeleton, error card, empty card or grid.
    QWidget *body() const { return m_body; }
    const std::optional<QString> &busyOutletId() const { return m_busyOutletId; }

    void reloadOutlets();
    void moveOutlet(qsizetype index, int delta);
    void setOutletActive(const Outlet &outlet, bool active);
    QCoro::Task<> makeMainOutlet(Outlet outlet);
    QCoro::Task<> deleteOutlet(Outlet outlet);
    QCoro::Task<> openOutletForm(std::optional<Outlet> outlet);

private:
    void listChanged();
    void rebuild();
    void showBody(QWidget *body);
    OutletCard *newCard();
    QCoro::Task<> sendOrder(QList<Outlet> order);
    QCoro::Task<> sendActive(Outlet outlet, bool active);
    OutletBusyMark busyMark();

    AppContext &m_context;
    std::shared_ptr<Query<QList<Outlet>>> m_outlets;
    std::optional<QList<Outlet>> m_localOrder;
    // The outlet whose menu import or export runs: one for the page.
    std::optional<QString> m_busyOutletId;
    QList<Outlet> m_shown;
    AppButton *m_add;
    QVBoxLayout *m_bodyLayout;
    QWidget *m_body = nullptr;
    QHash<QString, OutletCard *> m_cards;
};

#pragma once

#include "core/models/services.h"
#include "core/query/query.h"
#include "ui/pagescaffold.h"

#include <QHash>
#include <QList>

#include <memory>

class AppContext;
class AttractionCard;
class AttractionForm;
class QLabel;
class QueryContent;
class ResponsiveGrid;

// "Nearby Attractions": the places the concierge recommends, the form that adds one and a
// card per attraction in the backend's order.
class AttractionsPage : public PageScaffold
{
    Q_OBJECT
public:
    explicit AttractionsPage(AppContext &context, QWidget *parent = nullptr);

    AttractionForm *form() const { return m_form; }
    QList<AttractionCard *> cards() const { return m_shown; }
    QueryContent *listState() const { return m_listState; }
    QLabel *emptyText() const { return m_empty; }
    ResponsiveGrid *grid() const { return m_grid; }

private:
    void showList();

    AppContext &m_context;
    std::shared_ptr<Query<QList<Attraction>>> m_attractions;
    AttractionForm *m_form;
    QLabel *m_empty;
    QWidget *m_list;
    ResponsiveGrid *m_grid;
    QueryContent *m_listState = nullptr;
    QList<AttractionCard *> m_shown;
};

/*
 * Switches between the period's overview and one room's history. The shared SelectedRoom state
 * decides which: the table, the Back button and the shortcut write it, and showSelection follows.
 * The overview is kept throughout, while the history view is built anew for each selection.
 */
#include "features/insights/insightspage.h"

#include "core/insights/insightsqueries.h"
#include "features/insights/insightsoverviewview.h"
#include "features/insights/roomactivitydetailview.h"

#include <QShortcut>
#include <QStackedLayout>

InsightsPage::InsightsPage(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_stack(new QStackedLayout(this))
    , m_overview(new InsightsOverviewView(context))
{
    m_stack->addWidget(m_overview);
    State<SelectedRoom> &selected = context.read(selectedRoomProvider);
    connect(&selected, &StateNotifier::changed, this, [this] { showSelection(); });

    // The window's back action leaves the history, never the page.
    auto *back = new QShortcut(QKeySequence::Back, this);
    // The shortcut fires only while the focus is on this page or a widget inside it.
    back->setContext(Qt::WidgetWithChildrenShortcut);
    connect(back, &QShortcut::activated, this, [&selected] { selected.set(std::nullopt); });

    // Covers a room that was already selected before the page was built.
    showSelection();
}

void InsightsPage::showSelection()
{
    const SelectedRoom &room = m_context.read(selectedRoomProvider).value();
    if (m_detail) {
        m_stack->removeWidget(m_detail);
        // Deleted later, not at once, because the change can come from this view's own Back
        // button, whose action is still running.
        m_detail->deleteLater();
        m_detail = nullptr;
    }
    if (room) {
        m_detail = new RoomActivityDetailView(m_context, *room);
        m_stack->addWidget(m_detail);
        m_stack->setCurrentWidget(m_detail);
    } else {
        m_stack->setCurrentWidget(m_overview);
    }
}

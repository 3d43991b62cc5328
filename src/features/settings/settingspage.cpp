/*
 * Shows the hotel query as placeholders, an error or the settings form. Each change of the query
 * runs rebuild(), which picks the content from the query's data and status; retry and refresh just
 * discard the query and leave the display to that path.
 */
#include "features/settings/settingspage.h"

#include "core/hotel/hotelqueries.h"
#include "core/platformproviders.h"
#include "features/settings/hotelsettingsform.h"
#include "ui/pageheader.h"
#include "ui/querycontent.h"
#include "ui/sectioncard.h"
#include "ui/skeletonlines.h"

#include <QVBoxLayout>

namespace {

const QString subtitle = QStringLiteral("The property details guests see, and how the menu looks.");

QWidget *loadingCards()
{
    auto *cards = new QWidget;
    auto *layout = new QVBoxLayout(cards);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(24);
    for (int lines : {6, 2}) {
        auto *card = new SectionCard;
        card->addWidget(new SkeletonLines(lines, 56));
        layout->addWidget(card);
    }
    return cards;
}

} // namespace

SettingsPage::SettingsPage(AppContext &context, QWidget *parent)
    : PageScaffold(PageWidth::settings, parent)
    , m_context(context)
    , m_hotel(hotelProvider(context))
    , m_header(new PageHeader(QStringLiteral("Settings")))
    , m_view(new QueryContent([this] { hotelProvider.discard(m_context); }))
{
    addSection(m_header);
    addSection(m_view);
    setOnRefresh(
        [&context]() -> QCoro::Task<> {
            hotelProvider.discard(context);
            co_return;
        },
        context.read(timerServiceProvider));
    // Watching covers later changes only, so the direct call is needed to show the present state.
    m_hotel->watch(this, [this] { rebuild(); });
    rebuild();
}

// Null while placeholders are the content, which rebuild() uses to tell whether a form is up.
HotelSettingsForm *SettingsPage::form() const
{
    return qobject_cast<HotelSettingsForm *>(m_view->content());
}

void SettingsPage::rebuild()
{
    const std::optional<HotelSettings> &hotel = m_hotel->data();
    // Without data, an error is shown; otherwise a form already on show stays, so its unsaved
    // edits survive, and placeholders appear only when there is none.
    if (!hotel) {
        m_header->setSubtitle(QString());
        if (m_hotel->status() == QueryStatus::error)
            m_view->showError(m_hotel->error()->message());
        else if (!form())
            m_view->showContent(loadingCards());
        return;
    }
    m_header->setSubtitle(subtitle);
    // A reload of the same hotel keeps every edit; another hotel gets a fresh form.
    if (HotelSettingsForm *shown = form(); shown && shown->hotelId() == hotel->id) {
        shown->setHotel(*hotel);
        return;
    }
    m_view->showContent(new HotelSettingsForm(m_context, *hotel));
}

/*
 * Shows the outlet list as a grid of cards and carries out what the cards ask for. The page
 * watches one shared query; each change of it goes through listChanged() to rebuild(), which picks
 * skeleton, error, empty card or grid and reuses cards by outlet id. Actions call the repository,
 * report the outcome and then discard the provider, so the list is read again rather than patched
 * here. Only a move is shown before the server answers, through m_localOrder. The actions are
 * coroutines that may outlast the page, so after a wait they use local copies and check a QPointer
 * before touching it.
 */
#include "features/outlets/outletspage.h"

#include "core/attach.h"
#include "core/menu/menuqueries.h"
#include "core/menu/outletdisplay.h"
#include "core/platformproviders.h"
#include "features/outlets/outletcard.h"
#include "features/outlets/outletformdialog.h"
#include "ui/adaptivemodal.h"
#include "ui/appbutton.h"
#include "ui/confirmdialog.h"
#include "ui/menucsvactions.h"
#include "ui/emptystate.h"
#include "ui/emptystatecard.h"
#include "ui/pageheader.h"
#include "ui/responsivegrid.h"
#include "ui/sectioncard.h"
#include "ui/skeletonlines.h"
#include "ui/theme.h"
#include "ui/toast.h"

#include <QBoxLayout>
#include <QCoroSignal>
#include <QLabel>
#include <QPointer>

#include <utility>

namespace {

constexpr int introMaxWidth = 576;
constexpr int cardMinWidth = 300;
constexpr int maxColumns = 3;
constexpr int formMaxWidth = 560;

// The explanation beside "Add outlet", and the button: side by side, spread apart, while
// both fit; else the button wraps under the text.
class IntroRow : public QWidget
{
public:
    IntroRow(QLabel *text, QWidget *action)
        : m_text(text)
        , m_action(action)
        , m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this))
    {
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->addWidget(text, 1);
        m_layout->addWidget(action, 0, Qt::AlignVCenter);
        // Has to follow the addWidget calls, because setting an alignment works only on a widget
        // the layout already holds.
        arrange(QBoxLayout::LeftToRight);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // The text may wrap, so only half of its capped width counts here, and the test below adds
        // a fixed 288. With a long text and a button 120 wide, wanted is 288 + 16 + 120 = 424, and
        // the row lies across from 712 on.
        const int wanted = std::min(m_text->sizeHint().width(), introMaxWidth) / 2 + 16 + m_action->sizeHint().width();
        arrange(width() >= wanted + introMaxWidth / 2 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    }

private:
    void arrange(QBoxLayout::Direction direction)
    {
        const bool across = direction == QBoxLayout::LeftToRight;
        m_layout->setDirection(direction);
        m_layout->setSpacing(across ? 16 : 12);
        // The alignment set for one direction would be wrong in the other, so it changes together
        // with the direction: right and centred beside the text, left below it.
        m_layout->setAlignment(m_action, across ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft);
    }

    QLabel *m_text;
    QWidget *m_action;
    QBoxLayout *m_layout;
};

QLabel *introText()
{
    // Our own text, so rich text is safe here: it marks the one word.
    auto *label = new QLabel(QStringLiteral(
        "Guests pick an outlet, then order from it, and see them in the order below. The "
        "<span style=\"font-weight: 500; color: %1;\">main</span> outlet is the one they get if they open the "
        "menu without picking.").arg(AppColor::text.name()));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setMaximumWidth(introMaxWidth);
    label->setFont(appFont(14));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColor::mutedText.name()));
    return label;
}

// Waits until the list has been read again (or failed to be).
QCoro::Task<> untilSettled(std::shared_ptr<Query<QList<Outlet>>> outlets)
{
    // The query is held by value, so it lives through the wait even if the page goes. The status
    // is tested again after each signal, since a change can arrive while the list is still
    // loading.
    while (outlets->status() == QueryStatus::loading)
        co_await qCoro(outlets.get(), &QueryBase::changed);
}

} // namespace

OutletsPage::OutletsPage(AppContext &context, QWidget *parent)
    : PageScaffold(PageWidth::standard, parent)
    , m_context(context)
    , m_outlets(outletsProvider(context))
    , m_add(new AppButton(QStringLiteral("Add outlet"), AppButtonVariant::primary, AppButtonSize::h40))
    , m_bodyLayout(new QVBoxLayout)
{
    addSection(new PageHeader(QStringLiteral("Outlets"),
                              QStringLiteral("Each restaurant, cafe or bar in your property, with its own settings.")));
    m_add->setLeadingIcon(Icons::add);
    // The empty optional opens the form for a new outlet; a card's edit passes its outlet instead.
    m_add->setTaskAction([this] { return openOutletForm(std::nullopt); });
    addSection(new IntroRow(introText(), m_add));

    auto *bodySection = new QWidget;
    bodySection->setLayout(m_bodyLayout);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    addSection(bodySection);

    setOnRefresh(
        [this]() -> QCoro::Task<> {
            // Taken into a local before anything is awaited, so the wait does not reach through
            // the page. It is the same query the page watches, and the wait must start after the
            // discard: a query that is not loading ends it at once.
            std::shared_ptr<Query<QList<Outlet>>> outlets = m_outlets;
            reloadOutlets();
            auto read = untilSettled(std::move(outlets));
            co_await read;
        },
        context.read(timerServiceProvider));
    m_outlets->watch(this, [this] { listChanged(); });
    // Fills the body from whatever the query holds now, without waiting for its first change.
    listChanged();
}

OutletsPage::~OutletsPage() = default;

// Walks m_shown because the hash of cards has no order of its own. An id without a card yields
// null and is left out, so the result can be shorter than the list.
QList<OutletCard *> OutletsPage::cards() const
{
    QList<OutletCard *> cards;
    for (const Outlet &outlet : m_shown) {
        if (OutletCard *card = m_cards.value(outlet.id))
            cards.append(card);
    }
    return cards;
}

void OutletsPage::reloadOutlets()
{
    outletsProvider.discard(m_context);
}

// While the list is loading, m_localOrder stays in force, so a move does not jump back to the old
// order between the server's answer and the new list.
void OutletsPage::listChanged()
{
    // A settled list (also a failed read that kept the last one) replaces a move's order.
    if (m_outlets->data() && m_outlets->status() != QueryStatus::loading)
        m_localOrder.reset();
    rebuild();
}

// Brings the body in line with the query, the local order and the busy mark. It may be called at
// any time, as it derives everything from those three and keeps the cards of outlets still listed.
void OutletsPage::rebuild()
{
    const std::optional<QList<Outlet>> &listed = m_outlets->data();
    if (!listed) {
        m_shown.clear();
        // The exchange empties the hash before the cards are deleted, so it never holds pointers
        // to deleted cards.
        qDeleteAll(std::exchange(m_cards, {}));
        // The error card appears only when there is no list at all; a failed read that still has
        // data goes on to the grid below.
        if (m_outlets->status() == QueryStatus::error) {
            auto *card = new SectionCard;
            card->addWidget(new ErrorState(m_outlets->error()->message(), [this] { reloadOutlets(); }));
            showBody(card);
        } else {
            showBody(new SkeletonLines(3, 96));
        }
        return;
    }

    // A move not yet confirmed by a settled list goes before the sorted list. Later indexes refer
    // to m_shown, so it must be set before the cards are filled.
    m_shown = m_localOrder.value_or(sortOutletsForDisplay(*listed));
    if (m_shown.isEmpty()) {
        qDeleteAll(std::exchange(m_cards, {}));
        showBody(new EmptyStateCard(Icons::storefront, QStringLiteral("No outlets yet. Add your first one.")));
        return;
    }

    QHash<QString, OutletCard *> kept;
    auto *grid = new ResponsiveGrid(cardMinWidth, maxColumns);
    for (qsizetype i = 0; i < m_shown.size(); ++i) {
        const Outlet &outlet = m_shown.at(i);
        // Taking the card out of the old hash leaves there only the cards nobody needs any more.
        // With cards a, b, c and a list of b, d, card b is reused, d is created, and a and c
        // remain for deletion.
        OutletCard *card = m_cards.take(outlet.id);
        if (!card)
            card = newCard();
        // Kept cards are filled again too, because a move or a removal changes their index and
        // whether they can go up or down. With no busy outlet the optional is empty and equals no
        // id.
        card->showOutlet(outlet, {i, canMoveOutletUp(m_shown, i), canMoveOutletDown(m_shown, i),
                                  m_busyOutletId == outlet.id});
        grid->addWidget(card);
        kept.insert(outlet.id, card);
    }
    // Stores the kept cards and deletes the leftovers in one step. The kept ones were put in the
    // new grid first, so that they do not go down with the old body.
    qDeleteAll(std::exchange(m_cards, kept));
    showBody(grid);
}

void OutletsPage::showBody(QWidget *body)
{
    if (m_body) {
        // Hidden at once so that the old and new body do not show together, but deleted later,
        // because the call may come from a button inside it, such as the retry of the error card.
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = body;
    m_bodyLayout->addWidget(body);
}

OutletCard *OutletsPage::newCard()
{
    // The callbacks hold the page and get the outlet or index as an argument, so a reused card
    // needs no new ones. The coroutines take the outlet by value, as a reference could dangle once
    // they suspend.
    return new OutletCard({
        .move = [this](qsizetype index, int delta) { moveOutlet(index, delta); },
        .setActive = [this](const Outlet &outlet, bool active) { setOutletActive(outlet, active); },
        .edit = [this](Outlet outlet) { return openOutletForm(std::move(outlet)); },
        .importMenu = [this](Outlet outlet) { return importOutletMenu(m_context, busyMark(), std::move(outlet)); },
        .exportMenu = [this](Outlet outlet) { return exportOutletMenu(m_context, busyMark(), std::move(outlet)); },
        .makeMain = [this](Outlet outlet) { return makeMainOutlet(std::move(outlet)); },
        .remove = [this](Outlet outlet) { return deleteOutlet(std::move(outlet)); },
    });
}

OutletBusyMark OutletsPage::busyMark()
{
    // Guarded here too: an import sets the mark after its file dialog, when the page may be gone.
    return {this, [self = QPointer<OutletsPage>(this)](std::optional<QString> outletId) {
                if (!self)
                    return;
                // An empty id ends the busy state. The rebuild then passes the new state to all
                // cards, including the one that was busy before.
                self->m_busyOutletId = std::move(outletId);
                self->rebuild();
            }};
}

void OutletsPage::moveOutlet(qsizetype index, int delta)
{
    // The index counts in m_shown, the order on screen. An empty result means there is no such
    // move, and nothing is drawn or sent.
    std::optional<QList<Outlet>> moved = movedOutlet(m_shown, index, delta);
    if (!moved)
        return;
    // Copied here, since the list itself is moved into the request below.
    m_localOrder = *moved;
    rebuild();
    // The task runs on when the page goes, so the list is still read again.
    attach(this, sendOrder(std::move(*moved)), [] {});
}

QCoro::Task<> OutletsPage::sendOrder(QList<Outlet> order)
{
    QPointer<OutletsPage> self(this);
    // The context is fetched through the page now, because after the wait the page may no longer
    // exist to ask.
    AppContext &context = m_context;
    auto call = context.read(menuRepositoryProvider).reorderOutlets(outletIds(order));
    try {
        co_await call;
    } catch (const ApiException &) {
        // Dropping the local order puts the last read list back on screen right away, before the
        // new read arrives.
        if (self) {
            self->m_localOrder.reset();
            self->rebuild();
        }
        showErrorToast(QStringLiteral("Could not reorder"));
    }
    // Reached after success and failure alike. After a success the local order stays until this
    // read has settled.
    outletsProvider.discard(context);
}

void OutletsPage::setOutletActive(const Outlet &outlet, bool active)
{
    attach(this, sendActive(outlet, active), [] {});
}

// Takes its own copy of the outlet, since the caller passes only a reference. The shown list is
// not changed in advance: the card follows the server once the list has been read again, also when
// the update failed.
QCoro::Task<> OutletsPage::sendActive(Outlet outlet, bool active)
{
    AppContext &context = m_context;
    auto call = context.read(menuRepositoryProvider).updateOutlet(outlet.id, {{QStringLiteral("active"), active}});
    try {
        co_await call;
    } catch (const ApiException &) {
        showErrorToast(QStringLiteral("Could not update outlet"));
    }
    outletsProvider.discard(context);
}

QCoro::Task<> OutletsPage::makeMainOutlet(Outlet outlet)
{
    AppContext &context = m_context;
    auto call = context.read(menuRepositoryProvider).makeMainOutlet(outlet.id);
    try {
        // The discard of the menus and the success message below are skipped when this throws, so
        // a failed change leaves the menus as they were.
        co_await call;
        // The lists read without an outlet now mean the new main outlet's menu.
        discardMainOutletMenus(context);
        showToast(outlet.name + QStringLiteral(" is now the main outlet"),
                  QStringLiteral("Guests who open the menu without picking an outlet land here."));
    } catch (const ApiException &error) {
        showToast(QStringLiteral("Could not change the main outlet"), error.message(), true);
    }
    outletsProvider.discard(context);
}

QCoro::Task<> OutletsPage::deleteOutlet(Outlet outlet)
{
    // Refused before the question is asked, so nobody confirms a deletion that would not be
    // carried out.
    if (outlet.isDefault) {
        showErrorToast(QStringLiteral("The main outlet cannot be deleted"));
        co_return;
    }
    AppContext &context = m_context;
    auto asked = askToConfirm(this, {.title = QStringLiteral("Delete \"") + outlet.name + QStringLiteral("\"?"),
                                     .message = QStringLiteral("This cannot be undone."),
                                     .confirmLabel = QStringLiteral("Delete"),
                                     .destructive = true});
    // A refusal ends here without a request or a new read. From this point on only the context and
    // the outlet copy are used, so the deletion completes even if the page goes meanwhile.
    if (!co_await asked)
        co_return;
    auto call = context.read(menuRepositoryProvider).deleteOutlet(outlet.id);
    try {
        co_await call;
        showToast(QStringLiteral("Outlet deleted"));
    } catch (const ApiException &error) {
        showToast(QStringLiteral("Could not delete"), error.message(), true);
    }
    outletsProvider.discard(context);
}

QCoro::Task<> OutletsPage::openOutletForm(std::optional<Outlet> outlet)
{
    QPointer<OutletsPage> self(this);
    AppContext &context = m_context;
    MenuRepository &menu = context.read(menuRepositoryProvider);
    const Clock &clock = context.read(clockProvider);
    auto asked = askAdaptiveModal<OutletFormResult>(
        this, outlet ? QStringLiteral("Edit outlet") : QStringLiteral("New outlet"),
        [&menu, &clock, &context, outlet](std::function<void(std::optional<OutletFormResult>)> close) -> QWidget * {
            // Each way out of the form closes the modal with its own result. The message and the
            // new read hang on the write instead, so they do not depend on how or when the form
            // closes.
            return new OutletFormDialog(menu, outlet, {
                .onSaved = [close] { close(OutletFormResult::saved); },
                .onDelete = [close] { close(OutletFormResult::deleteRequested); },
                .onCancel = [close] { close(std::nullopt); },
                // Runs also when the form has closed with the page before the answer came.
                .onWritten = [&context, isUpdate = outlet.has_value()] {
                    showToast(isUpdate ? QStringLiteral("Outlet updated") : QStringLiteral("Outlet created"));
                    outletsProvider.discard(context);
                },
            }, &clock);
        },
        formMaxWidth);
    const std::optional<OutletFormResult> result = co_await asked;
    // A deletion asked for in the form starts only after the form has closed, so its question does
    // not open on top of it. Saving needs no step here, and a cancelled form gives an empty result
    // that matches nothing.
    if (result == OutletFormResult::deleteRequested && outlet && self) {
        auto deleting = self->deleteOutlet(*outlet);
        co_await deleting;
    }
}

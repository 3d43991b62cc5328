/*
 * Shows one attraction as a card and starts its changes: switching it on or off, editing and
 * deleting. The switch and the delete button send their requests through changeAttractions, which
 * discards the attractions query on success; the edit dialog takes care of that itself. The card
 * does not alter its own texts after a change but relies on being rebuilt from the list.
 */
#include "features/attractions/attractioncard.h"

#include "core/attach.h"
#include "core/services/conciergequeries.h"
#include "features/attractions/editattractiondialog.h"
#include "ui/adaptivemodal.h"
#include "ui/appswitch.h"
#include "ui/clampedlabel.h"
#include "ui/confirmdialog.h"
#include "ui/iconactionbutton.h"
#include "ui/theme.h"
#include "ui/toast.h"
#include "ui/wrappinglabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr AppIcon locationPin{0xe55f};

// Reads the list again after a change; a failure shows the backend's message and changes
// nothing. Tied to the cache: the card may be rebuilt before the answer comes.
void changeAttractions(AppContext &context, QCoro::Task<> change)
{
    attach(
        &context.read(queryCacheProvider), std::move(change), [&context] { attractionsProvider.discard(context); },
        [](const ApiException &failure) { showErrorToast(failure.message()); });
}

// Sends the active field alone, so the attraction's other fields are not part of the request. The
// id is taken by value because the coroutine may outlive the card that started it.
QCoro::Task<> setActive(ConciergeRepository &concierge, QString id, bool value)
{
    auto call = concierge.updateAttraction(std::move(id), {{QStringLiteral("active"), value}});
    co_await call;
}

} // namespace

// Builds the row of name, switch and buttons, then the description below it. The optional lines
// get a widget when they have text, so a sparse attraction leaves no blank rows.
AttractionCard::AttractionCard(AppContext &context, const Attraction &attraction, QWidget *parent)
    : SectionCard(parent)
    , m_context(context)
    , m_attraction(attraction)
    , m_name(new ClampedLabel(attraction.name, 2))
    , m_switch(new AppSwitch(QStringLiteral("Active")))
    , m_edit(new IconActionButton(Icons::edit, QStringLiteral("Edit")))
    , m_delete(new IconActionButton(Icons::deleteIcon, QStringLiteral("Delete"), true))
{
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    auto *text = new QVBoxLayout;
    text->setSpacing(2);
    auto *nameLine = new QHBoxLayout;
    nameLine->setSpacing(8);
    auto *pin = new QLabel;
    // Drawn at the screen's pixel ratio, so the 16 pixel pin stays sharp on dense displays.
    pin->setPixmap(iconPixmap(locationPin, 16, AppColor::brand, devicePixelRatioF()));
    nameLine->addWidget(pin, 0, Qt::AlignTop);
    m_name->setFont(appFont(15, 600));
    nameLine->addWidget(m_name, 1);
    text->addLayout(nameLine);
    if (const QString meta = metaLine(attraction); !meta.isEmpty()) {
        m_meta = new QLabel(meta);
        m_meta->setTextFormat(Qt::PlainText);
        m_meta->setWordWrap(true);
        applyTextStyle(m_meta, TextStyle::bodySmall);
        text->addWidget(m_meta);
    }
    row->addLayout(text, 1);
    // The value is set before the callback is attached, so filling the switch cannot send an
    // update.
    m_switch->setOn(attraction.active);
    m_switch->setOnChanged([this](bool on) { setAttractionActive(on); });
    row->addWidget(m_switch, 0, Qt::AlignTop);
    m_edit->setOnPressed([this] { openAttractionEditor(); });
    row->addWidget(m_edit, 0, Qt::AlignTop);
    m_delete->setOnPressed([this] { deleteAttractionWithConfirm(); });
    row->addWidget(m_delete, 0, Qt::AlignTop);
    contentLayout()->addLayout(row);

    if (!attraction.description.isEmpty()) {
        contentLayout()->addSpacing(8);
        m_description = new WrappingLabel(attraction.description);
        m_description->setFont(appFont(14));
        m_description->setStyleSheet(QStringLiteral("color: %1;").arg(AppColor::mutedText.name()));
        addWidget(m_description);
    }
    // Takes up spare height at the bottom, which keeps the content at the top when the card is
    // stretched taller than it needs.
    contentLayout()->addStretch(1);
}

// Joins what is present: category "Museum" and distance "2 km" give "Museum · 2 km", one of them
// stands without a separator, and neither gives an empty string, for which the constructor adds no
// label.
QString AttractionCard::metaLine(const Attraction &attraction)
{
    QStringList parts;
    if (attraction.category)
        parts.append(*attraction.category);
    if (attraction.distanceText)
        parts.append(*attraction.distanceText);
    return parts.join(QStringLiteral(" · "));
}

// Called by the switch with its new position. The request runs on the cache's lifetime, not the
// card's, so a rebuild does not cut off its outcome.
void AttractionCard::setAttractionActive(bool value)
{
    changeAttractions(m_context, setActive(m_context.read(conciergeRepositoryProvider), m_attraction.id, value));
}

void AttractionCard::openAttractionEditor()
{
    // The builder takes its own copy of the attraction and a reference to the context, so the
    // dialog does not read from a card that a new list may have replaced.
    showAdaptiveModal<bool>(
        this, QStringLiteral("Edit attraction"),
        [&context = m_context, attraction = m_attraction](std::function<void(std::optional<bool>)> close) -> QWidget * {
            return new EditAttractionDialog(context, attraction, [close] { close(true); });
        },
        // The dialog's save reads the list again itself.
        [](std::optional<bool>) {});
}

void AttractionCard::deleteAttractionWithConfirm()
{
    const ConfirmOptions options{QStringLiteral("Delete \"") + m_attraction.name + QStringLiteral("\"?"),
                                 QStringLiteral("The concierge will stop recommending it."), QStringLiteral("Delete"),
                                 true};
    // The id is copied and the card itself is not captured, since the card may be gone by the time
    // the user answers. Declining sends nothing.
    showConfirmDialog(this, options, [&context = m_context, id = m_attraction.id](bool confirmed) {
        if (confirmed)
            changeAttractions(context, context.read(conciergeRepositoryProvider).deleteAttraction(id));
    });
}

/*
 * Creates an outlet card's widgets once and refills them on each showOutlet(). The handlers read
 * the stored outlet and place when pressed, so they act on the latest state, and they hand the
 * work to the functions in m_actions instead of changing the outlet here. The card needs a first
 * showOutlet() before use, since its handlers would otherwise pass on an outlet that was never
 * set. The move buttons are enabled only while they have an action, so the place given to the card
 * decides which of them work.
 */
#include "features/outlets/outletcard.h"

#include "core/menu/outletdisplay.h"
#include "core/models/availabilitylabel.h"
#include "core/models/menulabels.h"
#include "features/outlets/outletband.h"
#include "ui/appbutton.h"
#include "ui/appswitch.h"
#include "ui/badgechip.h"
#include "ui/flowlayout.h"
#include "ui/theme.h"
#include "ui/wrappinglabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int bodyInset = 16;
constexpr int moveIconSize = 18;
const QString mainOutletFirst = QStringLiteral("The main outlet always shows first");

// Text beyond maxLines does not make the card taller, which limits what a long description or
// address can do to it.
WrappingLabel *mutedLines(int maxLines, int pixelSize = 13)
{
    auto *label = new WrappingLabel;
    label->setMaxLines(maxLines);
    label->setFont(appFont(pixelSize));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColor::mutedText.name()));
    return label;
}

QLabel *iconLabel(AppIcon icon, QWidget *context)
{
    auto *label = new QLabel;
    // Rendered for the pixel ratio of the context widget, because the new label has no parent yet
    // to take one from.
    label->setPixmap(iconPixmap(icon, 16, AppColor::mutedText, context->devicePixelRatioF()));
    label->setAlignment(Qt::AlignTop);
    // Moves the icon down by 1 to sit level with the first line of text.
    label->setContentsMargins(0, 1, 0, 0);
    return label;
}

// An icon beside lines of text, the icon level with the first line.
QWidget *iconRow(AppIcon icon, QWidget *text, QWidget *context)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(iconLabel(icon, context), 0, Qt::AlignTop);
    layout->addWidget(text, 1);
    return row;
}

AppButton *actionButton(const QString &label, AppButtonVariant variant, AppIcon icon)
{
    auto *button = new AppButton(label, variant, AppButtonSize::h32);
    button->setLeadingIcon(icon);
    return button;
}

} // namespace

OutletMoveButton::OutletMoveButton(AppIcon icon, QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(icon)
{
    setFixedSize(sizeHint());
    // Disabled from the start, as there is no action yet; setAction() enables it.
    setEnabled(false);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // A copy: the action may rebuild the list this button sits in.
        if (const auto action = m_action)
            action();
    });
}

// An empty function disables the button, so a caller switches it on or off only by what it passes.
void OutletMoveButton::setAction(std::function<void()> action)
{
    m_action = std::move(action);
    setEnabled(bool(m_action));
    update();
}

void OutletMoveButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The enabled test matters because m_hovered can still be true when the button is disabled
    // under the pointer. Keyboard focus gets the same background as hovering.
    if (isEnabled() && (m_hovered || hasFocus())) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColor::lightSurface);
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
    }
    const QColor color = isEnabled() ? AppColor::text : AppColor::withOpacity(AppColor::mutedText, 0.4);
    paintIcon(painter, QRectF(rect()), m_icon, moveIconSize, color);
}

// The flag alone changes nothing on screen; update() schedules the paint that reads it.
// leaveEvent() does the reverse.
void OutletMoveButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void OutletMoveButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

// The child widgets are created without a parent and get one when their layouts are attached to
// the card or its body. A widget added here but left out of a layout would stay a separate
// top-level widget and would not be deleted with the card.
OutletCard::OutletCard(OutletCardActions actions, QWidget *parent)
    : SectionCard(parent)
    , m_actions(std::move(actions))
    , m_band(new OutletBand)
    , m_name(new WrappingLabel)
    , m_type(new QLabel)
    , m_up(new OutletMoveButton(OutletIcons::arrowUp))
    , m_down(new OutletMoveButton(OutletIcons::arrowDown))
    , m_active(new AppSwitch(QStringLiteral("Active")))
    , m_availability(mutedLines(2))
    , m_closed(new BadgeChip(QStringLiteral("Closed now"), AppColor::mutedText, true))
    , m_description(mutedLines(4))
    , m_address(mutedLines(2))
    , m_settings(actionButton(QStringLiteral("Settings"), AppButtonVariant::secondaryGray, Icons::edit))
    , m_import(actionButton(QStringLiteral("Import"), AppButtonVariant::tertiaryGray, OutletIcons::upload))
    , m_export(actionButton(QStringLiteral("Export"), AppButtonVariant::tertiaryGray, Icons::download))
    , m_makeMain(actionButton(QStringLiteral("Make main"), AppButtonVariant::tertiaryGray, OutletIcons::starOutline))
    , m_delete(actionButton(QStringLiteral("Delete"), AppButtonVariant::dangerGhost, Icons::deleteIcon))
{
    // The band runs to the card's border; only the body has inner space.
    setPadding(QMargins(1, 1, 1, 0));
    // No gap here, so the band and the body meet; the spaces inside the body come from its own
    // column.
    contentLayout()->setSpacing(0);
    addWidget(m_band);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(bodyInset, bodyInset, bodyInset, bodyInset);
    column->setSpacing(12);

    m_name->setMaxLines(2);
    m_name->setFont(appFont(16, 600));
    m_type->setFont(appFont(12));
    m_type->setTextFormat(Qt::PlainText);
    m_type->setStyleSheet(QStringLiteral("color: %1;").arg(AppColor::mutedText.name()));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(m_name);
    titles->addWidget(m_type);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(4);
    titleRow->addLayout(titles, 1);
    titleRow->addWidget(m_up, 0, Qt::AlignTop);
    titleRow->addWidget(m_down, 0, Qt::AlignTop);
    titleRow->addSpacing(4);
    titleRow->addWidget(m_active, 0, Qt::AlignTop);
    column->addLayout(titleRow);
    // Passes the stored outlet together with the switch's new value, so the receiver knows both
    // the record and the wanted state.
    m_active->setOnChanged([this](bool active) { m_actions.setActive(m_outlet, active); });

    auto *hours = new QWidget;
    auto *hoursLayout = new QHBoxLayout(hours);
    hoursLayout->setContentsMargins(0, 0, 0, 0);
    hoursLayout->setSpacing(8);
    hoursLayout->addWidget(m_availability, 1);
    hoursLayout->addWidget(m_closed, 0, Qt::AlignTop);
    // The row is kept as a member so that showOutlet() can hide the icon and the text together.
    m_availabilityRow = iconRow(OutletIcons::event, hours, this);
    column->addWidget(m_availabilityRow);

    column->addWidget(m_description);
    m_addressRow = iconRow(OutletIcons::place, m_address, this);
    column->addWidget(m_addressRow);
    // Takes the spare height, so the buttons stay at the bottom when the card is taller than its
    // content needs.
    column->addStretch(1);

    auto *buttons = new QWidget;
    auto *flow = new FlowLayout(buttons, 8);
    flow->addWidget(m_settings);
    flow->addWidget(m_import);
    flow->addWidget(m_export);
    flow->addWidget(m_makeMain);
    flow->addWidget(m_delete);
    column->addWidget(buttons);
    addWidget(body, 1);

    // The actions read the card's outlet when pressed: the card outlives a single state.
    m_settings->setTaskAction([this] { return m_actions.edit(m_outlet); });
    // Set once, like the settings action above. Import, export and "Make main" depend on the
    // outlet's state, so showOutlet() sets or clears theirs.
    m_delete->setTaskAction([this] { return m_actions.remove(m_outlet); });
}

void OutletCard::showOutlet(const Outlet &outlet, const OutletCardPlace &place)
{
    // Every handler reads these two members, so both are replaced together; an outlet paired with
    // an older place could move the wrong entry.
    m_outlet = outlet;
    m_place = place;
    const bool isMain = outlet.isDefault;

    // The index counts from 0 and the badge from 1, so index 0 is shown as 1.
    m_band->showOutlet(shownAppearance(outlet), outlet.coverImage, place.index + 1, isMain);
    m_name->setText(outlet.name);
    m_type->setText(labelOf(outletTypeLabels(), outlet.type));

    // For the main outlet the tooltip gives the reason for its fixed place instead of naming a
    // move.
    m_up->setToolTip(isMain ? mainOutletFirst : QStringLiteral("Move up"));
    m_down->setToolTip(isMain ? mainOutletFirst : QStringLiteral("Move down"));
    // The written-out std::function gives the two branches a common type, which a lambda and
    // nullptr do not have. The index is read at the press, and -1 means one place towards the
    // start.
    m_up->setAction(place.canMoveUp ? std::function<void()>([this] { m_actions.move(m_place.index, -1); }) : nullptr);
    m_down->setAction(place.canMoveDown ? std::function<void()>([this] { m_actions.move(m_place.index, +1); }) : nullptr);
    m_active->setOn(outlet.active);

    // "Closed now" sits inside this row, so an outlet with the type "always" does not show it,
    // whatever isClosedNow() returns.
    const bool hasHours = outlet.availability.type != QLatin1StringView("always");
    m_availabilityRow->setVisible(hasHours);
    // The leading :: selects the free function, even where the class has a member of the same
    // name.
    m_availability->setText(::availabilityLabel(outlet.availability));
    m_closed->setVisible(isClosedNow(outlet));

    const QString description = outlet.description.value_or(QString());
    m_description->setText(description);
    // A hidden label takes neither height nor spacing in the column, so an absent or empty
    // description leaves no gap.
    m_description->setVisible(!description.isEmpty());
    const QString address = outlet.address.value_or(QString());
    m_address->setText(address);
    // Hides the whole row, since hiding only the label would leave its icon standing alone.
    m_addressRow->setVisible(!address.isEmpty());

    // One transfer at a time per card: both stay off while this outlet's runs.
    m_import->setLoading(place.busy);
    if (place.busy) {
        m_import->clearAction();
        m_export->clearAction();
    } else {
        // Set again on each call that is not busy, which brings back the actions cleared during a
        // transfer.
        m_import->setTaskAction([this] { return m_actions.importMenu(m_outlet); });
        m_export->setTaskAction([this] { return m_actions.exportMenu(m_outlet); });
    }

    // The main outlet offers neither button: it already is the main one, and its card does not let
    // it be deleted.
    m_makeMain->setVisible(!isMain);
    m_delete->setVisible(!isMain);
    // An inactive outlet keeps the button in view without an action, and the tooltip names the
    // condition. An active one gets an empty text, which removes a tooltip left from an earlier
    // state.
    m_makeMain->setToolTip(outlet.active ? QString() : QStringLiteral("Activate this outlet first"));
    if (outlet.active)
        m_makeMain->setTaskAction([this] { return m_actions.makeMain(m_outlet); });
    else
        m_makeMain->clearAction();
}

/*
 * Shows a captioned dropdown that reads and writes the shared outlet selection. Choosing an option
 * sets m_selected; its change signal, like news from the outlet query, leads to refresh, which
 * rebuilds the options and the shown value from both sources. The widget hides itself while there
 * are fewer than two outlets.
 */
#include "ui/outletselector.h"

#include "ui/theme.h"
#include "ui/appdropdown.h"
#include "ui/flowlayout.h"
#include "ui/icons.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr int dropdownWidth = 208;
constexpr int dropdownHeight = 34;

// The selected id while some outlet has exactly it, else none (which the main outlet's
// option stands for).
QVariant currentValue(const QList<Outlet> &outlets, const OutletKey &selected)
{
    if (!selected)
        return {};
    // An id missing from the list, such as that of a deleted outlet, gives no value; the shared
    // selection is left as it is here.
    const bool listed = std::any_of(outlets.cbegin(), outlets.cend(),
                                    [&selected](const Outlet &outlet) { return outlet.id == *selected; });
    return listed ? QVariant(*selected) : QVariant();
}

} // namespace

QList<AppDropdownItem> outletSelectorItems(const QList<Outlet> &outlets)
{
    QList<AppDropdownItem> items;
    items.reserve(outlets.size());
    for (const Outlet &outlet : outlets) {
        items.append({outlet.isDefault ? QVariant() : QVariant(outlet.id),
                      outlet.isDefault ? outlet.name + QStringLiteral(" (Main)") : outlet.name});
    }
    return items;
}

OutletSelector::OutletSelector(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_selected(context.read(selectedOutletIdProvider))
    , m_outlets([this] { refresh(); })
    , m_dropdown(new AppDropdown)
{
    // Maximum keeps a layout from stretching the box beyond its preferred width.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto *layout = new FlowLayout(this, 8);
    layout->setContentsMargins(12, 8, 12, 8);

    auto *icon = new QLabel;
    icon->setPixmap(iconPixmap(Icons::storefront, 18, AppColor::mutedText, devicePixelRatioF()));
    layout->addWidget(icon);
    auto *caption = new QLabel(QStringLiteral("Editing menu for"));
    caption->setFont(appFont(14, 500));
    caption->setStyleSheet(QStringLiteral("color: %1;").arg(AppColor::mutedText.name()));
    layout->addWidget(caption);

    m_dropdown->setFieldHeight(dropdownHeight);
    m_dropdown->setFixedWidth(dropdownWidth);
    m_dropdown->setPlaceholder(QStringLiteral("Select outlet"));
    m_dropdown->setOnChanged([this](const QVariant &value) {
        // The main outlet's option carries an invalid value, which is stored as no selection
        // rather than as an empty id.
        m_selected.set(value.isValid() ? OutletKey(value.toString()) : std::nullopt);
    });
    layout->addWidget(m_dropdown);

    // The selection is shared, so it can also change from outside this dropdown.
    connect(&m_selected, &StateNotifier::changed, this, &OutletSelector::refresh);
    // Comes last because the query's callback runs refresh, which needs m_dropdown, and that
    // member is initialised after m_outlets.
    m_outlets.set(outletsProvider(context));
}

void OutletSelector::refresh()
{
    // A list still loading or failed counts as empty: the selector waits without a word.
    const QList<Outlet> outlets = m_outlets.data().value_or(QList<Outlet>());
    const bool wanted = outlets.size() >= 2;
    // Shown without a parent it would be a window of its own; it shows when it gets one.
    if (!wanted || parentWidget())
        setVisible(wanted);
    m_dropdown->setItems(outletSelectorItems(outlets));
    m_dropdown->setValue(currentValue(outlets, m_selected.value()));
}

bool OutletSelector::event(QEvent *event)
{
    // The event arrives once the new parent is set, so refresh can now apply the visibility it
    // skipped while there was no parent.
    if (event->type() == QEvent::ParentChange)
        refresh();
    return QWidget::event(event);
}

void OutletSelector::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    // The 1-wide pen is centred on the path: on a box 100 wide the path runs from 0.5 to 99.5 and
    // the line covers 0 to 100, so no edge is cut off.
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter.fillPath(box, AppColor::surface);
    painter.setPen(QPen(AppColor::outline, 1));
    painter.drawPath(box);
}

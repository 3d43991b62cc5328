/*
 * Shows a preset menu and a range button and passes choices on without storing them. A choice goes
 * to m_onChanged, and m_preset and m_range change only when setValue is called with the new
 * values. The custom entry and the button both lead to openPicker, whose confirmed range is
 * reported as custom. Menu indexes are positions in dateFilterOptions, so labels and lookups
 * depend on that one order.
 */
#include "ui/daterangefilter.h"

#include "core/format.h"
#include "platform/clock.h"
#include "ui/appbutton.h"
#include "ui/daterangepicker.h"
#include "ui/flowlayout.h"
#include "ui/selectmenu.h"

DateRangeFilter::DateRangeFilter(DateRangePicker &picker, const Clock &clock, QWidget *parent)
    : QWidget(parent)
    , m_picker(picker)
    , m_clock(clock)
    , m_rangeButton(new AppButton(QStringLiteral("Pick dates"), AppButtonVariant::secondaryGray, AppButtonSize::h40))
{
    QStringList labels;
    for (DateFilter filter : dateFilterOptions())
        labels.append(dateFilterLabel(filter));
    m_menu = new SelectMenu(labels, 0, 136);
    connect(m_menu, &SelectMenu::chosen, this, [this](int index) {
        const DateFilter chosen = dateFilterOptions().at(index);
        if (chosen == DateFilter::custom) {
            // The menu keeps showing the current preset until a range is confirmed.
            m_menu->setSelectedIndex(int(dateFilterOptions().indexOf(m_preset)));
            openPicker();
            return;
        }
        if (m_onChanged)
            m_onChanged(chosen, std::nullopt);
    });
    m_rangeButton->setLeadingIcon(Icons::calendar);
    m_rangeButton->setAction([this] { openPicker(); });

    auto *layout = new FlowLayout(this, 8);
    layout->addWidget(m_menu);
    layout->addWidget(m_rangeButton);
    // Comes last because it touches both the menu and the button; it also hides the button, as the
    // preset is not custom.
    setValue(DateFilter::all, std::nullopt);
}

void DateRangeFilter::setValue(DateFilter preset, std::optional<DateRange> range)
{
    m_preset = preset;
    m_range = range;
    m_menu->setSelectedIndex(int(dateFilterOptions().indexOf(preset)));
    m_rangeButton->setVisible(preset == DateFilter::custom);
    m_rangeButton->setText(range ? formatDayMonth(range->start) + QStringLiteral(" – ") + formatDayMonth(range->end)
                                 : QStringLiteral("Pick dates"));
    // A new text can change the button's width, so the layout has to measure it again.
    m_rangeButton->updateGeometry();
}

void DateRangeFilter::setOnChanged(OnChanged onChanged)
{
    m_onChanged = std::move(onChanged);
}

void DateRangeFilter::openPicker()
{
    // The picker does not block, so its answer may come after this filter has gone; the guard is
    // null then and nothing is reported. A dismissal arrives as an empty optional and is dropped
    // too. Today is the last day on offer.
    m_picker.pick(this, m_clock.now().date(), m_range, [guard = QPointer<DateRangeFilter>(this)](std::optional<DateRange> picked) {
        if (guard && picked && guard->m_onChanged)
            guard->m_onChanged(DateFilter::custom, picked);
    });
}

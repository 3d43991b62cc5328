#pragma once

#include "ui/datefilter.h"

#include <QWidget>

#include <functional>
#include <optional>

class AppButton;
class Clock;
class DateRangePicker;
class SelectMenu;

// The date filter of the live lists: a menu of the presets and, on "Custom range", a
// button that shows the picked days and opens the picker again. It shows what the page
// holds; changes are reported through onChanged, and the page sets the new values back.
// Cancelling the picker changes nothing, not even the preset shown.
class DateRangeFilter : public QWidget
{
    Q_OBJECT
public:
    using OnChanged = std::function<void(DateFilter preset, std::optional<DateRange> range)>;

    DateRangeFilter(DateRangePicker &picker, const Clock &clock, QWidget *parent = nullptr);

    void setValue(DateFilter preset, std::optional<DateRange> range);
    void setOnChanged(OnChanged onChanged);

    DateFilter preset() const { return m_preset; }
    SelectMenu *presetMenu() const { return m_menu; }
    AppButton *rangeButton() const { return m_rangeButton; }

private:
    void openPicker();

    DateRangePicker &m_picker;
    const Clock &m_clock;
    DateFilter m_preset = DateFilter::all;
    std::optional<DateRange> m_range;
    OnChanged m_onChanged;
    SelectMenu *m_menu;
    AppButton *m_rangeButton;
};

/*
 * Makes the period buttons and maps a range onto them. Each preset chip carries its key in a
 * "preset" property, which the lookup, the highlight and the tap callback all read. A tap does not
 * move the highlight; that waits until the owner calls show with the new range.
 */
#include "features/insights/rangechips.h"

#include "core/format.h"
#include "ui/appbutton.h"

namespace {

void select(AppButton *chip, bool selected)
{
    chip->setVariant(selected ? AppButtonVariant::primary : AppButtonVariant::secondaryGray);
}

} // namespace

RangeChips::RangeChips(QObject *parent)
    : QObject(parent)
    , m_custom(new AppButton(QStringLiteral("Custom"), AppButtonVariant::secondaryGray, AppButtonSize::h32))
{
    for (const InsightsPresetLabel &preset : insightsRangeLabels()) {
        auto *chip = new AppButton(preset.label, AppButtonVariant::secondaryGray, AppButtonSize::h32);
        chip->setProperty("preset", preset.key);
        m_presets.append(chip);
    }
}

QList<AppButton *> RangeChips::buttons() const
{
    return m_presets + QList<AppButton *>{m_custom};
}

AppButton *RangeChips::presetButton(const QString &preset) const
{
    for (AppButton *chip : m_presets) {
        if (chip->property("preset").toString() == preset)
            return chip;
    }
    // A key without a chip gives null, so callers have to check.
    return nullptr;
}

QString RangeChips::customLabel(const InsightsRange &range, const QDateTime &now)
{
    if (!range.from)
        return QStringLiteral("Custom");
    return formatDayMonth(range.from->date()) + QStringLiteral(" – ") + formatDayMonth(range.to.value_or(now).date());
}

void RangeChips::show(const InsightsRange &range, const QDateTime &now)
{
    // A set from marks a custom span, which may still carry a preset key; without the first test
    // two chips would be highlighted.
    for (AppButton *chip : m_presets)
        select(chip, !range.from && chip->property("preset").toString() == range.preset);
    select(m_custom, range.from.has_value());
    m_custom->setText(customLabel(range, now));
    // The new text needs another width, so the surrounding layout is told to ask again.
    m_custom->updateGeometry();
}

void RangeChips::setOnPreset(std::function<void(const QString &preset)> onPreset)
{
    for (AppButton *chip : m_presets)
        chip->setAction([chip, onPreset] { onPreset(chip->property("preset").toString()); });
}

void RangeChips::setOnCustom(std::function<void()> onCustom)
{
    m_custom->setAction(std::move(onCustom));
}

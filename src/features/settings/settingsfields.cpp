/*
 * Provides the building blocks of the settings form: a labelled field, a row that stacks its
 * fields when narrow, and a dropdown over fixed codes that reports each pick to its owner.
 */
#include "features/settings/settingsfields.h"

#include "ui/fieldlabel.h"
#include "ui/textlabel.h"

#include <QBoxLayout>
#include <QLabel>
#include <QResizeEvent>

SettingsField::SettingsField(const QString &label, QWidget *field, const QString &help, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 16);
    layout->setSpacing(0);
    layout->addWidget(new FieldLabel(label));
    layout->addWidget(field);
    if (!help.isEmpty()) {
        layout->addSpacing(6);
        layout->addWidget(plainTextLabel(help, appFont(12), AppColor::mutedText));
    }
    // Keeps label and input at the top when a neighbour in the row is taller, for example through
    // its help line.
    layout->addStretch(1);
}

SettingsFieldRow::SettingsFieldRow(const QList<SettingsField *> &fields, QWidget *parent)
    : QWidget(parent)
    , m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(16);
    for (SettingsField *field : fields)
        m_layout->addWidget(field, 1);
}

// The layout is touched only when the width crosses the limit: 639 stacks, 640 does not. Stacked
// rows need no spacing because each field already brings 16 below itself.
void SettingsFieldRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool stacked = event->size().width() < 640;
    if (stacked == m_stacked)
        return;
    m_stacked = stacked;
    m_layout->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_layout->setSpacing(stacked ? 0 : 16);
}

LookupDropdown::LookupDropdown(const QString &value, const QList<LookupOption> &options,
                               std::function<void(const QString &code)> onChanged, QWidget *parent)
    : AppDropdown(parent)
{
    QList<AppDropdownItem> items;
    for (const LookupOption &option : options)
        items.append({option.code, option.label});
    setItems(items);
    // The shown code may differ from the stored one; the owner's callback is attached afterwards,
    // so this initial value is not reported as a pick.
    setValue(shownLookupCode(value, options));
    setOnChanged([this, onChanged = std::move(onChanged)](const QVariant &code) {
        setValue(code);
        onChanged(code.toString());
    });
}

/*
 * Builds a row of check box, icon, label and a "(Veg only)" note, and reports the user's toggles
 * through one callback. The check box itself holds the value, while m_disabled remembers the
 * greyed state so that repeated calls change nothing.
 */
#include "features/menu_items/diettoggle.h"

#include "ui/theme.h"

#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>

DietToggle::DietToggle(AppIcon icon, const QColor &color, const QString &label, QWidget *parent)
    : QWidget(parent)
    , m_check(new QCheckBox)
    , m_icon(new QLabel)
    , m_label(new QLabel)
    , m_vegOnly(new QLabel(QStringLiteral("(Veg only)")))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    setLook(icon, color, label);
    m_label->setFont(appFont(14, 500));
    m_vegOnly->setFont(appFont(12));
    m_vegOnly->setStyleSheet(QStringLiteral("color: %1;").arg(AppColor::mutedText.name()));
    m_vegOnly->hide();
    row->addWidget(m_check);
    row->addWidget(m_icon);
    row->addWidget(m_label);
    row->addWidget(m_vegOnly);
    // m_onChanged is read at the time of the toggle, so it may be set or replaced after
    // construction, and may be empty.
    connect(m_check, &QCheckBox::toggled, this, [this](bool checked) {
        if (m_onChanged)
            m_onChanged(checked);
    });
}

void DietToggle::setLook(AppIcon icon, const QColor &color, const QString &label)
{
    m_icon->setPixmap(iconPixmap(icon, 16, color, devicePixelRatioF()));
    m_label->setText(label);
    m_label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColor::text.name()));
    m_check->setAccessibleName(label);
}

void DietToggle::setValue(bool value)
{
    // Without the blocker, setting the value from code would come back through m_onChanged as if
    // the user had clicked.
    const QSignalBlocker quiet(m_check);
    m_check->setChecked(value);
}

bool DietToggle::value() const
{
    return m_check->isChecked();
}

void DietToggle::setDisabledForNonVeg(bool disabled)
{
    // Leaving early avoids building a new opacity effect on repeated calls.
    if (disabled == m_disabled)
        return;
    m_disabled = disabled;
    m_check->setEnabled(!disabled);
    m_vegOnly->setVisible(disabled);
    if (disabled) {
        auto *faded = new QGraphicsOpacityEffect(this);
        faded->setOpacity(0.5);
        setGraphicsEffect(faded);
    } else {
        // The widget owns its effect, so setting null also deletes the faded one.
        setGraphicsEffect(nullptr);
    }
}

void DietToggle::setOnChanged(std::function<void(bool)> onChanged)
{
    m_onChanged = std::move(onChanged);
}

QString DietToggle::label() const
{
    return m_label->text();
}

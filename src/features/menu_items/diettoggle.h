#pragma once

#include "ui/icons.h"

#include <QColor>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;

// One diet flag of the item form: a check box, the flag's icon in its colour and its label.
// Disabled, it reads "(Veg only)" and is drawn at half opacity.
class DietToggle : public QWidget
{
    Q_OBJECT
public:
    DietToggle(AppIcon icon, const QColor &color, const QString &label, QWidget *parent = nullptr);

    // The vegetarian toggle changes its icon, colour and label with its value.
    void setLook(AppIcon icon, const QColor &color, const QString &label);
    void setValue(bool value);
    bool value() const;
    void setDisabledForNonVeg(bool disabled);
    bool isDisabledForNonVeg() const { return m_disabled; }
    void setOnChanged(std::function<void(bool)> onChanged);
    QCheckBox *checkBox() const { return m_check; }
    QString label() const;

private:
    QCheckBox *m_check;
    QLabel *m_icon;
    QLabel *m_label;
    QLabel *m_vegOnly;
    bool m_disabled = false;
    std::function<void(bool)> m_onChanged;
};

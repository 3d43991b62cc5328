#pragma once

#include "core/hotel/hotelforms.h"
#include "ui/appdropdown.h"

#include <QWidget>

#include <functional>

class QBoxLayout;

// A labelled field of the settings form with its optional help line and 16 of space below.
class SettingsField : public QWidget
{
    Q_OBJECT
public:
    SettingsField(const QString &label, QWidget *field, const QString &help = {}, QWidget *parent = nullptr);
};

// Fields side by side with equal widths from 640 wide, else one above the other.
class SettingsFieldRow : public QWidget
{
    Q_OBJECT
public:
    explicit SettingsFieldRow(const QList<SettingsField *> &fields, QWidget *parent = nullptr);

    bool isStacked() const { return m_stacked; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QBoxLayout *m_layout;
    bool m_stacked = false;
};

// A choice among fixed codes. A stored code the options do not know shows the first entry,
// and stays the form's value until the user picks one.
class LookupDropdown : public AppDropdown
{
    Q_OBJECT
public:
    LookupDropdown(const QString &value, const QList<LookupOption> &options,
                   std::function<void(const QString &code)> onChanged, QWidget *parent = nullptr);
};

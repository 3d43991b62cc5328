#pragma once

#include "ui/icons.h"

#include <QWidget>

class QAbstractButton;
class QLabel;

// A read-only field that opens a picker: a small label over a box drawn like a text field,
// showing the value and an icon at its end (no label when it is empty). The box cannot be typed into; a click (or Space
// or Return on it) emits tapped().
class PickerField : public QWidget
{
    Q_OBJECT
public:
    PickerField(const QString &label, AppIcon icon, QWidget *parent = nullptr);

    void setValue(const QString &value);
    QString value() const;
    // The tap target, for focus and tests.
    QAbstractButton *box() const { return m_box; }

Q_SIGNALS:
    void tapped();

private:
    QAbstractButton *m_box;
};

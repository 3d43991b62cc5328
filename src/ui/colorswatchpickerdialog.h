#pragma once

#include <QDialog>
#include <QStringList>

// A dialog of 21 fixed colour swatches. Tapping one closes the dialog and reports its text as
// listed (lower case); "Cancel" or any other dismissal reports nothing. Open it with open().
class ColorSwatchPickerDialog : public QDialog
{
    Q_OBJECT
public:
    // current marks the swatch with the same text, letter case ignored.
    ColorSwatchPickerDialog(const QString &title, const QString &current, QWidget *parent = nullptr);

    // The swatch colours in the order shown.
    static const QStringList &swatchColors();
    // The swatch buttons, in order.
    QList<QWidget *> swatches() const { return m_swatches; }
    QWidget *cancelButton() const { return m_cancel; }

Q_SIGNALS:
    void colorPicked(const QString &color);

private:
    QList<QWidget *> m_swatches;
    QWidget *m_cancel;
};

#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

#include "ui/colorswatchpickerdialog.h"
class QAbstractButton;
class QLabel;
class QLineEdit;

// A hex colour input: a swatch showing the page's value and a text field. Each edit reports
// the text as typed (blanks around it dropped), so a form saves what the field shows even when
// Save is pressed straight after typing; while the text is no "#rrggbb" colour the field says
// so under it, for the form's own check to refuse it. Submitting or leaving the field commits
// the text (a text that is no colour is replaced by the fallback) and reports it, also when
// unchanged. Tapping the swatch opens the swatch dialog; a picked colour is reported at once.
class ColorField : public QWidget
{
    Q_OBJECT
public:
    using OnChanged = std::function<void(const QString &hex)>;

    ColorField(const QString &label, const QString &value, const QString &fallback, QWidget *parent = nullptr);

    void setOnChanged(OnChanged onChanged);
    // The page's value; a value different from the previous one and from the text replaces
    // the text.
    void setValue(const QString &value);
    QString value() const { return m_value; }
    void setFallback(const QString &fallback);

    QLineEdit *lineEdit() const { return m_edit; }
    // The message under the field, empty while the text is a colour.
    QString errorText() const;
    QAbstractButton *swatch() const { return m_swatch; }
    // The swatch dialog while it is open, else null.
    ColorSwatchPickerDialog *pickerDialog() const { return m_dialog && m_dialog->isVisible() ? m_dialog.data() : nullptr; }
    void openPicker();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void commit();
    void report(const QString &color);
    void reportTyped(const QString &text);
    void showCheck();

    QString m_label;
    QString m_value;
    QString m_fallback;
    OnChanged m_onChanged;
    QLineEdit *m_edit;
    QAbstractButton *m_swatch;
    QLabel *m_error;
    QPointer<ColorSwatchPickerDialog> m_dialog;
};

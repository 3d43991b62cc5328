#pragma once

#include <QDialog>

class AppButton;
class QLabel;
class QVBoxLayout;

// The frame the date and time pickers share: a title, the picker's content and the actions
// "Cancel" and a confirm button. Open it with open(); it deletes itself when closed, and the
// subclass reports a confirmed choice by a signal of its own.
class PickerDialog : public QDialog
{
    Q_OBJECT
public:
    PickerDialog(const QString &title, const QString &confirmLabel, QWidget *parent = nullptr);

    AppButton *confirmButton() const { return m_confirm; }
    AppButton *cancelButton() const { return m_cancel; }

protected:
    // Where the subclass puts its content, between the title and the actions.
    QVBoxLayout *contentLayout() const { return m_content; }
    // A second line under the title (the picked value, for instance); hidden while empty.
    void setSubtitle(const QString &text);
    void setConfirmEnabled(bool enabled);
    // Called by the confirm button; the subclass emits its result and calls accept().
    virtual void confirm() = 0;

private:
    QLabel *m_subtitle;
    QVBoxLayout *m_content;
    AppButton *m_cancel;
    AppButton *m_confirm;
};

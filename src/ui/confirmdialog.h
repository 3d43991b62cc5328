#pragma once

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>

class AppButton;
class ModalOverlay;
class QLineEdit;

struct ConfirmOptions
{
    // Every member has a default so that callers may name only what they need.
    QString title = {};
    QString message = {};
    QString confirmLabel = {};
    bool destructive = false;
    // When set, the confirm button waits until exactly this word is typed (blanks around
    // it do not matter, letter case does).
    QString confirmWord = {};
};

// The content of a confirmation: the message, the optional typed word, and the "Cancel" and
// confirm buttons.
class ConfirmDialog : public QWidget
{
    Q_OBJECT
public:
    explicit ConfirmDialog(const ConfirmOptions &options, QWidget *parent = nullptr);

    bool isConfirmEnabled() const { return m_confirmEnabled; }
    AppButton *confirmButton() const { return m_confirm; }
    AppButton *cancelButton() const { return m_cancel; }
    QLineEdit *wordField() const { return m_word; }

Q_SIGNALS:
    void answered(bool confirmed);

private:
    void setConfirmEnabled(bool enabled);

    QString m_confirmWord;
    AppButton *m_cancel;
    AppButton *m_confirm;
    QLineEdit *m_word = nullptr;
    bool m_confirmEnabled = true;
};

// Asks before a change. onClosed gets true only when the confirm button was pressed; "Cancel",
// Escape and a click outside give false. Opens without blocking and returns the dialog.
ConfirmDialog *showConfirmDialog(QWidget *context, const ConfirmOptions &options, std::function<void(bool confirmed)> onClosed);

// The confirmation as a task: true only when the user confirmed. Awaited inside an action, it
// keeps the action's button busy while the question is open.
QCoro::Task<bool> askToConfirm(QWidget *context, ConfirmOptions options);

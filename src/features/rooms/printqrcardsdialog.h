#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class AppButton;
class AppDropdown;

// Asks how many QR cards go on each A4 page: 1, 4 (chosen when it opens) or 6.
class PrintQrCardsDialog : public QWidget
{
    Q_OBJECT
public:
    explicit PrintQrCardsDialog(QWidget *parent = nullptr);

    // Opens the dialog over context's window without waiting. onClosed gets the number on
    // "Continue" and none on "Cancel", Escape or a click outside.
    static PrintQrCardsDialog *open(QWidget *context, std::function<void(std::optional<int> cardsPerPage)> onClosed);

    AppDropdown *dropdown() const { return m_perPage; }
    AppButton *cancelButton() const { return m_cancel; }
    AppButton *continueButton() const { return m_continue; }

Q_SIGNALS:
    void answered(std::optional<int> cardsPerPage);

private:
    AppDropdown *m_perPage;
    AppButton *m_cancel;
    AppButton *m_continue;
};

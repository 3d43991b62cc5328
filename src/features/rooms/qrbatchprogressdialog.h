#pragma once

#include <QWidget>

class AppButton;
class ModalOverlay;
class QLabel;
class QProgressBar;

// The progress of a batch of QR cards: "<verb> <n> QR codes", a bar, "Preparing <done> of
// <total>…" and a Cancel button. Shown over the page's window; a click outside does not
// close it.
class QrBatchProgressDialog : public QWidget
{
    Q_OBJECT
public:
    QrBatchProgressDialog(const QString &verb, int total, QWidget *parent = nullptr);

    // Opens the dialog over context's window without waiting.
    static QrBatchProgressDialog *open(QWidget *context, const QString &verb, int total);

    void setDone(int done);
    int done() const { return m_done; }
    QString title() const;
    QString progressText() const;
    AppButton *cancelButton() const { return m_cancel; }
    // Closes the dialog unless it has closed already.
    void closeDialog();

Q_SIGNALS:
    // Cancel was pressed, or the dialog was closed by Escape; it has closed at once.
    void cancelled();
    void progressChanged(int done);

private:
    int m_total;
    int m_done = 0;
    QLabel *m_title;
    QProgressBar *m_bar;
    QLabel *m_text;
    AppButton *m_cancel;
    ModalOverlay *m_overlay = nullptr;
    bool m_closing = false;
};

/*
 * Shows how far a batch has come and tells its owner when the user gives up. The owner calls
 * setDone() as cards get finished and closeDialog() at the end; the dialog does no batch work.
 * Both the Cancel button and Escape end in cancelled(), and m_closing keeps that to one signal and
 * tells a normal end from a cancel.
 */
#include "features/rooms/qrbatchprogressdialog.h"

#include "ui/theme.h"
#include "ui/appbutton.h"
#include "core/format.h"
#include "ui/modaloverlay.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

QrBatchProgressDialog::QrBatchProgressDialog(const QString &verb, int total, QWidget *parent)
    : QWidget(parent)
    , m_total(total)
    , m_title(new QLabel(verb + QLatin1Char(' ') + countLabel(total, QStringLiteral("QR code"))))
    , m_bar(new QProgressBar)
    , m_text(new QLabel)
    , m_cancel(new AppButton(QStringLiteral("Cancel"), AppButtonVariant::tertiaryGray, AppButtonSize::h40))
{
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(appFont(18, 600));
    m_text->setTextFormat(Qt::PlainText);
    applyTextStyle(m_text, TextStyle::bodyMedium);
    // A range of 0 to 0 is Qt's busy bar, for an empty batch.
    m_bar->setRange(0, std::max(total, 0));
    m_bar->setTextVisible(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_title);
    layout->addSpacing(16);
    layout->addWidget(m_bar);
    layout->addSpacing(12);
    layout->addWidget(m_text);
    layout->addSpacing(24);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    // Closing comes first: it sets m_closing, so the overlay's closed handler stays quiet and
    // cancelled() is emitted once, from here.
    m_cancel->setAction([this] {
        closeDialog();
        Q_EMIT cancelled();
    });
    setDone(0);
}

QrBatchProgressDialog *QrBatchProgressDialog::open(QWidget *context, const QString &verb, int total)
{
    auto *dialog = new QrBatchProgressDialog(verb, total);
    dialog->m_overlay = new ModalOverlay(context, dialog, ModalOverlay::Form::dialog, 440, 760, false);
    connect(dialog->m_overlay, &ModalOverlay::closed, dialog, [dialog] {
        // Escape closes the overlay itself: that is a cancel too.
        if (!dialog->m_closing) {
            // Makes a later closeDialog() from the owner do nothing.
            dialog->m_closing = true;
            Q_EMIT dialog->cancelled();
        }
    });
    return dialog;
}

// Takes the total finished so far, not a step: setDone(3) in a batch of 10 gives "Preparing 3 of
// 10…". The text shows the number as given, while the bar ignores a value outside its range.
void QrBatchProgressDialog::setDone(int done)
{
    m_done = done;
    m_bar->setValue(done);
    m_text->setText(progressText());
    Q_EMIT progressChanged(done);
}

QString QrBatchProgressDialog::title() const
{
    return m_title->text();
}

QString QrBatchProgressDialog::progressText() const
{
    return QStringLiteral("Preparing %1 of %2…").arg(m_done).arg(m_total);
}

void QrBatchProgressDialog::closeDialog()
{
    if (m_closing)
        return;
    // Set before close(), so that closing a finished batch is not taken for Escape and emits no
    // cancelled().
    m_closing = true;
    // There is no overlay when the widget was constructed directly instead of through open().
    if (m_overlay)
        m_overlay->close();
}

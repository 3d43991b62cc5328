/*
 * Shows the print dialog without blocking and paints only once it was accepted. print() is a
 * coroutine that sleeps on a ModalEnd until the dialog has finished or is gone.
 */
#include "modules/printing/dialogprintservice.h"

#include "core/modalend.h"
#include "platform/modules.h"

#include <QPageSize>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

#include <memory>
#include <type_traits>

DialogPrintService::DialogPrintService(QWidget *hostView)
    : m_hostView(hostView)
{
}

QCoro::Task<bool> DialogPrintService::print(QString jobName, PagePainter paint)
{
    // Lives in the coroutine frame, so it is still there after the wait, holding the dialog's
    // choices for paint.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(jobName);
    printer->setPageSize(QPageSize(QPageSize::A4));

    // Deleted here, once answered; a dialog that goes with its window answers "cancelled".
    QPointer<QPrintDialog> dialog = new QPrintDialog(printer.get(), m_hostView ? m_hostView->window() : nullptr);
    ModalEnd end;
    // Connected before the dialog opens, so no answer can come unnoticed.
    end.follow(dialog.get(), &QDialog::finished);
    dialog->open();
    co_await end;
    const bool accepted = dialog && dialog->result() == QDialog::Accepted;
    // The dialog may have been destroyed with its window during the wait; the QPointer is then
    // null and the result is false.
    if (dialog)
        dialog->deleteLater();
    if (!accepted)
        co_return false;
    paint(*printer);
    co_return true;
}

extern "C" Q_DECL_EXPORT PrintService *quorvaneCreatePrintService(QWidget *hostView)
{
    static_assert(std::is_same_v<decltype(&quorvaneCreatePrintService), Modules::CreatePrintService>);
    return new DialogPrintService(hostView);
}

#include "modules/printing/dialogprintservice.h"

#include "platform/modules.h"

#include <QCoroSignal>
#include <QPageSize>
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
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(jobName);
    printer->setPageSize(QPageSize(QPageSize::A4));

    // Not deleted on close: the awaited signal arrives queued, and a dialog deleted on close
    // takes that delivery with it, so a cancelled dialog would never end the task.
    auto *dialog = new QPrintDialog(printer.get(), m_hostView ? m_hostView->window() : nullptr);
    dialog->open();
    const int result = co_await qCoro(dialog, &QDialog::finished);
    dialog->deleteLater();
    if (result != QDialog::Accepted)
        co_return false;
    paint(*printer);
    co_return true;
}

extern "C" Q_DECL_EXPORT PrintService *quorvaneCreatePrintService(QWidget *hostView)
{
    static_assert(std::is_same_v<decltype(&quorvaneCreatePrintService), Modules::CreatePrintService>);
    return new DialogPrintService(hostView);
}

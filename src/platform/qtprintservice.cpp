#include "platform/qtprintservice.h"

#include <QCoroSignal>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

#include <memory>

QtPrintService::QtPrintService(QWidget *hostView)
    : m_hostView(hostView)
{
}

QCoro::Task<bool> QtPrintService::print(QString jobName, PagePainter paint)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(jobName);
    printer->setPageSize(QPageSize(QPageSize::A4));

    auto *dialog = new QPrintDialog(printer.get(), m_hostView ? m_hostView->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    const int result = co_await qCoro(dialog, &QDialog::finished);
    if (result != QDialog::Accepted)
        co_return false;
    paint(*printer);
    co_return true;
}

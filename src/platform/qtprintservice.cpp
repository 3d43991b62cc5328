/*
 * Passes print jobs to the service made by the printing module, which is loaded at the first job
 * and kept for later ones.
 */
#include "platform/qtprintservice.h"

#include "platform/modules.h"

#include <stdexcept>

QtPrintService::QtPrintService(QWidget *hostView, QString assetsFolder)
    : m_hostView(hostView)
    , m_assetsFolder(std::move(assetsFolder))
{
}

QtPrintService::~QtPrintService() = default;

PrintService &QtPrintService::service()
{
    if (!m_service) {
        QString error;
        const auto create = moduleEntry<Modules::CreatePrintService>(
            modulePath(m_assetsFolder, Modules::printing), Modules::createPrintService, &error);
        // m_service is still null after this failure, so the next print tries to load the module
        // again.
        if (!create)
            throw std::runtime_error("Printing is not available: " + error.toStdString());
        m_service.reset(create(m_hostView));
    }
    return *m_service;
}

QCoro::Task<bool> QtPrintService::print(QString jobName, PagePainter paint)
{
    // service() throws inside the coroutine, so a load failure reaches whoever awaits the task.
    auto printed = service().print(std::move(jobName), std::move(paint));
    co_return co_await printed;
}

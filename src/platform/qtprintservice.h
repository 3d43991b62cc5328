#pragma once

#include "platform/printing.h"

#include <QPointer>
#include <QWidget>

#include <memory>

// Prints through the printing module, loaded at the first print: Qt Print Support stays out of
// the process until someone prints.
class QtPrintService final : public PrintService
{
public:
    // The dialog opens over the window that holds hostView; the assets folder names the data
    // folder that holds the module.
    QtPrintService(QWidget *hostView, QString assetsFolder);
    ~QtPrintService() override;

    // Fails with std::runtime_error when the printing module cannot be loaded.
    QCoro::Task<bool> print(QString jobName, PagePainter paint) override;

private:
    PrintService &service();

    QPointer<QWidget> m_hostView;
    QString m_assetsFolder;
    std::unique_ptr<PrintService> m_service;
};

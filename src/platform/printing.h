#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>

class QPagedPaintDevice;

// Paints every page of a document onto a paged device: a PDF writer or a printer.
using PagePainter = std::function<void(QPagedPaintDevice &device)>;

// Hands a document to the system print dialog.
class PrintService
{
public:
    virtual ~PrintService() = default;

    // Completes with true when the document went to the printer, false when the user cancelled.
    virtual QCoro::Task<bool> print(QString jobName, PagePainter paint) = 0;
};

#pragma once

#include "platform/printing.h"

#include <QPointer>
#include <QWidget>

// Prints through QPrinter after the system print dialog (opened with open(), so no nested
// event loop runs). A4 is the paper the dialog proposes. The printing module's only service.
class DialogPrintService final : public PrintService
{
public:
    // The dialog opens over the window that holds hostView.
    explicit DialogPrintService(QWidget *hostView);

    QCoro::Task<bool> print(QString jobName, PagePainter paint) override;

private:
    QPointer<QWidget> m_hostView;
};

/*
 * Creates the print service, passing it the folder that contains the brand asset, found through
 * its path.
 */
#include "ui/platformwidgetproviders.h"

#include "core/assets.h"
#include "platform/qtprintservice.h"

#include <QFileInfo>

const Provider<PrintService> printServiceProvider{
    "printService", [](AppContext &) -> std::shared_ptr<PrintService> {
        return std::make_shared<QtPrintService>(nullptr, QFileInfo(assetPath(QStringLiteral("brand"))).path());
    }};

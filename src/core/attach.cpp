/*
 * Sorts and logs failures held as exception pointers. Both functions rethrow the pointer to learn
 * its type, so it must not be null; what is not a std::exception is logged as "Unknown error".
 */
#include "core/attach.h"

#include "core/errorlog.h"

void logUnhandledError(std::exception_ptr error, const QString &tag)
{
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &exception) {
        text = QString::fromUtf8(exception.what());
    } catch (...) {
        text = QStringLiteral("Unknown error");
    }
    logError(text, tag);
}

bool AttachDetail::isBackendFailure(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException &) {
        return true;
    } catch (const TransportError &) {
        return true;
    } catch (...) {
        return false;
    }
}

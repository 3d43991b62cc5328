/*
 * Brings failures from several sources to logError, each under a tag. Qt's messages come through
 * handleMessage, which passes debug and info output to the handler installed before it and logs
 * the rest. Errors from the dispatcher and exceptions thrown while a view is built are logged by
 * functions that callers use directly, with no need for the hook to be installed.
 */
#include "app/errorhooks.h"

#include "app/errorpanel.h"
#include "core/errorlog.h"

#include <QRegularExpression>
#include <QtGlobal>

namespace {

// Null until installErrorHooks has stored it, hence the test before each call.
QtMessageHandler previousHandler = nullptr;

QString tagFor(const QMessageLogContext &context)
{
    // A null category counts as empty; a named one such as "qt.network.ssl" becomes the tag
    // unchanged.
    const QLatin1String category(context.category ? context.category : "");
    if (category.isEmpty() || category == QLatin1String("default"))
        return QStringLiteral("platform");
    return category;
}

void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Debug and info output (including what logError prints) goes on as before.
    if (type == QtDebugMsg || type == QtInfoMsg) {
        if (previousHandler)
            previousHandler(type, context, message);
        return;
    }
    // Code below the UI (src/core) cannot reach the error log and warns in the log's own
    // "[tag] error" form instead; such a warning keeps its tag.
    static const QRegularExpression tagged(QStringLiteral("^\\[([^\\]\\s]+)\\] (.*)$"),
                                           QRegularExpression::DotMatchesEverythingOption);
    if (tagFor(context) == QLatin1String("platform")) {
        // "[query] timed out" is logged as "timed out" under "query"; "[two words] failed" does
        // not match, as a tag holds no spaces, and is logged whole under "platform".
        const QRegularExpressionMatch match = tagged.match(message);
        if (match.hasMatch()) {
            logError(match.captured(2), match.captured(1));
            return;
        }
    }
    logError(message, tagFor(context));
}

} // namespace

void installErrorHooks()
{
    QtMessageHandler previous = qInstallMessageHandler(handleMessage);
    // On a second call Qt returns handleMessage itself; storing that would make debug output
    // recurse without end.
    if (previous != handleMessage)
        previousHandler = previous;
}

void reportPlatformError(const QString &error)
{
    logError(error, QStringLiteral("platform"));
}

QString describeException(const std::exception_ptr &failure)
{
    // An exception_ptr shows its type only when rethrown, so failure must not be null.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

QWidget *buildOrErrorPanel(const std::function<QWidget *()> &build, QWidget *parent)
{
    try {
        QWidget *view = build();
        // Qt hides a widget whose parent is set, so showing it is left to the caller or its
        // layout. A null view is returned as it is.
        if (parent && view)
            view->setParent(parent);
        return view;
    } catch (...) {
        logError(describeException(std::current_exception()), QStringLiteral("widgets"));
    }
    return new ErrorPanel(parent);
}

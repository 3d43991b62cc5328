#pragma once

#include <QString>

#include <exception>
#include <functional>

class QWidget;

// Installs the process-wide error hooks: warnings and errors that the framework reports through
// Qt's message handler go to the error log, tagged with the reporting library's category
// ("platform" for uncategorised ones), and are not printed a second time.
void installErrorHooks();

// The hook for errors that reach the event dispatcher outside every guarded zone: logged
// under "platform"; the program goes on.
void reportPlatformError(const QString &error);

// The text of a caught exception.
QString describeException(const std::exception_ptr &failure);

// Builds a view; when building it throws, logs the failure under "widgets" and returns the
// replacement ErrorPanel instead, so the rest of the screen keeps working.
QWidget *buildOrErrorPanel(const std::function<QWidget *()> &build, QWidget *parent = nullptr);

/*
 * Starts a detached process under a path with native separators, and exits by asking the event
 * loop to return.
 */
#include "platform/installerlauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

bool ProcessInstallerLauncher::launch(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(QDir::toNativeSeparators(program), arguments);
}

void ProcessInstallerLauncher::exitProgram(int exitCode)
{
    QCoreApplication::exit(exitCode);
}

#pragma once

#include <QString>
#include <QStringList>

// Starts a downloaded installer and ends the program, so that the installer can replace it.
class InstallerLauncher
{
public:
    virtual ~InstallerLauncher() = default;

    // Starts program with arguments as a process of its own that outlives this one; true
    // once it has started.
    virtual bool launch(const QString &program, const QStringList &arguments) = 0;
    // Ends the program's event loop with the exit code.
    virtual void exitProgram(int exitCode) = 0;
};

// A detached process (the same on every platform); on Linux a Windows installer cannot
// start, so launch() gives false there.
class ProcessInstallerLauncher final : public InstallerLauncher
{
public:
    bool launch(const QString &program, const QStringList &arguments) override;
    void exitProgram(int exitCode) override;
};

/*
 * Starts the built program as a process of its own, to observe its true exit status and error
 * output. Each test copies the executable into a new temporary folder, prepares the data folder
 * beside the copy, and hands over to one shared check of exit code 1 and the expected reason.
 */
#include <QtTest>

// Runs the built program from a temporary folder whose data folder is missing or broken.
class TestRunnerProcess : public QObject
{
    Q_OBJECT

private:
    // Copies the program into a fresh folder; returns the copy's path.
    QString stageProgram(const QTemporaryDir &folder)
    {
        const QString program = folder.filePath(QStringLiteral("quorvane-admin"));
        // Failure is reported as an empty path because QVERIFY returns without a value and so
        // cannot be used in a function that returns a string.
        if (!QFile::copy(QStringLiteral(RUNNER_PROGRAM), program))
            return {};
        return program;
    }

    // A failed check returns from this helper only, not from the calling test, so callers make it
    // their last step.
    void expectExitWithOne(const QString &program, const QByteArray &reason)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the program start without a display. The rest of the
        // environment is inherited.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.start(program, {});
        // The limit of 30 seconds catches a program that goes on into its event loop instead of
        // giving up.
        QVERIFY2(process.waitForFinished(30000), "the program kept running");
        // Tested before the exit code, which has no meaning for a process that crashed.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        const QByteArray diagnostics = process.readAllStandardError();
        // A substring is enough, so other diagnostics around the reason do no harm; on failure the
        // full output is printed.
        QVERIFY2(diagnostics.contains(reason), diagnostics.constData());
    }

private Q_SLOTS:
    void exitsWithOneWithoutTheApplicationLibrary()
    {
        QTemporaryDir folder;
        const QString program = stageProgram(folder);
        QVERIFY(!program.isEmpty());
        expectExitWithOne(program, "Could not load the application");
    }

    void exitsWithOneWhenTheLibraryHasNoEntry()
    {
        QTemporaryDir folder;
        const QString program = stageProgram(folder);
        QVERIFY(!program.isEmpty());
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("data")));
        QVERIFY(QFile::copy(QStringLiteral(LIBRARY_WITHOUT_ENTRY), folder.filePath(QStringLiteral("data/app.so"))));
        // This library loads but lacks the entry symbol, so the reason must differ from that of a
        // failed load.
        expectExitWithOne(program, "The application has no entry");
    }

    void exitsWithOneWhenTheLibraryIsBroken()
    {
        QTemporaryDir folder;
        const QString program = stageProgram(folder);
        QVERIFY(!program.isEmpty());
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("data")));
        QFile broken(folder.filePath(QStringLiteral("data/app.so")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a shared library");
        // Closing flushes the text to disk before the program starts and tries to load it.
        broken.close();
        expectExitWithOne(program, "Could not load the application");
    }
};

QTEST_GUILESS_MAIN(TestRunnerProcess)
#include "tst_runnerprocess.moc"

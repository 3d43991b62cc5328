/*
 * Checks the way from bytes to a saved file: a dialog supplies the path or nothing,
 * saveBytesToFile() writes and reports a SaveOutcome, and a toast appears only for a file that was
 * saved. Most tests use a scripted dialog that answers at once; two open the Qt dialog and drive
 * it by hand. The toast host is new for every test, while the window and the temporary folder are
 * shared by all of them, so files written by one test are still there in the next.
 */
#include "support/faketime.h"
#include "support/scriptedfiledialogs.h"
#include "ui/filepathdialog.h"
#include "ui/savefile.h"
#include "ui/toast.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so callers compare
// with bytes that are not empty.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // The file is closed and flushed when this local goes out of scope, so the bytes are on disk
    // when the function returns.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestSaveFile : public QObject
{
    Q_OBJECT

private:
    FakeTimerService m_timers;
    QWidget m_window;
    ToastHost *m_host = nullptr;
    QTemporaryDir m_dir;

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_window.resize(800, 600);
        m_host = new ToastHost(&m_window, m_timers);
        // saveBytesToFile() is not handed a host, so its toast reaches this one through the
        // application-wide pointer.
        ToastHost::setAppHost(m_host);
    }
    void cleanup()
    {
        delete m_host;
        // Deleting the host must also clear that pointer, or the next save would reach a deleted
        // object.
        QVERIFY(!ToastHost::appHost());
    }

    void cancelWritesNothingAndShowsNothing()
    {
        ScriptedSaveDialog dialog;
        std::optional<SaveOutcome> outcome;
        // The scripted dialog has no answer set, which stands for a cancel. The callback has run
        // by the time this call returns, so the outcome is read without waiting.
        saveBytesToFile(dialog, "png", QStringLiteral("room-101-code.png"),
                        [&outcome](const SaveOutcome &o) { outcome = o; });
        QCOMPARE(dialog.opened, 1);
        QCOMPARE(dialog.title, "Save room-101-code.png");
        QCOMPARE(dialog.suggestedName, "room-101-code.png");
        QCOMPARE(outcome->status, SaveOutcome::Status::cancelled);
        QVERIFY(!m_host->current());
        // Holds because this test comes first: Qt Test runs the slots in the order they are
        // declared, and later ones leave files in the shared folder.
        QVERIFY(QDir(m_dir.path()).isEmpty());
    }

    void savesAndReportsByTheSuggestedName()
    {
        ScriptedSaveDialog dialog;
        // The path chosen differs from the suggested name, so the toast below can be seen to use
        // the suggestion and not the file's real name.
        dialog.answer = m_dir.filePath(QStringLiteral("typed by user.csv"));
        std::optional<SaveOutcome> outcome;
        saveBytesToFile(dialog, "name,price\n", QStringLiteral("menu.csv"),
                        [&outcome](const SaveOutcome &o) { outcome = o; });
        QCOMPARE(outcome->status, SaveOutcome::Status::saved);
        QCOMPARE(readAll(*dialog.answer), QByteArray("name,price\n"));
        QCOMPARE(m_host->current()->title, "Saved menu.csv");
        QVERIFY(!m_host->current()->isError);
    }

    // An existing file is replaced with the new bytes: keeping the old content while
    // reporting "Saved" would hand the user a stale file.
    void replacesAnExistingFile_data()
    {
        QTest::addColumn<QByteArray>("before");
        // These 26 bytes are longer than the 3 written over them, so anything left of the old
        // content would show up in the comparison.
        QTest::newRow("longer old content") << QByteArray("old content that is longer");
        QTest::newRow("empty old file") << QByteArray();
    }
    void replacesAnExistingFile()
    {
        QFETCH(QByteArray, before);
        const QString path = m_dir.filePath(QStringLiteral("menu.csv"));
        writeFile(path, before);
        ScriptedSaveDialog dialog;
        dialog.answer = path;
        saveBytesToFile(dialog, "new", QStringLiteral("menu.csv"));
        QCOMPARE(readAll(path), QByteArray("new"));
        QCOMPARE(m_host->current()->title, "Saved menu.csv");
    }

    void failedWriteIsReportedWithoutToast()
    {
        ScriptedSaveDialog dialog;
        // The parent folder does not exist, so the file cannot be created.
        dialog.answer = m_dir.filePath(QStringLiteral("missing-folder/menu.csv"));
        std::optional<SaveOutcome> outcome;
        saveBytesToFile(dialog, "x", QStringLiteral("menu.csv"), [&outcome](const SaveOutcome &o) { outcome = o; });
        QCOMPARE(outcome->status, SaveOutcome::Status::failed);
        QVERIFY(!outcome->error.isEmpty());
        QVERIFY(!m_host->current());
    }

    void realDialogOpensWithoutBlocking()
    {
        QWidget parent;
        QtSaveFileDialog dialog(&parent);
        bool closed = false;
        dialog.open(QStringLiteral("Save menu.csv"), QStringLiteral("menu.csv"),
                    [&closed](std::optional<QString> path) {
                        closed = true;
                        QVERIFY(!path);
                    });
        // open() returned at once; the dialog is up and waits for the user.
        auto *fileDialog = parent.findChild<QDialog *>();
        QVERIFY(fileDialog);
        QVERIFY(!closed);
        QCOMPARE(fileDialog->windowTitle(), "Save menu.csv");
        // Rejecting runs the callback directly, with no path, so the flag is checked without
        // waiting.
        fileDialog->reject();
        QVERIFY(closed);
    }

    void realDialogStartsInTheLastFolderSavedInto()
    {
        // Never in the program's working folder, which is no place the user chose.
        const QString workingFolder = QDir::currentPath();
        // The working folder is moved to a place the dialog must not start in, so that falling
        // back to it would be noticed. It applies to the whole process and is set back at the end.
        QVERIFY(QDir::setCurrent(m_dir.path()));
        QWidget parent;
        QtSaveFileDialog dialog(&parent);
        const auto openDialog = [&](std::optional<QString> *chosen) {
            dialog.open(QStringLiteral("Save menu.csv"), QStringLiteral("menu.csv"),
                        [chosen](std::optional<QString> path) { *chosen = path; });
            // findChild() returns the first match, so the previous dialog must be gone before this
            // is called again.
            return parent.findChild<QFileDialog *>();
        };

        std::optional<QString> first;
        QFileDialog *fileDialog = openDialog(&first);
        QVERIFY(fileDialog);
        QCOMPARE(fileDialog->directory().absolutePath(), QDir(saveStartFolder({})).absolutePath());
        QVERIFY(fileDialog->directory().absolutePath() != QDir(m_dir.path()).absolutePath());
        const QString folder = m_dir.filePath(QStringLiteral("exports"));
        QVERIFY(QDir().mkpath(folder));
        fileDialog->selectFile(QDir(folder).filePath(QStringLiteral("menu.csv")));
        // accept() is protected in QFileDialog but public in QDialog. The cast only gets past the
        // access check; the call is virtual and still runs the file dialog's version.
        static_cast<QDialog *>(fileDialog)->accept();
        QCOMPARE(first, std::optional(QDir(folder).filePath(QStringLiteral("menu.csv"))));
        QTRY_VERIFY(!parent.findChild<QFileDialog *>());

        std::optional<QString> second;
        fileDialog = openDialog(&second);
        QVERIFY(fileDialog);
        // The same QtSaveFileDialog object opens again and starts in the folder of the path
        // accepted before.
        QCOMPARE(fileDialog->directory().absolutePath(), QDir(folder).absolutePath());
        fileDialog->reject();
        QVERIFY(QDir::setCurrent(workingFolder));
    }

    void startFolderFallsBackToTheUsersFolders()
    {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        // Computes the expected order on the machine running the test: documents if that folder
        // exists, then downloads, then home.
        const QString fallback = QDir(documents).exists() ? documents
                                 : QDir(downloads).exists() ? downloads
                                                            : QDir::homePath();
        QCOMPARE(saveStartFolder(QString()), fallback);
        // A remembered folder that no longer exists counts as none, while an existing one is
        // returned as it was given.
        QCOMPARE(saveStartFolder(m_dir.filePath(QStringLiteral("removed"))), fallback);
        QCOMPARE(saveStartFolder(m_dir.path()), m_dir.path());
    }
};

QTEST_MAIN(TestSaveFile)
#include "tst_savefile.moc"

/*
 * Checks that the sound and printing modules are loaded only when first needed, and what happens
 * when they cannot be found. The player and the print service get an assets folder, from which
 * modulePath derives the place of the module. The tests then watch the library's load state, the
 * log or the outcome of the print task.
 */
#include "platform/modules.h"
#include "platform/qtaudioplayer.h"
#include "platform/qtprintservice.h"
#include "support/inloop.h"
#include "support/taskprobe.h"

#include <QDialog>
#include <QLibrary>
#include <QtTest>

#include <stdexcept>

namespace {

// The assets folder of the build's data folder, beside which the modules are built.
QString builtAssets()
{
    return QDir(qEnvironmentVariable("QUORVANE_DATA_DIR")).filePath(QStringLiteral("assets"));
}

// Makes no call to load, so asking does not itself bring the module in. The tests count on it
// seeing a load made through another object.
bool isLoaded(const QString &module)
{
    return QLibrary(module).isLoaded();
}

const QString missingAssets = QStringLiteral("/nonexistent/data/assets");

} // namespace

class TestModules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Only the path is worked out, so nothing has to exist there: modules is a sibling of assets,
    // not a folder inside it.
    void modulesSitInTheDataFolder()
    {
        QCOMPARE(modulePath(QStringLiteral("/opt/quorvane/data/assets"), Modules::sound),
                 QStringLiteral("/opt/quorvane/data/modules/sound.so"));
    }

    // Qt Test runs the slots in the order they are declared. The "not loaded" check needs this one
    // to come before other uses of the built sound module, which may stay loaded.
    void soundModuleLoadsAtTheFirstSound()
    {
        const QString module = modulePath(builtAssets(), Modules::sound);
        QVERIFY2(QFileInfo::exists(module), qPrintable(module));
        QtAudioPlayer player(builtAssets());
        // Stopping with nothing playing must not load the module.
        player.stop();
        QVERIFY(!isLoaded(module));

        player.play(QStringLiteral("sounds/bell.wav"));
        QVERIFY(isLoaded(module));
        player.stop();
    }

    void withoutTheSoundModuleTheBellStaysSilent()
    {
        // The folder does not exist, so the load fails. Playing then logs a warning and returns
        // without throwing, and stopping still works.
        QtAudioPlayer player(missingAssets);
        // One warning: the module is not looked for again.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^no sound: ")));
        player.play(QStringLiteral("sounds/bell.wav"));
        player.play(QStringLiteral("sounds/bell.wav"));
        player.stop();
    }

    void printingModuleLoadsAtTheFirstPrint()
    {
        const QString module = modulePath(builtAssets(), Modules::printing);
        QVERIFY2(QFileInfo::exists(module), qPrintable(module));
        QWidget window;
        QtPrintService service(&window, builtAssets());
        QVERIFY(!isLoaded(module));

        // Declared before the probe so that it outlives the task whose callback refers to it.
        bool painted = false;
        TaskProbe<bool> printed(service.print(QStringLiteral("Room cards"), [&painted](QPagedPaintDevice &) {
            painted = true;
        }));
        QVERIFY(isLoaded(module));
        auto *dialog = window.findChild<QDialog *>();
        QVERIFY(dialog);
        // Stands for the user closing the dialog. The task finishes through the event loop, hence
        // the wait, and a cancelled print is a plain false, not a failure.
        dialog->reject();
        QTRY_VERIFY_WITH_TIMEOUT(printed.isDone(), 1000);
        QVERIFY(!printed.failed());
        QCOMPARE(printed.value(), false);
        QVERIFY(!painted);
    }

    // The print dialog is a child of the window: when the window goes first, the print ends as
    // cancelled instead of waiting for an answer that never comes.
    void aPrintDialogThatGoesWithItsWindowEndsThePrint()
    {
        // Made on the heap because the test deletes it while the print is still waiting.
        auto *window = new QWidget;
        QtPrintService service(window, builtAssets());
        bool painted = false;
        TaskProbe<bool> printed(service.print(QStringLiteral("Room cards"), [&painted](QPagedPaintDevice &) {
            painted = true;
        }));
        QVERIFY(window->findChild<QDialog *>());
        QVERIFY(actInLoop([&] { delete window; }, [&] { return printed.isDone(); }));
        QVERIFY(!printed.failed());
        QCOMPARE(printed.value(), false);
        QVERIFY(!painted);
    }

    void withoutThePrintingModuleThePrintFails()
    {
        QtPrintService service(nullptr, missingAssets);
        TaskProbe<bool> printed(service.print(QStringLiteral("Room cards"), [](QPagedPaintDevice &) {}));
        // The failure is there at once, without an event loop. It is stored in the task and not
        // thrown by print itself, so it has to be rethrown to check its type.
        QVERIFY(printed.isDone());
        QVERIFY(printed.failed());
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, std::rethrow_exception(printed.exception()));
    }
};

QTEST_MAIN(TestModules)
#include "tst_modules.moc"

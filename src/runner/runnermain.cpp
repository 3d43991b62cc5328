/*
 * Prepares the process, opens the main window and pumps messages until a quit is posted, working
 * through port interfaces so that no platform call appears here.
 */
#include "runner/runnermain.h"

#include "runner/enginehostwindow.h"
#include "runner/ports.h"
#include "runner/textconversion.h"

void openDebugConsole(ProcessPort &process, EngineLibrary &engine)
{
    if (!process.allocateConsole())
        return;
    process.redirectStandardStreamsToConsole();
    engine.resyncOutputStreams();
}

int runnerMain(ProcessPort &process, WindowSystem &windowSystem, EngineLibrary &engine,
               PluginLibraries &plugins)
{
    // A separate console is opened just when there is no parent console to attach to and a
    // debugger is present.
    if (!process.attachParentConsole() && process.debuggerPresent())
        openDebugConsole(process, engine);
    process.initialiseCom();

    EngineProject project = EngineProject::forDataFolder(L"data");
    project.entryPointArguments = entryPointArguments(process);

    auto window = std::make_unique<EngineHostWindow>(windowSystem, engine, plugins, std::move(project));
    if (!window->open(L"Quorvane Admin", Point{10, 10}, Size{1280, 720})) {
        window.reset();
        return 1;
    }
    // Without this, closing the window would post no quit and runMessageLoop would keep waiting.
    window->setQuitOnClose(true);
    process.runMessageLoop();
    process.uninitialiseCom();
    window.reset();
    return 0;
}

/*
 * Enters the program on each platform, building the ports that runnerMain works through.
 */
#include "runner/runnermain.h"

#ifdef _WIN32

#include "runner/win32ports.h"

#include <windows.h>

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t *, int)
{
    Win32Process process;
    Win32WindowSystem windowSystem;
    Win32EngineLibrary engine;
    Win32PluginLibraries plugins;
    return runnerMain(process, windowSystem, engine, plugins);
}

#else

#include "runner/qtports.h"

int main(int argc, char *argv[])
{
    // Built first and destroyed last, since Qt widgets need a living application object.
    RunnerApplication application(argc, argv);
    QtProcess process;
    QtWindowSystem windowSystem;
    QtEngineLibrary engine;
    return runnerMain(process, windowSystem, engine, engine);
}

#endif

#pragma once

class EngineLibrary;
class PluginLibraries;
class ProcessPort;
class WindowSystem;

// The program: console for diagnostics, COM, the engine project for the data folder beside the
// program, the main window, the message loop. 0 after the window was closed, 1 when the main
// window (or the engine in it) could not be created.
int runnerMain(ProcessPort &process, WindowSystem &windowSystem, EngineLibrary &engine,
               PluginLibraries &plugins);

// Gives the process a console of its own and points the standard streams and the engine's
// diagnostics at it.
void openDebugConsole(ProcessPort &process, EngineLibrary &engine);

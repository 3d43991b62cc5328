/*
 * Derives the engine's file paths from a data folder.
 */
#include "runner/engineproject.h"

EngineProject EngineProject::forDataFolder(const std::wstring &folder)
{
    // With PathSeparator '/', the folder "data" gives "data/assets", "data/icudtl.dat" and
    // "data/app.so".
    const std::wstring prefix = folder + PathSeparator;
    EngineProject project;
    project.assetsPath = prefix + EngineAssetsFolder;
    project.icuDataPath = prefix + L"icudtl.dat";
    project.applicationLibraryPath = prefix + L"app.so";
    return project;
}

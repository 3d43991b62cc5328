#pragma once

#include <string>
#include <vector>

#ifdef _WIN32
inline constexpr wchar_t PathSeparator = L'\\';
#else
inline constexpr wchar_t PathSeparator = L'/';
#endif

// The name of the engine's assets folder inside the data folder.
inline constexpr wchar_t EngineAssetsFolder[] = L"assets";

// What the UI engine is created from. Paths may be relative to the program's folder.
struct EngineProject
{
    std::wstring assetsPath;
    std::wstring icuDataPath;
    std::wstring applicationLibraryPath;
    // Empty: the library's default entry.
    std::string entryPoint;
    std::vector<std::string> entryPointArguments;

    // The project for a data folder beside the program (assets, "icudtl.dat", "app.so").
    static EngineProject forDataFolder(const std::wstring &folder);
};

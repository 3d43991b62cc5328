#pragma once

// The contract between the runner and the application library it loads from its data
// folder ("app.so"). Plain C structures, so that both sides agree without sharing code.

class QWidget;

inline constexpr int QuorvaneHostAbiVersion = 1;

extern "C" {

struct QuorvaneHost
{
    int abiVersion;
    // The engine's view: the app builds its root inside it; the runner embeds it in the main window.
    QWidget *view;
    // The data folder's assets, as an absolute UTF-8 path.
    const char *assetsPath;
    // Set by the app: receives exceptions that escape an event handler (UTF-8 text).
    void (*reportDispatchError)(const char *error);
};

struct QuorvanePluginRegistrar
{
    QuorvaneHost *host;
    const char *pluginName;
};

// "quorvaneAppMain": validates the host and schedules the app's start-up on the event loop;
// non-zero when the app cannot run in this host.
using QuorvaneAppMain = int (*)(QuorvaneHost *host);
// "quorvaneRegister" followed by the plugin's registrar name, e.g. "quorvaneRegisterSharePlugin".
using QuorvanePluginRegistration = void (*)(QuorvanePluginRegistrar *registrar);

}

inline constexpr char QuorvaneAppMainSymbol[] = "quorvaneAppMain";
inline constexpr char QuorvanePluginSymbolPrefix[] = "quorvaneRegister";

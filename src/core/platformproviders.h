/*
 * Declares the default factories for the clock, timers, randomness and device services that an
 * AppContext hands out. Each constant pairs a name with a captureless lambda that builds the
 * implementation; none of the lambdas uses the context it is given, so these services do not
 * depend on one another here. Being inline constexpr, a provider is one object with one address in
 * the whole program, even though many sources include the header.
 */
#pragma once

#include "core/appcontext.h"
#include "core/assets.h"
#include "platform/applifecycle.h"
#include "platform/clock.h"
#include "platform/keychainstorage.h"
#include "platform/qtaudioplayer.h"
#include "platform/qtconnectivity.h"
#include "platform/qturllauncher.h"
#include "platform/random.h"
#include "platform/settingspreferences.h"
#include "platform/timerservice.h"
#include "platform/unavailabledeviceauth.h"

#include <QFileInfo>

// Time and randomness for everything the context builds; tests override them with fakes.

inline constexpr Provider<Clock> clockProvider{
    "clock", [](AppContext &) -> std::shared_ptr<Clock> { return std::make_shared<SystemClock>(); }};

// The return type is spelled out because make_shared yields a pointer to the concrete class, while
// the provider is typed by the interface its readers use.
inline constexpr Provider<TimerService> timerServiceProvider{
    "timerService",
    [](AppContext &) -> std::shared_ptr<TimerService> { return std::make_shared<QtTimerService>(); }};

inline constexpr Provider<Random> randomProvider{
    "random", [](AppContext &) -> std::shared_ptr<Random> { return std::make_shared<SystemRandom>(); }};

// The device services. The app's entry hands over the ones the platform plugins registered;
// these defaults serve anything that runs without a host (tests, tools).

inline constexpr Provider<Preferences> preferencesProvider{
    "preferences",
    [](AppContext &) -> std::shared_ptr<Preferences> { return std::make_shared<SettingsPreferences>(); }};

inline constexpr Provider<AudioPlayer> audioPlayerProvider{
    "audioPlayer", [](AppContext &) -> std::shared_ptr<AudioPlayer> {
        // The player is given the folder that holds "sounds", not "sounds" itself:
        // QFileInfo::path() drops the last part, so "x/sounds" becomes "x".
        return std::make_shared<QtAudioPlayer>(QFileInfo(assetPath(QStringLiteral("sounds"))).path());
    }};

// Built through a factory function instead of make_shared, so the choice of backend stays inside
// QtConnectivity.
inline constexpr Provider<Connectivity> connectivityProvider{
    "connectivity",
    [](AppContext &) -> std::shared_ptr<Connectivity> { return QtConnectivity::withDefaultBackend(); }};

inline constexpr Provider<SecureStorage> secureStorageProvider{
    "secureStorage", [](AppContext &) -> std::shared_ptr<SecureStorage> {
        return std::make_shared<KeychainStorage>(QStringLiteral("Quorvane Admin"));
    }};

inline constexpr Provider<AppLifecycle> appLifecycleProvider{
    "appLifecycle", [](AppContext &) -> std::shared_ptr<AppLifecycle> { return std::make_shared<QtAppLifecycle>(); }};

inline constexpr Provider<DeviceAuthenticator> deviceAuthenticatorProvider{
    "deviceAuthenticator",
    [](AppContext &) -> std::shared_ptr<DeviceAuthenticator> { return std::make_shared<UnavailableDeviceAuthenticator>(); }};

inline constexpr Provider<UrlLauncher> urlLauncherProvider{
    "urlLauncher", [](AppContext &) -> std::shared_ptr<UrlLauncher> { return std::make_shared<QtUrlLauncher>(); }};

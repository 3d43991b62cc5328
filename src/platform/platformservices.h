#pragma once

#include "platform/audioplayer.h"
#include "platform/connectivity.h"
#include "platform/deviceauth.h"
#include "platform/preferences.h"
#include "platform/printing.h"
#include "platform/screeninfo.h"
#include "platform/securestorage.h"
#include "platform/share.h"
#include "platform/urllauncher.h"
#include "platform/windowmanager.h"

#include <QObject>
#include <QStringList>

#include <memory>

class QWidget;

// The services that the platform plugins registered for one host view. It lives as a child
// of that view, so it lasts exactly as long as the app it serves.
class PlatformServices final : public QObject
{
    Q_OBJECT
    // Readable by name from outside the library that registered the plugins.
    Q_PROPERTY(QStringList registeredPlugins READ registeredPlugins CONSTANT)
public:
    explicit PlatformServices(QObject *parent = nullptr);
    ~PlatformServices() override;

    // The services of a host view, created on first use.
    static PlatformServices &of(QWidget *hostView);

    // Plugin names in the order in which they registered.
    QStringList registeredPlugins() const { return m_registered; }
    void noteRegistered(const QString &pluginName) { m_registered.append(pluginName); }

    // Each is null until its plugin has registered.
    AudioPlayer *audioPlayer() const { return m_audioPlayer.get(); }
    Connectivity *connectivity() const { return m_connectivity.get(); }
    SecureStorage *secureStorage() const { return m_secureStorage.get(); }
    DeviceAuthenticator *deviceAuthenticator() const { return m_deviceAuthenticator.get(); }
    PrintService *printService() const { return m_printService.get(); }
    ScreenInfo *screenInfo() const { return m_screenInfo.get(); }
    ShareService *shareService() const { return m_shareService.get(); }
    UrlLauncher *urlLauncher() const { return m_urlLauncher.get(); }
    WindowManager *windowManager() const { return m_windowManager.get(); }

    void setAudioPlayer(std::unique_ptr<AudioPlayer> service) { m_audioPlayer = std::move(service); }
    void setConnectivity(std::unique_ptr<Connectivity> service) { m_connectivity = std::move(service); }
    void setSecureStorage(std::unique_ptr<SecureStorage> service) { m_secureStorage = std::move(service); }
    void setDeviceAuthenticator(std::unique_ptr<DeviceAuthenticator> service) { m_deviceAuthenticator = std::move(service); }
    void setPrintService(std::unique_ptr<PrintService> service) { m_printService = std::move(service); }
    void setScreenInfo(std::unique_ptr<ScreenInfo> service) { m_screenInfo = std::move(service); }
    void setShareService(std::unique_ptr<ShareService> service) { m_shareService = std::move(service); }
    void setUrlLauncher(std::unique_ptr<UrlLauncher> service) { m_urlLauncher = std::move(service); }
    void setWindowManager(std::unique_ptr<WindowManager> service) { m_windowManager = std::move(service); }

private:
    QStringList m_registered;
    std::unique_ptr<AudioPlayer> m_audioPlayer;
    std::unique_ptr<Connectivity> m_connectivity;
    std::unique_ptr<SecureStorage> m_secureStorage;
    std::unique_ptr<DeviceAuthenticator> m_deviceAuthenticator;
    std::unique_ptr<PrintService> m_printService;
    std::unique_ptr<ScreenInfo> m_screenInfo;
    std::unique_ptr<ShareService> m_shareService;
    std::unique_ptr<UrlLauncher> m_urlLauncher;
    std::unique_ptr<WindowManager> m_windowManager;
};

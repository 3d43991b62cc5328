#include "platform/qtaudioplayer.h"

#include "platform/modules.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPlatform, "quorvane.platform")

QtAudioPlayer::QtAudioPlayer(QString assetsFolder)
    : m_assetsFolder(std::move(assetsFolder))
{
}

QtAudioPlayer::~QtAudioPlayer() = default;

AudioPlayer *QtAudioPlayer::player()
{
    if (m_player || m_unavailable)
        return m_player.get();
    QString error;
    const auto create = moduleEntry<Modules::CreateSoundPlayer>(modulePath(m_assetsFolder, Modules::sound),
                                                                Modules::createSoundPlayer, &error);
    if (create)
        m_player.reset(create(m_assetsFolder));
    else
        qCWarning(lcPlatform) << "no sound:" << error;
    // Playback problems are the player's own: the bell stays silent and callers never hear of it.
    m_unavailable = !m_player;
    return m_player.get();
}

void QtAudioPlayer::play(const QString &assetPath)
{
    if (AudioPlayer *audio = player())
        audio->play(assetPath);
}

void QtAudioPlayer::stop()
{
    // Nothing plays before the module is loaded.
    if (m_player)
        m_player->stop();
}

/*
 * Plays assets through a single QSoundEffect, so the player has one current sound and stop() needs
 * no name. play() resolves the path against the assets folder.
 */
#include "modules/sound/soundeffectplayer.h"

#include "platform/modules.h"

#include <QDir>
#include <QUrl>

#include <type_traits>

SoundEffectPlayer::SoundEffectPlayer(QString assetsFolder)
    : m_assetsFolder(std::move(assetsFolder))
{
}

void SoundEffectPlayer::play(const QString &assetPath)
{
    const QUrl source = QUrl::fromLocalFile(QDir(m_assetsFolder).filePath(assetPath));
    // Playing the same file again keeps the source that is already loaded.
    if (m_effect.source() != source)
        m_effect.setSource(source);
    // A sound that is still loading starts once it has loaded.
    m_effect.play();
}

void SoundEffectPlayer::stop()
{
    m_effect.stop();
}

extern "C" Q_DECL_EXPORT AudioPlayer *quorvaneCreateSoundPlayer(const QString &assetsFolder)
{
    static_assert(std::is_same_v<decltype(&quorvaneCreateSoundPlayer), Modules::CreateSoundPlayer>);
    return new SoundEffectPlayer(assetsFolder);
}

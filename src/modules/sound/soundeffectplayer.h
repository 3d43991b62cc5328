#pragma once

#include "platform/audioplayer.h"

#include <QSoundEffect>

// Plays sounds from the assets folder with QSoundEffect. The sound module's only service.
class SoundEffectPlayer final : public AudioPlayer
{
public:
    explicit SoundEffectPlayer(QString assetsFolder);

    void play(const QString &assetPath) override;
    void stop() override;

private:
    QString m_assetsFolder;
    QSoundEffect m_effect;
};

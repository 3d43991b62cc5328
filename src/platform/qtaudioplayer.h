#pragma once

#include "platform/audioplayer.h"

#include <memory>

// Plays sounds from the assets folder through the sound module, loaded at the first sound:
// Qt Multimedia and the audio system stay out of the process until the bell first rings.
class QtAudioPlayer final : public AudioPlayer
{
public:
    explicit QtAudioPlayer(QString assetsFolder);
    ~QtAudioPlayer() override;

    void play(const QString &assetPath) override;
    void stop() override;

private:
    AudioPlayer *player();

    QString m_assetsFolder;
    std::unique_ptr<AudioPlayer> m_player;
    bool m_unavailable = false;
};

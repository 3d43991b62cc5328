#pragma once

#include <QString>

// Plays application sounds. Playback problems are the player's own: callers never see them.
class AudioPlayer
{
public:
    virtual ~AudioPlayer() = default;

    // assetPath is relative to the assets folder, e.g. "sounds/bell.wav".
    virtual void play(const QString &assetPath) = 0;
    virtual void stop() = 0;
};

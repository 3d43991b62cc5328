#pragma once

#include "platform/timerservice.h"

class AudioPlayer;
class Preferences;

// The bell of the live lists: it rings at once and then every 3.5 s while anything waits
// for staff, unless they turned the sound off (a preference kept across launches).
class LiveBell
{
public:
    LiveBell(AudioPlayer &player, Preferences &preferences, TimerService &timers);

    // Reads the stored preference (on when never set) and gives it.
    bool loadPreference();
    // Stores the preference; turning the sound off stops the ringing.
    void setEnabled(bool enabled);
    // Rings while pending and enabled, else stops; a ringing bell keeps its rhythm.
    void ringWhile(bool pending);
    // A ring already playing runs to its end.
    void stop();

    static constexpr auto preferenceKey = "tavrik.soundEnabled";

private:
    void play();

    AudioPlayer &m_player;
    Preferences &m_preferences;
    Timer m_timer;
    bool m_enabled = true;
};

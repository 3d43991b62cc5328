/*
 * Repeats a bell sound on a timer for as long as its owner reports something pending and the sound
 * is enabled. loadPreference has to run before ringWhile for the stored choice to count, and
 * ringWhile can be called after every state change, since a running timer is left alone.
 */
#include "core/live/livebell.h"

#include "platform/audioplayer.h"
#include "platform/preferences.h"

using namespace std::chrono_literals;

namespace {

constexpr auto ringInterval = 3500ms;
const QString bellAsset = QStringLiteral("sounds/bell.wav");

} // namespace

LiveBell::LiveBell(AudioPlayer &player, Preferences &preferences, TimerService &timers)
    : m_player(player)
    , m_preferences(preferences)
    , m_timer(timers)
{
}

bool LiveBell::loadPreference()
{
    m_enabled = m_preferences.boolValue(QString::fromLatin1(preferenceKey)).value_or(true);
    return m_enabled;
}

void LiveBell::setEnabled(bool enabled)
{
    m_enabled = enabled;
    m_preferences.setBool(QString::fromLatin1(preferenceKey), enabled);
    // Turning the sound on starts nothing by itself; ringing begins with the next ringWhile(true).
    if (!enabled)
        stop();
}

void LiveBell::ringWhile(bool pending)
{
    if (!pending || !m_enabled) {
        stop();
        return;
    }
    if (m_timer.isActive())
        return;
    play();
    m_timer.startRepeating(ringInterval, [this] { play(); });
}

void LiveBell::stop()
{
    m_timer.stop();
}

void LiveBell::play()
{
    m_player.stop();
    m_player.play(bellAsset);
}

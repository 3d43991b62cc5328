#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

// The longest time the event loop went without turning while it ran: how long the window was
// frozen. A timer of no interval fires at every turn of the loop; the gaps between its firings
// are the freezes.
class LongestFreeze
{
public:
    LongestFreeze()
    {
        m_clock.start();
        m_turn.setInterval(0);
        QObject::connect(&m_turn, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
        m_turn.start();
    }

    double milliseconds() const { return m_longest / 1e6; }

private:
    QElapsedTimer m_clock;
    QTimer m_turn;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

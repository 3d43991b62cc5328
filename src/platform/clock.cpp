/*
 * Reads the system's wall time, and counts monotonic milliseconds from the clock's construction.
 */
#include "platform/clock.h"

SystemClock::SystemClock()
{
    m_started.start();
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

qint64 SystemClock::monotonicMs() const
{
    return m_started.elapsed();
}

/*
 * Draws numbers from one generator, seeded from the system's secure source when the object is
 * built.
 */
#include "platform/random.h"

SystemRandom::SystemRandom()
    : m_generator(QRandomGenerator::securelySeeded())
{
}

int SystemRandom::nextInt(int bound)
{
    return bound > 0 ? int(m_generator.bounded(bound)) : 0;
}

double SystemRandom::nextDouble()
{
    return m_generator.generateDouble();
}

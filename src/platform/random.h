#pragma once

#include <QRandomGenerator>

// Randomness behind an interface so that jittered delays are exact in tests.
class Random
{
public:
    virtual ~Random() = default;

    // A whole number in [0, bound); 0 when bound is not positive.
    virtual int nextInt(int bound) = 0;
    // A real number in [0, 1).
    virtual double nextDouble() = 0;
};

class SystemRandom final : public Random
{
public:
    SystemRandom();

    int nextInt(int bound) override;
    double nextDouble() override;

private:
    QRandomGenerator m_generator;
};

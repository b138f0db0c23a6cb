#pragma once

#include <QRandomGenerator>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <iostream>

// The random source of a test that kills or breaks things at random moments. Its seed
// comes from VELMARIN_TEST_SEED when set, else it is fresh; either way it is printed
// and recorded with the test's result, so that a failure can be run again as it was.
class ReplayableRandom
{
public:
    static constexpr const char* SeedVariable = "VELMARIN_TEST_SEED";

    ReplayableRandom() : m_seed(chooseSeed()), m_random(m_seed)
    {
        std::cout << "random seed " << m_seed << " (replay with " << SeedVariable << '=' << m_seed << ")"
                  << std::endl;
        ::testing::Test::RecordProperty("seed", std::to_string(m_seed));
    }

    quint32 seed() const { return m_seed; }
    int bounded(int lowest, int highest) { return m_random.bounded(lowest, highest); }

private:
    static quint32 chooseSeed()
    {
        bool ok = false;
        const quint32 given = qEnvironmentVariable(SeedVariable).toUInt(&ok);
        return ok ? given : QRandomGenerator::global()->generate();
    }

    quint32 m_seed;
    QRandomGenerator m_random;
};

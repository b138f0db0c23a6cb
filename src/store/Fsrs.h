#pragma once

#include <array>

// The memory model of the review plan: FSRS-6 with its published default
// parameters w[0..20] (the values of ts-fsrs 5.x):
//   0.212, 1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001, 1.8722, 0.1666, 0.796,
//   1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542.
// Time is counted in whole days; a second review on the same day uses the short-term rule.
class Fsrs
{
public:
    enum class Grade
    {
        Again = 1,
        Hard = 2,
        Good = 3,
        Easy = 4
    };

    struct State
    {
        double stability = 0;  // days until recall falls to 90%
        double difficulty = 0; // 1 (easy) .. 10 (hard)
    };

    static constexpr std::array<double, 21> DefaultWeights = {
        0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
        1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};

    explicit Fsrs(const std::array<double, 21>& weights = DefaultWeights);

    State first(Grade grade) const;
    // The state after a review elapsedDays (>= 0) after the one that gave state.
    State next(const State& state, double elapsedDays, Grade grade) const;
    // Probability of recall elapsedDays after the last review.
    double retrievability(double elapsedDays, double stability) const;
    // Whole days until recall falls to retention (at least 1).
    int interval(double stability, double retention = 0.9) const;
    // Days (fractional) until recall falls to retention.
    double daysUntil(double stability, double retention) const;

private:
    double initialDifficulty(Grade grade) const;
    double nextDifficulty(double difficulty, Grade grade) const;
    double recallStability(const State& state, double recall, Grade grade) const;
    double forgetStability(const State& state, double recall) const;
    double shortTermStability(double stability, Grade grade) const;

    std::array<double, 21> m_w;
    double m_decay;
    double m_factor;
};

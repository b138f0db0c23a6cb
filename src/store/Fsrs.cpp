/*
 * Computes spaced-repetition memory states from 21 weights. first() seeds stability and difficulty
 * from a first grade, next() updates them after a review, and interval() turns a stability into
 * days to wait for a wanted recall. Stability stays within 0.001 to 36500 and difficulty within 1
 * to 10. Decay and factor are fixed at construction, and daysUntil solves retrievability for the
 * days.
 */
#include "Fsrs.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double MinStability = 0.001;
constexpr double MaxStability = 36500;
constexpr int MaxInterval = 36500;

double clampStability(double stability)
{
    return std::clamp(stability, MinStability, MaxStability);
}

int value(Fsrs::Grade grade)
{
    // first() indexes the weights by this value minus 1, so a grade's value picks its initial
    // stability.
    return static_cast<int>(grade);
}

} // namespace

Fsrs::Fsrs(const std::array<double, 21>& weights)
    : m_w(weights), m_decay(-weights[20]), m_factor(std::pow(0.9, 1.0 / m_decay) - 1)
{}

Fsrs::State Fsrs::first(Grade grade) const
{
    // Initial stability is at least 0.1 and initial difficulty is clamped to 1 to 10.
    return {std::max(m_w[value(grade) - 1], 0.1), std::clamp(initialDifficulty(grade), 1.0, 10.0)};
}

Fsrs::State Fsrs::next(const State& state, double elapsedDays, Grade grade) const
{
    double stability = 0;
    // A review on the same day, or with negative elapsed days, takes the short-term rule and never
    // computes retrievability.
    if (elapsedDays <= 0) {
        stability = shortTermStability(state.stability, grade);
    } else {
        const double recall = retrievability(elapsedDays, state.stability);
        stability =
            grade == Grade::Again ? forgetStability(state, recall) : recallStability(state, recall, grade);
    }
    return {stability, nextDifficulty(state.difficulty, grade)};
}

double Fsrs::retrievability(double elapsedDays, double stability) const
{
    // Negative elapsed days count as 0, which gives a retrievability of 1.
    return std::pow(1 + m_factor * std::max(elapsedDays, 0.0) / stability, m_decay);
}

int Fsrs::interval(double stability, double retention) const
{
    // Rounded, then clamped to 1 to 36500 days, so even the smallest stability waits one day.
    return std::clamp(int(std::lround(daysUntil(stability, retention))), 1, MaxInterval);
}

double Fsrs::daysUntil(double stability, double retention) const
{
    return stability / m_factor * (std::pow(retention, 1 / m_decay) - 1);
}

double Fsrs::initialDifficulty(Grade grade) const
{
    // A grade of value 1 gives exactly w[4]; each higher value subtracts a larger exponential
    // term.
    return m_w[4] - std::exp((value(grade) - 1) * m_w[5]) + 1;
}

double Fsrs::nextDifficulty(double difficulty, Grade grade) const
{
    // A grade of value 3 leaves delta at zero; each step away moves it by w[6].
    const double delta = -m_w[6] * (value(grade) - 3);
    // Linear damping: changes shrink as the difficulty nears 10.
    const double damped = difficulty + delta * (10 - difficulty) / 9;
    // Mean reversion toward the difficulty of a first "easy".
    const double reverted = m_w[7] * initialDifficulty(Grade::Easy) + (1 - m_w[7]) * damped;
    return std::clamp(reverted, 1.0, 10.0);
}

double Fsrs::recallStability(const State& state, double recall, Grade grade) const
{
    const double hardPenalty = grade == Grade::Hard ? m_w[15] : 1;
    const double easyBonus = grade == Grade::Easy ? m_w[16] : 1;
    // Growth is zero when recall is 1, since exp(0) - 1 is 0, so stability grows more when the
    // review comes at a lower recall.
    const double growth = std::exp(m_w[8]) * (11 - state.difficulty) * std::pow(state.stability, -m_w[9]) *
                          (std::exp((1 - recall) * m_w[10]) - 1) * hardPenalty * easyBonus;
    return clampStability(state.stability * (1 + growth));
}

double Fsrs::forgetStability(const State& state, double recall) const
{
    const double forgotten =
        clampStability(m_w[11] * std::pow(state.difficulty, -m_w[12]) *
                       (std::pow(state.stability + 1, m_w[13]) - 1) * std::exp((1 - recall) * m_w[14]));
    // A lapse never leaves the memory stronger than the short-term rule would.
    const double ceiling = state.stability / std::exp(m_w[17] * m_w[18]);
    return std::max(std::min(ceiling, forgotten), MinStability);
}

double Fsrs::shortTermStability(double stability, Grade grade) const
{
    double increase = std::pow(stability, -m_w[19]) * std::exp(m_w[17] * (value(grade) - 3 + m_w[18]));
    // For Hard and above the multiplier is floored at 1, so those grades never lower stability on
    // the same day.
    if (grade >= Grade::Hard)
        increase = std::max(increase, 1.0);
    return clampStability(stability * increase);
}

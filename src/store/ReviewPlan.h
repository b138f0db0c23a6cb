#pragma once

#include "Fsrs.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

// Which answered questions to review on a day, aimed at the exam day.
//
// A question is due when its recall has fallen to 90% (plain spaced review), and
// once more in the last FinalDays before the exam when it was last reviewed before
// them, so that its last review lands in the final week.
// Due questions are taken best first, up to the day's budget. With an exam date
// ahead, "best" is the gain in expected recall on exam day from a review today:
//   R_now * R_exam(after "good") + (1 - R_now) * R_exam(after "again") - R_exam(no review).
// Without an exam date ahead, the most forgotten come first.
class ReviewPlan
{
public:
    struct Item
    {
        QString key;
        QString chapter;
        Fsrs::State state;
        QDate lastReview;
    };

    struct Settings
    {
        QDate today;
        QDate examDate; // invalid: none
        int budget = 0; // answers a day; 0 or less: no limit
    };

    struct Forecast
    {
        // Mean recall on exam day if the plan is followed: the reviews are planned as if answered
        // right, and each question's last one counts right or wrong as likely as recall is then.
        double followed = 0;
        double stopped = 0; // mean recall on exam day with no further review
    };

    static constexpr double TargetRetention = 0.9;
    static constexpr int FinalDays = 7;
    // Past this many answered questions the forecast follows an even sample of them.
    static constexpr int ForecastSample = 2000;

    ReviewPlan(QVector<Item> items, const Settings& settings, const Fsrs& fsrs = Fsrs());

    // True when the exam date is after today: the plan aims at it.
    bool aimsAtExam() const;
    // The keys to review today, best first, within what is left of today's budget.
    QStringList todaysKeys() const;
    // Today's keys whose chapter code starts with prefix.
    QStringList todaysKeys(const QString& prefix) const;
    // Today's questions, best first.
    QVector<Item> todaysItems() const;
    // The keys of the items whose chapter code starts with prefix, in their order.
    static QStringList keysUnder(const QVector<Item>& items, const QString& prefix);
    // Follows the plan from today up to the day before the exam (or for days days
    // without an exam), every review answered right: the keys reviewed on each day.
    QVector<QStringList> follow(int days = 0) const;
    // Only when the plan aims at the exam; empty without answered questions.
    std::optional<Forecast> forecast() const;
    const QVector<Item>& items() const { return m_items; }

private:
    struct Simulation;

    int firstDueDay(const Item& item) const;
    double priority(const Item& item, const QDate& day) const;
    double examRecall(const Item& item) const;
    double expectedExamRecall(const Item& item, const QDate& day) const;
    QVector<int> pick(const QVector<Item>& items, QVector<int> due, const QDate& day, int budget) const;
    QVector<int> dueToday() const;
    Simulation simulate(int days, double scale) const;
    int budgetOn(int day, double scale) const;
    Forecast forecastOf(double scale) const;

    QVector<Item> m_items;
    Settings m_settings;
    Fsrs m_fsrs;
};

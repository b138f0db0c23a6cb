/*
 * Plans reviews from FSRS memory states: which questions are due today, which ones a given day's
 * amount should cover, and what following the plan would do. With no exam date ahead, the most
 * forgotten questions come first. With an exam ahead, the questions come first whose expected
 * recall on exam day a review would raise most. The simulation replays the days up to the exam,
 * assuming each review is answered Good, and re-queues each reviewed question on its next due day.
 * The forecast compares mean exam-day recall with and without that plan.
 */
#include "ReviewPlan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace {

constexpr int Never = std::numeric_limits<int>::max();

} // namespace

ReviewPlan::ReviewPlan(QVector<Item> items, const Settings& settings, const Fsrs& fsrs)
    : m_items(std::move(items)), m_settings(settings), m_fsrs(fsrs)
{}

bool ReviewPlan::aimsAtExam() const
{
    return m_settings.examDate.isValid() && m_settings.examDate > m_settings.today;
}

// Days are counted from today; a question is never due on the day of its last review.
int ReviewPlan::firstDueDay(const Item& item) const
{
    const int last = int(m_settings.today.daysTo(item.lastReview));
    const double untilTarget = m_fsrs.daysUntil(item.state.stability, TargetRetention);
    // The epsilon keeps a float result such as 3.0000000001 from rounding up to 4. The max of 1
    // keeps a question off the day of its own review.
    int due = last + std::max(1, int(std::ceil(untilTarget - 1e-9)));
    const int finalWeek = int(m_settings.today.daysTo(m_settings.examDate)) - FinalDays;
    // Example: the exam is in 30 days and FinalDays is 7, so finalWeek is 23. A question reviewed
    // 5 days ago (last = -5) with untilTarget 40.2 gets due = -5 + 41 = 36, which is capped to 23
    // so it comes back before the final days.
    if (aimsAtExam() && last < finalWeek)
        due = std::min(due, finalWeek);
    return due;
}

double ReviewPlan::examRecall(const Item& item) const
{
    return m_fsrs.retrievability(double(item.lastReview.daysTo(m_settings.examDate)), item.state.stability);
}

double ReviewPlan::priority(const Item& item, const QDate& day) const
{
    if (!aimsAtExam())
        return 1 - m_fsrs.retrievability(double(item.lastReview.daysTo(day)), item.state.stability);
    // This is the gain from reviewing on day over leaving the question alone until the exam.
    return expectedExamRecall(item, day) - examRecall(item);
}

// Recall on exam day after a review on day, right or wrong as likely as recall is then.
double ReviewPlan::expectedExamRecall(const Item& item, const QDate& day) const
{
    const double elapsed = double(item.lastReview.daysTo(day));
    const double now = m_fsrs.retrievability(elapsed, item.state.stability);
    const double left = double(day.daysTo(m_settings.examDate));
    const auto recallAfter = [&](Fsrs::Grade grade) {
        return m_fsrs.retrievability(left, m_fsrs.next(item.state, elapsed, grade).stability);
    };
    // Recall now is the chance of a Good answer, and its complement the chance of Again.
    return now * recallAfter(Fsrs::Grade::Good) + (1 - now) * recallAfter(Fsrs::Grade::Again);
}

QVector<int> ReviewPlan::pick(const QVector<Item>& items, QVector<int> due, const QDate& day,
                              int budget) const
{
    QVector<std::pair<double, int>> ranked;
    ranked.reserve(due.size());
    for (int index : due)
        ranked.append({priority(items[index], day), index});
    // Higher priority first; equal priorities fall back to key order so the pick is deterministic.
    const auto better = [&](const std::pair<double, int>& a, const std::pair<double, int>& b) {
        if (a.first != b.first)
            return a.first > b.first;
        return items[a.second].key < items[b.second].key;
    };
    // A budget of 0 or less takes every due question.
    const qsizetype count = budget > 0 ? std::min<qsizetype>(budget, ranked.size()) : ranked.size();
    std::partial_sort(ranked.begin(), ranked.begin() + count, ranked.end(), better);
    QVector<int> chosen;
    chosen.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        chosen.append(ranked[i].second);
    return chosen;
}

QVector<int> ReviewPlan::dueToday() const
{
    QVector<int> due;
    for (int i = 0; i < m_items.size(); ++i) {
        // A question already reviewed today is left out even if overdue.
        if (m_items[i].lastReview < m_settings.today && firstDueDay(m_items[i]) <= 0)
            due.append(i);
    }
    return due;
}

// What was answered today already used part of the day's amount. scale: the share of
// the questions a sampled plan holds, which gets the same share of every day's amount.
int ReviewPlan::budgetOn(int day, double scale) const
{
    if (m_settings.budget <= 0)
        return 0;
    const double daily = m_settings.budget * scale;
    // A fractional daily amount is spread by flooring running totals. With budget 10 and scale
    // 0.25, daily is 2.5, so day 0 gets 2 and day 1 gets 5 - 2 = 3.
    int allowed = int(std::floor((day + 1) * daily) - std::floor(day * daily));
    if (day == 0)
        allowed -= int(std::count_if(m_items.begin(), m_items.end(),
                                     [&](const Item& item) { return item.lastReview >= m_settings.today; }));
    return std::max(0, allowed);
}

QStringList ReviewPlan::todaysKeys() const
{
    return todaysKeys(QString());
}

QStringList ReviewPlan::todaysKeys(const QString& prefix) const
{
    return keysUnder(todaysItems(), prefix);
}

QVector<ReviewPlan::Item> ReviewPlan::todaysItems() const
{
    const int left = budgetOn(0, 1);
    // A set budget that is used up yields nothing; without this check a left of 0 would mean no
    // limit in pick.
    if (m_settings.budget > 0 && left == 0)
        return {};
    QVector<Item> items;
    for (int index : pick(m_items, dueToday(), m_settings.today, left))
        items.append(m_items[index]);
    return items;
}

QStringList ReviewPlan::keysUnder(const QVector<Item>& items, const QString& prefix)
{
    QStringList keys;
    for (const Item& item : items) {
        // An empty prefix keeps every item.
        if (item.chapter.startsWith(prefix))
            keys.append(item.key);
    }
    return keys;
}

struct ReviewPlan::Simulation
{
    QVector<QStringList> days;
    QVector<Item> items;
    // Expected recall on exam day as of each question's latest review; below 0 while not reviewed.
    QVector<double> examRecall;
};

QVector<QStringList> ReviewPlan::follow(int days) const
{
    return simulate(days, 1).days;
}

ReviewPlan::Simulation ReviewPlan::simulate(int days, double scale) const
{
    if (aimsAtExam())
        days = int(m_settings.today.daysTo(m_settings.examDate));
    // Every recall starts at -1, marking the question as not yet reviewed.
    Simulation run{{}, m_items, QVector<double>(m_items.size(), -1)};
    QVector<Item>& items = run.items;
    // Questions wait in the bucket of the first day they can be due, then stay due until reviewed.
    std::map<int, QVector<int>> waiting;
    for (int i = 0; i < items.size(); ++i)
        waiting[firstDueDay(items[i])].append(i);
    QVector<int> due;
    QVector<bool> reviewed(items.size(), false);
    for (int day = 0; day < days; ++day) {
        const QDate date = m_settings.today.addDays(day);
        // Buckets of earlier days are merged too, so overdue questions are due from day 0.
        while (!waiting.empty() && waiting.begin()->first <= day) {
            due += waiting.begin()->second;
            waiting.erase(waiting.begin());
        }
        const int budget = budgetOn(day, scale);
        QStringList keys;
        if (m_settings.budget <= 0 || budget > 0) {
            for (int index : pick(items, due, date, budget)) {
                Item& item = items[index];
                if (aimsAtExam())
                    run.examRecall[index] = expectedExamRecall(item, date);
                // The simulation assumes each review is answered Good.
                item.state = m_fsrs.next(item.state, double(item.lastReview.daysTo(date)), Fsrs::Grade::Good);
                item.lastReview = date;
                keys.append(item.key);
                reviewed[index] = true;
                // lastReview is now date, so firstDueDay lands at least one day after it.
                waiting[firstDueDay(item)].append(index);
            }
        }
        // std::exchange also clears the flag, so it is false for the next day.
        due.removeIf([&](int index) { return std::exchange(reviewed[index], false); });
        run.days.append(keys);
    }
    return run;
}

std::optional<ReviewPlan::Forecast> ReviewPlan::forecast() const
{
    if (!aimsAtExam() || m_items.isEmpty())
        return std::nullopt;
    if (m_items.size() <= ForecastSample)
        return forecastOf(1);
    // A mean over many questions: an even sample of them, with its share of each day's amount, tells it.
    QVector<Item> sample;
    // For example, 1000 questions and a ForecastSample of 250 give step 4: items 0, 4, 8 and so
    // on, with scale 0.25 of each day's amount.
    const double step = double(m_items.size()) / ForecastSample;
    for (int i = 0; i < ForecastSample; ++i)
        sample.append(m_items[qsizetype(i * step)]);
    return ReviewPlan(sample, m_settings, m_fsrs).forecastOf(1 / step);
}

ReviewPlan::Forecast ReviewPlan::forecastOf(double scale) const
{
    Forecast forecast;
    for (const Item& item : m_items)
        forecast.stopped += examRecall(item);
    // Passing 0 days is enough because forecast only calls this when aimsAtExam holds, and
    // simulate then runs up to the exam.
    const Simulation run = simulate(0, scale);
    for (int i = 0; i < m_items.size(); ++i)
        forecast.followed += run.examRecall[i] >= 0 ? run.examRecall[i] : examRecall(m_items[i]);
    forecast.stopped /= double(m_items.size());
    forecast.followed /= double(m_items.size());
    return forecast;
}

/*
 * Builds today's ReviewPlan from the bank's memory states, the clock's date, the settings record's
 * exam date and a daily budget, and stores the plan's forecast. The budget is either a fixed
 * answer count or minutes turned into answers at the pace measured from the study log, with
 * DefaultPace used when the log gives too little to measure.
 */
#include "ReviewPlanSource.h"

#include "CodeSchemes.h"
#include "MemoryStates.h"
#include "SettingsRecord.h"
#include "StudyLogTable.h"
#include "TDM1.h"

#include <cmath>

ReviewPlanSource::ReviewPlanSource(TDM1& dm) : m_dm(dm) {}

ReviewPlan ReviewPlanSource::plan()
{
    const SettingsRecord::Values values = SettingsRecord(m_dm).find().value_or(SettingsRecord::Values{});
    ReviewPlan::Settings settings;
    settings.today = QDate::fromString(m_dm.todayText(), Qt::ISODate);
    // Only the first ten characters are parsed, so a stored value with a time part still gives its
    // day; a value that does not parse gives an invalid date, which means no exam.
    settings.examDate = QDate::fromString(values.ExamDate.left(10), Qt::ISODate);
    settings.budget = dailyBudget();
    return ReviewPlan(MemoryStates(m_dm).items(), settings);
}

std::optional<ReviewPlan::Forecast> ReviewPlanSource::forecast(const ReviewPlan& plan)
{
    const std::optional<ReviewPlan::Forecast> forecast = plan.forecast();
    if (forecast)
        MemoryStates(m_dm).saveForecast(QDate::fromString(m_dm.todayText(), Qt::ISODate), forecast->followed);
    return forecast;
}

int ReviewPlanSource::dailyBudget()
{
    const SettingsRecord::Values values = SettingsRecord(m_dm).find().value_or(SettingsRecord::Values{});
    if (values.PlanMark == 0)
        return values.PlanAmount;
    if (values.PlanMark == 1)
        return int(std::lround(values.PlanTime * answersPerMinute()));
    // Any other PlanMark gives 0, which the plan reads as no limit.
    return 0;
}

double ReviewPlanSource::answersPerMinute()
{
    qint64 answers = 0;
    qint64 seconds = 0;
    int days = 0;
    for (const StudyLogTable::Day& day : StudyLogTable(m_dm).newestFirst()) {
        const qint64 time = CodeSchemes::ParseDuration(day.D1);
        if (time <= 0)
            continue;
        answers += day.A2.toLongLong();
        seconds += time;
        if (++days == PaceDays)
            break;
    }
    // With no answers or under 60 logged seconds the pace falls back to DefaultPace; for example,
    // 300 answers over 9000 seconds gives 2 answers a minute.
    return answers > 0 && seconds >= 60 ? double(answers) * 60 / double(seconds) : DefaultPace;
}

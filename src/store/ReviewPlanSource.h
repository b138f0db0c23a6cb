#pragma once

#include "ReviewPlan.h"

class TDM1;

// Today's review plan of the bank: the memory states, the exam date and the
// day's amount from the settings record.
class ReviewPlanSource
{
public:
    // Answers a minute assumed for a plan by minutes before any study time is logged.
    static constexpr double DefaultPace = 1.0;
    static constexpr int PaceDays = 30;

    explicit ReviewPlanSource(TDM1& dm);

    ReviewPlan plan();
    // The plan's forecast, kept as today's point of the forecast line.
    std::optional<ReviewPlan::Forecast> forecast(const ReviewPlan& plan);
    // PlanAmount when the plan counts answers; PlanTime x the recent pace when it counts minutes.
    int dailyBudget();
    // Answers per minute over the last PaceDays logged days with study time.
    double answersPerMinute();

private:
    TDM1& m_dm;
};

#pragma once

#include "ReviewPlan.h"

#include <QDate>
#include <QString>
#include <QVector>

class TDM1;

namespace SQLite {
class Database;
}

// The memory state of every answered question (tab_memory, the program's own
// table beside the bank's), and the exam-day forecast of each day it was shown
// (tab_memory_forecast).
class MemoryStates
{
public:
    explicit MemoryStates(TDM1& dm);

    // Creates the tables of a bank that has none and seeds them, once, from the
    // questions answered before: E3 answers (at most SeedReviews), each when recall
    // had fallen to 90%, the last on E1; that last one "again" when the question
    // counts as wrong (E4 below 0 or the last answer wrong), every other one "good".
    static void ensure(SQLite::Database& db, const QDate& today);
    static constexpr int SeedReviews = 5;

    // Records a review today; joins the caller's transaction. A second review on
    // the same day replaces the first: it starts again from the state before today.
    void review(const QString& key, bool wrong);
    // Answered questions that are not discarded.
    QVector<ReviewPlan::Item> items();

    void saveForecast(const QDate& day, double followed);
    // The forecasts saved between first and last, by day.
    QVector<std::pair<QDate, double>> forecasts(const QDate& first, const QDate& last);

private:
    TDM1& m_dm;
};

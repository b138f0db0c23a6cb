#pragma once

#include "BarChartCanvas.h"

#include "store/StudyCurve.h"

// The study log of the last days: answers per day as bars, the day's score as
// a line on its own axis, the plan's daily amount as a level line, and the
// exam-day recall forecast of each day on the score axis.
class StudyCurveCanvas : public BarChartCanvas
{
    Q_OBJECT

public:
    explicit StudyCurveCanvas(QWidget* parent = nullptr);

    void setCurve(const StudyCurve::Curve& curve);
    const StudyCurve::Curve& curve() const { return m_curve; }
    QValueAxis* scoreAxis() const { return m_scoreAxis; }

protected:
    QVector<ChartLegend::Entry> legendEntries() const override;
    QMarginsF plotPadding(const QRectF& area) const override;
    void paintSeries(QPainter& painter) override;

private:
    void paintScore(QPainter& painter);
    void paintPlan(QPainter& painter);
    void paintForecast(QPainter& painter);
    bool hasForecast() const;
    void paintDates(QPainter& painter);
    void paintScoreAxis(QPainter& painter);

    StudyCurve::Curve m_curve;
    QValueAxis* m_scoreAxis = nullptr;
};

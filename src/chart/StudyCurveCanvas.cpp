/*
 * Draws the study curve over the bar chart: the bars show each day's answers, and paintSeries
 * adds, after the bars, the plan line, the score line, the forecast line, the date labels and the
 * score scale, later layers covering earlier ones. setCurve builds the single bar series from the
 * days and fits the value axis to them. Score and forecast share a fixed 0–100 scale drawn by hand
 * right of the bars' depth, so plotPadding widens the plot's right side for it and its bottom for
 * the dates.
 */
#include "StudyCurveCanvas.h"

#include "ui/Theme.h"

#include <QChart>
#include <QFontMetricsF>
#include <QPainter>
#include <QValueAxis>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Only every 15th day gets a date under the axis.
constexpr int DateStep = 15;

} // namespace

StudyCurveCanvas::StudyCurveCanvas(QWidget* parent)
    : BarChartCanvas(u"学习曲线（最近%1天）"_s.arg(StudyCurve::Span), u"做题道次"_s, u"日期"_s, parent)
{
    m_scoreAxis = new QValueAxis(this);
    m_scoreAxis->setTitleText(u"当日成绩(%)"_s);
    // The score scale is fixed at 0–100; its title text is reused when the scale is painted.
    m_scoreAxis->setRange(0, 100);
    m_scoreAxis->setLabelFormat(u"%d"_s);
    // Its scale is painted beside the depth of the bars, where Qt Charts would put it under the walls.
    m_scoreAxis->setVisible(false);
}

void StudyCurveCanvas::setCurve(const StudyCurve::Curve& curve)
{
    m_curve = curve;
    Series answers{u"做题道次"_s, Theme::Chart::Answers, {}};
    double top = 0;
    for (const StudyCurve::Day& day : curve.days) {
        // Each day is a bar labelled by its date; a day without answers gets no mark.
        answers.bars.append({day.date.toString(u"MM-dd"_s), double(day.answers), {}, day.answers > 0});
        top = qMax(top, double(day.answers));
    }
    // The plan's level stays inside the axis.
    if (curve.plannedAnswers)
        top = qMax(top, double(*curve.plannedAnswers));
    setSeries({answers});
    // At least 5 so an empty log still has an axis, rounded up to a tick.
    setValueMaximum(qMax(top, 5.0), true);
}

QVector<ChartLegend::Entry> StudyCurveCanvas::legendEntries() const
{
    // The last flag draws the entry as a line sample; forecast and plan entries appear only when
    // there is such a line to show.
    QVector<ChartLegend::Entry> entries{{u"做题道次"_s, Theme::Chart::Answers},
                                        {u"当日成绩"_s, Theme::Chart::Score, true}};
    if (hasForecast())
        entries.append({u"考试日预计记得(%)"_s, Theme::Accent, true});
    if (m_curve.plannedAnswers)
        entries.append({u"计划每日道数"_s, Theme::Chart::Plan, true});
    return entries;
}

QMarginsF StudyCurveCanvas::plotPadding(const QRectF& area) const
{
    QMarginsF padding = BarChartCanvas::plotPadding(area);
    const QFontMetricsF metrics(markFont());
    // Right: the widest scale label, the rotated title's height and 16 pixels of gaps; bottom: one
    // line of the mark font for the dates.
    padding.setRight(padding.right() + metrics.horizontalAdvance(u"100"_s) + metrics.height() + 16);
    padding.setBottom(padding.bottom() + QFontMetricsF(markFont()).height() + 6);
    return padding;
}

void StudyCurveCanvas::paintSeries(QPainter& painter)
{
    // Bars first, so every line and label is drawn over them.
    BarChartCanvas::paintSeries(painter);
    paintPlan(painter);
    paintScore(painter);
    paintForecast(painter);
    paintDates(painter);
    paintScoreAxis(painter);
}

void StudyCurveCanvas::paintScoreAxis(QPainter& painter)
{
    const QRectF plot = plotRect();
    const QFontMetricsF metrics(markFont());
    // The scale stands past the bars' back plane so it does not cut through their depth; flat,
    // depthOffset is null and it sits 6 pixels right of the plot.
    const double left = plot.right() + depthOffset().x() + 6;
    painter.setFont(markFont());
    painter.setPen(Theme::Ink);
    painter.drawLine(QPointF(left, plot.top()), QPointF(left, plot.bottom()));
    for (int score = 0; score <= 100; score += 20) {
        // Example: a plot from 100 to 400 puts the 60 tick at 400 − 0.6 × 300 = 220.
        const double y = plot.bottom() - score / 100.0 * plot.height();
        painter.drawLine(QPointF(left, y), QPointF(left + 3, y));
        painter.drawText(QRectF(left + 5, y - metrics.height() / 2, metrics.horizontalAdvance(u"100"_s) + 2,
                                metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::number(score));
    }
    painter.save();
    const double titleX = left + metrics.horizontalAdvance(u"100"_s) + 10 + metrics.height() / 2;
    painter.translate(titleX, plot.center().y());
    // Rotated clockwise, the title reads top to bottom, centred on the scale's middle.
    painter.rotate(90);
    const QString title = m_scoreAxis->titleText();
    const double width = metrics.horizontalAdvance(title) + 2;
    painter.drawText(QRectF(-width / 2, -metrics.height() / 2, width, metrics.height()), Qt::AlignCenter,
                     title);
    painter.restore();
}

void StudyCurveCanvas::paintScore(QPainter& painter)
{
    // Days without answers have no score: the line breaks there.
    const QRectF plot = plotRect();
    painter.setPen(QPen(Theme::Chart::Score, 2));
    painter.setBrush(Theme::Chart::Score);
    QPolygonF run;
    auto flush = [&] {
        if (run.size() > 1)
            painter.drawPolyline(run);
        run.clear();
    };
    for (int i = 0; i < m_curve.days.size(); ++i) {
        const auto& score = m_curve.days[i].score;
        // A missing score ends the current run; a run of one day draws only its dot.
        if (!score) {
            flush();
            continue;
        }
        // Scores are clamped to 0–100 and placed at the centre of the day's bar on the front
        // plane.
        const QPointF point(categoryX(i), plot.bottom() - qBound(0.0, *score, 100.0) / 100 * plot.height());
        run.append(point);
        painter.drawEllipse(point, 2.5, 2.5);
    }
    flush();
}

bool StudyCurveCanvas::hasForecast() const
{
    return std::any_of(m_curve.days.begin(), m_curve.days.end(),
                       [](const StudyCurve::Day& day) { return day.examForecast.has_value(); });
}

// The exam-day forecast of each day it was made, on the score axis, joined across the days between.
void StudyCurveCanvas::paintForecast(QPainter& painter)
{
    const QRectF plot = plotRect();
    painter.setPen(QPen(Theme::Accent, 2, Qt::DashLine));
    painter.setBrush(Theme::Accent);
    QPolygonF line;
    for (int i = 0; i < m_curve.days.size(); ++i) {
        const auto& forecast = m_curve.days[i].examForecast;
        if (forecast)
            line.append(
                QPointF(categoryX(i), plot.bottom() - qBound(0.0, *forecast, 100.0) / 100 * plot.height()));
    }
    if (line.size() > 1)
        painter.drawPolyline(line);
    painter.setPen(QPen(Theme::Accent, 1));
    // Each forecast gets a 6-pixel square, drawn with a thin solid pen after the dashed line.
    for (const QPointF& point : line)
        painter.drawRect(QRectF(point - QPointF(3, 3), QSizeF(6, 6)));
}

void StudyCurveCanvas::paintPlan(QPainter& painter)
{
    if (!m_curve.plannedAnswers)
        return;
    const QRectF plot = plotRect();
    // The level comes from the bars' value axis, which setCurve extended to include it.
    const double y = valueY(*m_curve.plannedAnswers);
    painter.setPen(QPen(Theme::Chart::Plan, 2, Qt::DashLine));
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
}

void StudyCurveCanvas::paintDates(QPainter& painter)
{
    const QRectF plot = plotRect();
    const QFontMetricsF metrics(markFont());
    painter.setFont(markFont());
    painter.setPen(Theme::Ink);
    // Counted back from today, so that the last day always has its date.
    for (int i = int(m_curve.days.size()) - 1; i >= 0; i -= DateStep) {
        const QString text = m_curve.days[i].date.toString(u"MM-dd"_s);
        const double width = metrics.horizontalAdvance(text);
        // Each label is centred under its day but kept within the plot's width; example: 30 days
        // label the days at indices 29 and 14.
        const double x = qBound(plot.left(), categoryX(i) - width / 2, plot.right() - width);
        painter.drawLine(QPointF(categoryX(i), plot.bottom()), QPointF(categoryX(i), plot.bottom() + 3));
        painter.drawText(QRectF(x, plot.bottom() + 4, width + 2, metrics.height()), Qt::AlignLeft, text);
    }
}

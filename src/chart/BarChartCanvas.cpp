/*
 * Draws bar charts on a ChartCanvas, either flat or with a pseudo-3D depth, with one row of bars
 * per series. setSeries and setValueMaximum store the data or the axis cap, refit the value axis
 * and relayout. Painting maps category indices and values into the plot rectangle through
 * categoryX and valueY. With depth, the walls are drawn first, then the series from back to front,
 * then value marks on top. The marks share one list of drawn rectangles across all series so they
 * avoid each other.
 */
#include "BarChartCanvas.h"

#include "ui/Theme.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <QValueAxis>

#include <cmath>

namespace {

// Example: a 100-pixel slot gives a 62-pixel bar with 19 pixels free on each side.
constexpr double BarShare = 0.62; // of a category's width

// Parallelogram made by pushing edge a–b back by depth; used for the floor, the left wall and the
// bars' side and top faces.
QPolygonF quad(QPointF a, QPointF b, QPointF depth)
{
    return QPolygonF({a, b, b + depth, a + depth});
}

} // namespace

BarChartCanvas::BarChartCanvas(const QString& title, const QString& valueTitle, const QString& categoryTitle,
                               QWidget* parent)
    : ChartCanvas(title, parent)
{
    m_valueAxis = new QValueAxis(this);
    m_valueAxis->setTitleText(valueTitle);
    m_valueAxis->setLabelFormat(QStringLiteral("%d"));
    m_valueAxis->setGridLineColor(Theme::Chart::Grid);
    chart()->addAxis(m_valueAxis, Qt::AlignLeft);
    // The chapter axis keeps its title but is not shown: the legend names the chapters.
    auto* categories = new QBarCategoryAxis(this);
    categories->setTitleText(categoryTitle);
    chart()->addAxis(categories, Qt::AlignBottom);
    categories->setVisible(false);
    fitAxis();
}

void BarChartCanvas::setSeries(const QVector<Series>& series)
{
    m_series = series;
    fitAxis();
    relayout();
}

void BarChartCanvas::setValueMaximum(double maximum, bool nice)
{
    m_fixedMaximum = maximum;
    m_niceMaximum = nice;
    fitAxis();
    relayout();
}

void BarChartCanvas::fitAxis()
{
    // A positive fixed maximum wins; zero or less means the top comes from the tallest bar. The
    // range never ends below 5: bars 3 and 12 give 0 to 12 before rounding, and bars that are all
    // 2 give 0 to 5.
    double top = m_fixedMaximum;
    if (top <= 0) {
        for (const Series& s : m_series)
            for (const Bar& bar : s.bars)
                top = qMax(top, bar.value);
    }
    m_valueAxis->setRange(0, qMax(top, 5.0));
    // Nice numbers round the range, except when a fixed maximum is kept exactly.
    if (m_fixedMaximum <= 0 || m_niceMaximum)
        m_valueAxis->applyNiceNumbers();
    // The integer format is set again after the range change so the labels stay whole numbers.
    m_valueAxis->setLabelFormat(QStringLiteral("%d"));
}

int BarChartCanvas::categoryCount() const
{
    // Series can differ in length; the longest sets the slot count and shorter ones leave their
    // later slots empty.
    int count = 0;
    for (const Series& s : m_series)
        count = qMax(count, int(s.bars.size()));
    return count;
}

QVector<ChartLegend::Entry> BarChartCanvas::legendEntries() const
{
    // Several series are named by series, a single one by its bars.
    QVector<ChartLegend::Entry> entries;
    // With one series each bar gets its own legend entry, falling back to the series colour when
    // the bar has none.
    if (m_series.size() > 1) {
        for (const Series& s : m_series)
            entries.append({s.name, s.colour});
    } else if (!m_series.isEmpty()) {
        for (const Bar& bar : m_series.first().bars)
            entries.append({bar.label, bar.colour.isValid() ? bar.colour : m_series.first().colour});
    }
    return entries;
}

QMarginsF BarChartCanvas::plotPadding(const QRectF& area) const
{
    const QPointF depth = depthOffset(area);
    // Upright marks are as tall as their text is wide, so the top keeps room for four digits plus
    // the 6-pixel pad when marks show. The depth offset is taken off the top margin and added to
    // the right margin so the back wall fits.
    const double markRoom =
        marksVisible() ? QFontMetricsF(markFont()).horizontalAdvance(QStringLiteral("0000")) + 6 : 8;
    return {4, markRoom - depth.y(), 8 + depth.x(), 8};
}

double BarChartCanvas::categoryX(int index) const
{
    const QRectF plot = plotRect();
    const int count = qMax(1, categoryCount());
    // Slot centre: with a plot from 0 to 400 and 4 categories, index 1 gives 0 + 1.5 × 100 = 150.
    return plot.left() + (index + 0.5) * plot.width() / count;
}

double BarChartCanvas::valueY(double value) const
{
    const QRectF plot = plotRect();
    const double span = m_valueAxis->max() - m_valueAxis->min();
    // A zero span is treated as 1 so the division never fails.
    return plot.bottom() - (value - m_valueAxis->min()) / (span > 0 ? span : 1) * plot.height();
}

void BarChartCanvas::paintSeries(QPainter& painter)
{
    const QPointF depth = depthOffset();
    // The axis grid is shown only on flat charts; with depth, paintWalls draws its own grid on the
    // walls.
    m_valueAxis->setGridLineVisible(depth.isNull());
    if (!depth.isNull())
        paintWalls(painter, depth);
    const int rows = qMax(1, int(m_series.size()));
    const double slot = plotRect().width() / qMax(1, categoryCount());
    const double width = slot * BarShare;
    // Rows from the back to the front; each row takes its share of the depth.
    const QPointF rowDepth = depth / rows;
    for (int r = 0; r < m_series.size(); ++r) {
        const Series& s = m_series[r];
        // Example: three series with depth (30, -30) give rowDepth (10, -10). Series 0 is shifted
        // by (20, -20) to the back and drawn first, while series 2 stays at the front and covers
        // it.
        const QPointF shift = rowDepth * (rows - 1 - r);
        for (int i = 0; i < s.bars.size(); ++i) {
            const Bar& bar = s.bars[i];
            // Zero or negative values draw no bar.
            if (bar.value <= 0)
                continue;
            const QRectF front(QPointF(categoryX(i) - width / 2, valueY(bar.value)),
                               QPointF(categoryX(i) + width / 2, valueY(0)));
            // Each bar takes 0.85 of its row's depth, leaving a gap before the next row.
            paintBar(painter, front.translated(shift), rowDepth * 0.85,
                     bar.colour.isValid() ? bar.colour : s.colour);
        }
    }
    if (!marksVisible())
        return;
    QVector<QRectF> drawn;
    // Marks come after all bars so no bar covers them. Each is shifted by its row offset plus half
    // the bar depth, centring it over the bar's top face. drawn is shared by every series.
    for (int r = 0; r < m_series.size(); ++r)
        paintMarks(painter, m_series[r], rowDepth * (rows - 1 - r) + rowDepth * 0.85 / 2, drawn);
}

void BarChartCanvas::paintWalls(QPainter& painter, QPointF depth)
{
    const QRectF plot = plotRect();
    painter.setPen(QPen(Theme::Chart::Grid, 1));
    painter.setBrush(Theme::Chart::Wall);
    // The back wall is the plot rectangle moved by depth. The floor and left wall are shaded
    // slightly darker so the three faces read apart.
    painter.drawRect(plot.translated(depth));
    painter.setBrush(Theme::Chart::Wall.darker(104));
    painter.drawPolygon(quad(plot.bottomLeft(), plot.bottomRight(), depth));
    painter.setBrush(Theme::Chart::Wall.darker(102));
    painter.drawPolygon(quad(plot.topLeft(), plot.bottomLeft(), depth));
    // The grid on the back wall and along the left wall.
    const int ticks = m_valueAxis->tickCount();
    // t starts at 1 because the line at the minimum is the floor's edge. Example: 0 to 20 with 5
    // ticks gives lines at 5, 10, 15 and 20.
    for (int t = 1; t < ticks; ++t) {
        const double value = m_valueAxis->min() + (m_valueAxis->max() - m_valueAxis->min()) * t / (ticks - 1);
        const QPointF left(plot.left(), valueY(value));
        painter.drawLine(left, left + depth);
        painter.drawLine(left + depth, QPointF(plot.right(), left.y()) + depth);
    }
}

void BarChartCanvas::paintBar(QPainter& painter, const QRectF& front, QPointF depth, const QColor& colour)
{
    const QPen edge(colour.darker(160), 0.8);
    painter.setPen(edge);
    // The side and top faces are drawn first and the front last so it covers their shared edges; a
    // flat chart gets only the front.
    if (!depth.isNull()) {
        painter.setBrush(colour.darker(135));
        painter.drawPolygon(quad(front.topRight(), front.bottomRight(), depth));
        painter.setBrush(colour.lighter(125));
        painter.drawPolygon(quad(front.topLeft(), front.topRight(), depth));
    }
    painter.setBrush(colour);
    painter.drawRect(front);
}

void BarChartCanvas::paintMarks(QPainter& painter, const Series& series, QPointF shift,
                                QVector<QRectF>& drawn)
{
    painter.setFont(markFont());
    const QFontMetricsF metrics(markFont());
    const double slot = plotRect().width() / qMax(1, categoryCount());
    double lastEnd = -1e9;
    for (int i = 0; i < series.bars.size(); ++i) {
        const Bar& bar = series.bars[i];
        if (!bar.marked)
            continue;
        // Values are printed rounded to whole numbers.
        const QString text = QString::number(bar.value, 'f', 0);
        const QSizeF textSize(metrics.horizontalAdvance(text) + 6, metrics.height() + 2);
        // Narrow categories get upright marks; a mark that would touch the previous one is left out.
        const bool upright = textSize.width() > slot - 2;
        const QSizeF box = upright ? textSize.transposed() : textSize;
        // The anchor sits 3 pixels above the bar top at the category centre, moved by the row
        // shift.
        const QPointF anchor = QPointF(categoryX(i), valueY(bar.value) - 3) + shift;
        QRectF area(anchor.x() - box.width() / 2, anchor.y() - box.height(), box.width(), box.height());
        // lastEnd is the right edge of the previous mark drawn for this series, taken before any
        // lift, so marks in one row never crowd sideways.
        if (area.left() < lastEnd + 1)
            continue;
        lastEnd = area.right();
        // Checks the newest rectangles first and lifts the box to just above each one it meets, so
        // marks from other series stack upward.
        for (auto other = drawn.crbegin(); other != drawn.crend(); ++other) {
            if (area.intersects(*other))
                area.moveBottom(other->top() - 1);
        }
        drawn.append(area);
        // The edge in the series' colour tells stacked marks apart.
        painter.setPen(QPen(series.colour.darker(120), 1));
        painter.setBrush(Theme::Chart::MarkPaper);
        painter.drawRect(area);
        painter.setPen(Theme::Ink);
        if (!upright) {
            painter.drawText(area, Qt::AlignCenter, text);
            continue;
        }
        // Upright text is rotated -90 degrees about the box centre and drawn in the unrotated text
        // size centred on the origin, so it reads bottom to top.
        painter.save();
        painter.translate(area.center());
        painter.rotate(-90);
        painter.drawText(
            QRectF(-textSize.width() / 2, -textSize.height() / 2, textSize.width(), textSize.height()),
            Qt::AlignCenter, text);
        painter.restore();
    }
}

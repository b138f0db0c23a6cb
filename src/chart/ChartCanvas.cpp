/*
 * Base of the chart canvases: Qt Charts keeps only the background and the axes, while relayout
 * carves the widget into title, legend and body and sets the chart's margins so its plot area
 * lands inside the body. drawForeground then asks the subclass to paint its series over that plot,
 * followed by the title and the legend. Every setter stores its option and calls relayout, and
 * toImage and print lay out again before rendering, so a subclass should read plotRect and
 * depthOffset only after a layout.
 */
#include "ChartCanvas.h"

#include "ui/Theme.h"

#include <QApplication>
#include <QChart>
#include <QGraphicsLayout>
#include <QPainter>
#include <QPrinter>

namespace {

// Gap in pixels between the widget's edge and the title, legend and body.
constexpr double Margin = 10;
// The depth is 30 % of a third of the smaller side of the chart's body.
constexpr double DepthPercent = 30;

QFont pixelFont(int size, bool bold = false)
{
    QFont font = QApplication::font();
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

} // namespace

ChartCanvas::ChartCanvas(const QString& title, QWidget* parent) : QChartView(parent)
{
    setAccessibleName(title);
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    // A picture to look at: no key does anything on it, so Tab passes it by.
    setFocusPolicy(Qt::NoFocus);
    QChart* c = chart();
    // The title is painted with the legend, above it, so that a legend on top stays under the title.
    m_title = title;
    // Qt Charts' own legend stays hidden; ChartLegend draws the entries the subclass gives.
    c->legend()->hide();
    c->setBackgroundRoundness(0);
    c->setBackgroundBrush(Theme::Surface);
    c->setBackgroundPen(Qt::NoPen);
    c->setDropShadowEnabled(false);
    if (QGraphicsLayout* layout = c->layout())
        layout->setContentsMargins(0, 0, 0, 0);
    m_legend.setFont(pixelFont(12));
}

QFont ChartCanvas::titleFont() const
{
    return pixelFont(17, true);
}

void ChartCanvas::setThreeD(bool on)
{
    m_threeD = on;
    relayout();
}

void ChartCanvas::setLegendVisible(bool on)
{
    m_legendVisible = on;
    relayout();
}

void ChartCanvas::setLegendAlignment(Qt::Alignment side)
{
    m_legendSide = side;
    relayout();
}

void ChartCanvas::setMarksVisible(bool on)
{
    m_marksVisible = on;
    relayout();
}

void ChartCanvas::setBottomReserve(int pixels)
{
    m_bottomReserve = pixels;
    relayout();
}

QPointF ChartCanvas::depthOffset(const QRectF& area) const
{
    if (!m_threeD)
        return {};
    // Example: a body of 600 by 300 gives 300 / 3 × 30 / 100 = 30, so the back plane sits 24
    // pixels right and 18 up.
    const double depth = qMin(area.width(), area.height()) / 3 * DepthPercent / 100;
    return {depth * 0.8, -depth * 0.6};
}

QFont ChartCanvas::markFont() const
{
    return pixelFont(11);
}

void ChartCanvas::relayout()
{
    const QRectF all = QRectF(rect()).adjusted(Margin, Margin, -Margin, -Margin);
    // The title band is one line of the title font plus 8 pixels; the body takes what is left
    // below it, minus the bottom reserve.
    m_titleRect = QRectF(all.left(), all.top(), all.width(), QFontMetricsF(titleFont()).height() + 8);
    QRectF body(all.left(), m_titleRect.bottom(), all.width(),
                all.bottom() - m_titleRect.bottom() - m_bottomReserve);
    // With the legend hidden its entries are cleared, so place leaves the body whole and paint
    // draws nothing.
    m_legend.setEntries(m_legendVisible ? legendEntries() : QVector<ChartLegend::Entry>());
    body = m_legend.place(body, m_legendSide);
    m_body = body;
    // Qt Charts puts the axes inside these margins and leaves the rest to the series.
    const QRectF inner = body.marginsRemoved(plotPadding(body));
    // QMargins count from each edge of the widget, so the right and bottom margins are the
    // widget's size minus the inner rectangle's far edges.
    chart()->setMargins(QMargins(qRound(inner.left()), qRound(inner.top()), qRound(width() - inner.right()),
                                 qRound(height() - inner.bottom())));
    // Activating the layout now makes plotArea report the rectangle for these margins rather than
    // the one from before.
    if (QGraphicsLayout* layout = chart()->layout())
        layout->activate();
    m_plot = chart()->plotArea();
    viewport()->update();
}

void ChartCanvas::drawForeground(QPainter* painter, const QRectF&)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Series first, so the title and the legend are painted over any bar or mark that reaches
    // them.
    paintSeries(*painter);
    painter->setFont(titleFont());
    painter->setPen(Theme::Ink);
    painter->drawText(m_titleRect, Qt::AlignCenter, m_title);
    m_legend.paint(*painter);
    painter->restore();
}

void ChartCanvas::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    relayout();
}

void ChartCanvas::renderOn(QPainter& painter, const QRectF& target)
{
    // Layout is computed for the widget's own size; render then scales the viewport's picture into
    // target.
    relayout();
    render(&painter, target, viewport()->rect());
}

QImage ChartCanvas::toImage()
{
    QImage image(size(), QImage::Format_RGB32);
    image.fill(Theme::Surface);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderOn(painter, QRectF(image.rect()));
    return image;
}

bool ChartCanvas::print(QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF page = QRectF(QPointF(0, 0), QSizeF(printer.pageRect(QPrinter::DevicePixel).size()));
    // The widget's size is scaled to fit the printable area with its aspect kept, centred across
    // the page and set at its top; example: 600 × 400 on a 1000 × 500 page becomes 750 × 500 at x
    // 125.
    QSizeF fitted = QSizeF(size());
    fitted.scale(page.size(), Qt::KeepAspectRatio);
    renderOn(painter, QRectF(page.topLeft() + QPointF((page.width() - fitted.width()) / 2, 0), fitted));
    return painter.end();
}

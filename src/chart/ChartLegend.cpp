/*
 * Lays a chart's legend out on one side of an area and paints it. place must run after setEntries
 * and setFont and before paint: it measures the widest text, chooses a grid of columns and rows,
 * keeps the legend within MaxShare of the area across its side, and stores the grid and the
 * legend's rectangle, which paint then reads.
 */
#include "ChartLegend.h"

#include "ui/Theme.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

// Sizes in pixels of the colour sample, the gap after it, the gap after each text, and the
// legend's inner padding.
constexpr double Swatch = 12;
constexpr double SwatchGap = 5;
constexpr double EntryGap = 14;
constexpr double Pad = 6;
// A legend takes at most this share of the chart across its side.
constexpr double MaxShare = 0.4;

} // namespace

QRectF ChartLegend::place(const QRectF& area, Qt::Alignment side)
{
    const int count = int(m_entries.size());
    // No entries: no legend rectangle, so paint draws nothing and the whole area stays for the
    // plot.
    if (count == 0) {
        m_geometry = {};
        return area;
    }
    const QFontMetricsF metrics(m_font);
    double widest = 0;
    for (const Entry& entry : m_entries)
        widest = qMax(widest, metrics.horizontalAdvance(entry.text));
    // The width an entry wants: sample, gap, the widest text and a gap to the next column.
    const double natural = Swatch + SwatchGap + widest + EntryGap;
    m_rowHeight = std::ceil(metrics.height()) + 4;
    m_byColumns = side == Qt::AlignLeft || side == Qt::AlignRight;

    if (m_byColumns) {
        // Left or right: entries run down as many rows as the height holds, then into further
        // columns; example: height 300 and row height 20 give (300 − 12) / 20 = 14 rows, so 20
        // entries need 2 columns.
        const int perColumn = qMax(1, int((area.height() - 2 * Pad) / m_rowHeight));
        m_columns = (count + perColumn - 1) / perColumn;
        m_rows = qMin(count, perColumn);
        // All columns together take at most 40 % of the area's width; texts too wide for that are
        // shortened when painted.
        m_entryWidth = qMin(natural, area.width() * MaxShare / m_columns);
    } else {
        const double usable = area.width() - 2 * Pad;
        // Top or bottom: as many columns as fit across, at least one and never more than the
        // entries; example: width 600 and entries 100 wide give 588 / 100 = 5 columns, so 12
        // entries take 3 rows.
        m_columns = qBound(1, int(usable / natural), count);
        m_rows = (count + m_columns - 1) / m_columns;
        // Too many rows for the height: more, narrower columns.
        const int maxRows = qMax(1, int(area.height() * MaxShare / m_rowHeight));
        if (m_rows > maxRows) {
            m_rows = maxRows;
            // Example: 30 entries with room for 6 rows get 5 columns, each then narrower.
            m_columns = (count + m_rows - 1) / m_rows;
        }
        m_entryWidth = qMin(natural, usable / m_columns);
    }

    const QSizeF size(m_columns * m_entryWidth + 2 * Pad, m_rows * m_rowHeight + 2 * Pad);
    QRectF rest = area;
    if (side == Qt::AlignTop) {
        // Centred along its side and flush with the area's edge; what is returned is the part of
        // the area beyond the legend.
        m_geometry = QRectF(area.center().x() - size.width() / 2, area.top(), size.width(), size.height());
        rest.setTop(m_geometry.bottom());
    } else if (side == Qt::AlignBottom) {
        m_geometry = QRectF(area.center().x() - size.width() / 2, area.bottom() - size.height(), size.width(),
                            size.height());
        rest.setBottom(m_geometry.top());
    } else if (side == Qt::AlignLeft) {
        m_geometry = QRectF(area.left(), area.center().y() - size.height() / 2, size.width(), size.height());
        rest.setLeft(m_geometry.right());
    } else {
        m_geometry = QRectF(area.right() - size.width(), area.center().y() - size.height() / 2, size.width(),
                            size.height());
        rest.setRight(m_geometry.left());
    }
    return rest;
}

void ChartLegend::paint(QPainter& painter) const
{
    if (m_geometry.isEmpty())
        return;
    painter.save();
    painter.setFont(m_font);
    const QFontMetricsF metrics(m_font);
    for (int i = 0; i < m_entries.size(); ++i) {
        // Left or right fills each column top to bottom, top or bottom fills each row left to
        // right, matching the grid place counted.
        const int column = m_byColumns ? i / m_rows : i % m_columns;
        const int row = m_byColumns ? i % m_rows : i / m_columns;
        const QPointF origin(m_geometry.left() + Pad + column * m_entryWidth,
                             m_geometry.top() + Pad + row * m_rowHeight);
        const Entry& entry = m_entries[i];
        const QRectF swatch(origin.x(), origin.y() + (m_rowHeight - Swatch) / 2, Swatch, Swatch);
        if (entry.line) {
            painter.setPen(QPen(entry.colour, 2.5));
            painter.drawLine(QPointF(swatch.left(), swatch.center().y()),
                             QPointF(swatch.right(), swatch.center().y()));
        } else {
            painter.setPen(entry.colour.darker(140));
            painter.setBrush(entry.colour);
            painter.drawRect(swatch);
        }
        // The text gets the entry's width less the sample, its gap and 4 pixels, and is shortened
        // at its end only when longer.
        const double textWidth = m_entryWidth - Swatch - SwatchGap - 4;
        const QString text = metrics.elidedText(entry.text, Qt::ElideRight, textWidth);
        painter.setPen(Theme::Ink);
        painter.drawText(QRectF(swatch.right() + SwatchGap, origin.y(), textWidth, m_rowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    painter.restore();
}

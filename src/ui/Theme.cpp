/*
 * Puts the program's font and its resource style sheet on the application. It also paints two
 * shared pieces: the default panel, a vertical gradient around Paper with an edge line, and a
 * two-line focus ring.
 */
#include "Theme.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QRectF>

using namespace Qt::Literals::StringLiterals;

// The style sheet is compiled into this static library; it must be registered by hand.
static void registerResources()
{
    Q_INIT_RESOURCE(ui);
}

namespace Theme {

void apply(QApplication& app)
{
    // The resources must be registered before the ":/" file below is opened; otherwise the open
    // fails and no style sheet is set.
    registerResources();
    QFont font(u"Noto Sans CJK SC"_s);
    font.setPointSize(10);
    app.setFont(font);
    QFile sheet(u":/velmarin/style.qss"_s);
    if (sheet.open(QIODevice::ReadOnly))
        app.setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

void paintPanel(QPainter& painter, const QRect& area)
{
    QLinearGradient fill(area.topLeft(), area.bottomLeft());
    fill.setColorAt(0, Paper.lighter(103));
    fill.setColorAt(1, Paper.darker(104));
    painter.fillRect(area, fill);
    painter.setPen(PanelEdge);
    painter.drawRect(area.adjusted(0, 0, -1, -1));
}

void paintFocusRing(QPainter& painter, const QRectF& area, qreal radius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Accent, 2));
    painter.drawRoundedRect(area.adjusted(1, 1, -1, -1), radius, radius);
    painter.setPen(QPen(overPicture(OnDark, 220), 1));
    // The inner line sits 1.5 further in, so its radius shrinks by 1.5, clamped at zero so that a
    // small radius never goes negative.
    painter.drawRoundedRect(area.adjusted(2.5, 2.5, -2.5, -2.5), qMax<qreal>(0, radius - 1.5),
                            qMax<qreal>(0, radius - 1.5));
    painter.restore();
}

} // namespace Theme

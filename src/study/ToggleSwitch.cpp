/*
 * A checkable button drawn as a rounded track with a round knob. The knob sits at the right end
 * when checked and at the left when not. The track is muted when disabled, accent when checked and
 * edge-coloured otherwise. When focused, the theme's ring is drawn around the whole widget.
 */
#include "ToggleSwitch.h"

#include "ui/Theme.h"

#include <QPainter>
#include <QPainterPath>

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

QSize ToggleSwitch::sizeHint() const
{
    return {52, 26};
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Room is left round the track for the focus ring, which stays visible on the accent fill.
    const QRectF track = QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5);
    const qreal radius = track.height() / 2;
    const QColor fill = !isEnabled() ? Theme::Muted : isChecked() ? Theme::Accent : Theme::PanelEdge;
    painter.setPen(QPen(fill.darker(115), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(track, radius, radius);
    if (hasFocus())
        Theme::paintFocusRing(painter, rect(), radius + 3.5);

    const qreal knob = track.height() - 4;
    // At the 52x26 hint the track is 45x19 from (3.5, 3.5), so the knob is 15 across with a
    // 2-pixel gap inside the track: x is 5.5 unchecked and 48.5-2-15 = 31.5 checked.
    const qreal x = isChecked() ? track.right() - 2 - knob : track.left() + 2;
    painter.setPen(QPen(Theme::PanelEdge.darker(120), 1));
    painter.setBrush(Theme::OnDark);
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
}

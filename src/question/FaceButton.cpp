/*
 * Draws a checkable button from two pictures, one for released and one for pressed, with its
 * caption painted over the middle. Setting a face also works out the caption colour from that
 * picture, so paintEvent only chooses between the two stored colours. The constructor installs the
 * accessibility factory and uses the caption as both the text and the accessible name.
 */
#include "FaceButton.h"

#include "FaceButtonAccessible.h"

#include "ui/Theme.h"

#include <QPainter>

FaceButton::FaceButton(const QString& caption, QWidget* parent) : QAbstractButton(parent)
{
    FaceButtonAccessible::install();
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setCaption(caption);
}

void FaceButton::setCaption(const QString& caption)
{
    setText(caption);
    setAccessibleName(caption);
}

void FaceButton::setFaces(const QPixmap& released, const QPixmap& pressed)
{
    setReleasedFace(released);
    setPressedFace(pressed);
}

void FaceButton::setReleasedFace(const QPixmap& face)
{
    m_released = face;
    m_releasedInk = captionColourOn(face);
    update();
}

void FaceButton::setPressedFace(const QPixmap& face)
{
    m_pressed = face;
    m_pressedInk = captionColourOn(face);
    update();
}

QSize FaceButton::sizeHint() const
{
    // An empty caption is measured as "00"; a caption 14 pixels wide gives a width of max(30, 36)
    // = 36.
    const QString caption = text().isEmpty() ? QStringLiteral("00") : text();
    const QSize extent = fontMetrics().size(Qt::TextSingleLine, caption);
    return {qMax(extent.width() + 16, 36), qMax(extent.height() + 8, 26)};
}

// Light text on dark pictures, dark text on light ones.
QColor FaceButton::captionColourOn(const QPixmap& face)
{
    if (face.isNull())
        return Theme::Ink;
    // Only the centre pixel is sampled: a lightness of 0.5 there gives OnDark, and 0.7 gives Ink.
    const QColor centre = face.toImage().pixelColor(face.width() / 2, face.height() / 2);
    return centre.lightnessF() < 0.6 ? Theme::OnDark : Theme::Ink;
}

void FaceButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A checked button draws as pressed, so the board's current number keeps its pressed face
    // after the mouse is released.
    const bool down = isChecked() || isDown();
    const QPixmap& face = down ? m_pressed : m_released;
    if (!isEnabled())
        painter.setOpacity(0.45);
    if (!face.isNull())
        painter.drawPixmap(rect(), face);
    else
        Theme::paintPanel(painter, rect());
    // Opacity goes back to full, so a disabled button fades only its face; its caption is drawn at
    // full strength in Muted.
    painter.setOpacity(1.0);
    painter.setPen(isEnabled() ? (down ? m_pressedInk : m_releasedInk) : Theme::Muted);
    // A long type name is shortened; its full caption stays the tooltip and accessible name.
    painter.drawText(rect(), Qt::AlignCenter, fontMetrics().elidedText(text(), Qt::ElideRight, width() - 8));
    if (hasFocus())
        Theme::paintFocusRing(painter, rect(), 3);
}

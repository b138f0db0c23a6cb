/*
 * A borderless KeyboardDialog that paints its picture or the theme panel and centres itself on its
 * screen the first time it is shown. A left press on the dialog itself starts a drag that lasts
 * until release. Escape without modifiers goes to escapePressed, which clicks the close button or
 * rejects.
 */
#include "FramelessDialog.h"
#include "PictureFile.h"

#include "Theme.h"
#include "WindowPlacement.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

FramelessDialog::FramelessDialog(const ScreenInfo& screen, QWidget* parent)
    : KeyboardDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_screen(screen)
{}

void FramelessDialog::setBackground(const QPixmap& picture)
{
    m_background = picture;
    update();
}

void FramelessDialog::setBackgroundFile(const QString& path)
{
    setBackground(PictureFile::load(path));
}

void FramelessDialog::escapePressed()
{
    if (!m_closeButton) {
        reject();
        return;
    }
    if (m_closeButton->isVisible() && m_closeButton->isEnabled())
        m_closeButton->click();
}

void FramelessDialog::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // The keypad flag is masked off so that only real modifiers such as Ctrl or Shift keep Escape
    // from closing.
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (key == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        event->accept();
        escapePressed();
        return;
    }
    KeyboardDialog::keyPressEvent(event);
}

void FramelessDialog::showEvent(QShowEvent* event)
{
    // Centring happens once: a dialog that is hidden and shown again stays where the user dragged
    // it.
    if (!m_centred) {
        m_centred = true;
        WindowPlacement::centre(*this, m_screen);
    }
    KeyboardDialog::showEvent(event);
}

void FramelessDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_background.isNull())
        painter.drawPixmap(rect(), m_background);
    else
        Theme::paintPanel(painter, rect());
}

void FramelessDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        // The pointer's offset from the window corner is kept so that the window follows the
        // pointer without jumping; each move places the corner at the pointer minus this offset.
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
        event->accept();
        return;
    }
    KeyboardDialog::mousePressEvent(event);
}

void FramelessDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - m_dragOffset);
        event->accept();
        return;
    }
    KeyboardDialog::mouseMoveEvent(event);
}

void FramelessDialog::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    KeyboardDialog::mouseReleaseEvent(event);
}

#pragma once

#include "KeyboardDialog.h"

#include <QAbstractButton>
#include <QPixmap>
#include <QPointer>

class ScreenInfo;

// The program's feature windows: borderless, drawn over a background picture,
// centred on the desktop, and moved by dragging anywhere on the background.
// Usable by keyboard alone: see KeyboardDialog; Escape closes the window through
// escapePressed(), as its close button does.
class FramelessDialog : public KeyboardDialog
{
    Q_OBJECT

public:
    explicit FramelessDialog(const ScreenInfo& screen, QWidget* parent = nullptr);

    // The background picture, stretched over the whole window; empty paints the theme's panel.
    void setBackground(const QPixmap& picture);
    void setBackgroundFile(const QString& path);

    const ScreenInfo& screenInfo() const { return m_screen; }

protected:
    // The window's own close button. Escape presses it, so it closes with the same saving or
    // asking, and does nothing while the button is hidden or disabled.
    void setCloseButton(QAbstractButton& button) { m_closeButton = &button; }
    // Escape: presses the close button; a window without one is rejected. A window that
    // must stay open on Escape overrides this with nothing.
    virtual void escapePressed();

    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const ScreenInfo& m_screen;
    QPointer<QAbstractButton> m_closeButton;
    QPixmap m_background;
    QPoint m_dragOffset;
    bool m_dragging = false;
    bool m_centred = false;
};

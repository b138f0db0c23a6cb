#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

// Keys as the user presses them, for the keyboard pictures: to the window's focus, or to the
// window without one.
namespace GalleryKeys {

inline void press(QWidget& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

// Tabs forward until the control has the focus; false when it never came.
inline bool tabTo(QWidget& window, const QWidget* control)
{
    for (int step = 0; control && step < 120; ++step) {
        if (window.focusWidget() == control)
            return true;
        press(window, Qt::Key_Tab);
    }
    return false;
}

// The focus is drawn only in the active window.
inline void activate(QWidget& window)
{
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QCoreApplication::processEvents();
}

} // namespace GalleryKeys

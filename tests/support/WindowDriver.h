#pragma once

#include <QAbstractButton>
#include <QString>

class QWidget;

// The control of a window with that object name; the test fails when there is none.
QAbstractButton* button(QWidget& window, const QString& name);
void click(QWidget& window, const QString& name);
QString textOf(QWidget& window, const QString& labelName);

// Keys go where the user's keys go: to the window's focus, or the window without one.
void press(QWidget& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Tabs forward until the control has the focus; false when a whole round missed it.
bool tabTo(QWidget& window, const QWidget* control);

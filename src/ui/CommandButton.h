#pragma once

#include <QString>

class QPushButton;
class QWidget;

// The plain command buttons of the windows.
namespace CommandButton {

// Named for tests and screen readers, reached by Tab, and never a default button: Enter presses
// whichever button has the focus (see KeyboardDialog).
QPushButton* make(QWidget* parent, const QString& text, const QString& objectName);

} // namespace CommandButton

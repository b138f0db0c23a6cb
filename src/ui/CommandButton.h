#pragma once

#include <QSize>
#include <QString>

#include <initializer_list>

class QHBoxLayout;
class QPushButton;
class QWidget;

// The plain command buttons of the windows.
namespace CommandButton {

enum class Caption
{
    Fixed,   // the accessible name is the caption it starts with
    Changes, // the caption tells a state ("笔记"/"有内容"): screen readers read it as it is
};

// Named for tests and screen readers, reached by Tab, and never a default button: Enter presses
// whichever button has the focus (see KeyboardDialog). A window that lays its buttons out in a
// designed size gives that minimum; an "&" before a letter makes Alt+letter press it.
QPushButton* make(QWidget* parent, const QString& text, const QString& objectName, QSize minimum = {},
                  Caption caption = Caption::Fixed);

// A dialog's closing buttons, right-aligned in a row, each at least a dialog button wide.
QHBoxLayout* closingRow(std::initializer_list<QPushButton*> buttons);

// text as a screen reader should say it: without the "&" that marks the Alt letter.
QString spoken(const QString& text);

} // namespace CommandButton

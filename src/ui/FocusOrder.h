#pragma once

#include <QList>

class QWidget;

// The Tab order of a window, written down as the eye reads the window.
namespace FocusOrder {

// Puts the Tab stops of the parts one after the other, in the order given. A part is a control
// or a panel; a panel's own stops keep their order among themselves. Null parts are skipped, so
// a window can name a part it builds only in some of its faces.
void chain(const QList<QWidget*>& parts);

} // namespace FocusOrder

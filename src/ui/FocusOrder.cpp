#include "FocusOrder.h"

#include <QWidget>

namespace FocusOrder {

namespace {

// What Tab itself stops at: a widget that takes Tab and does not hand its focus on to another.
bool isStop(const QWidget& widget)
{
    return (widget.focusPolicy() & Qt::TabFocus) && !widget.focusProxy();
}

// The part's stops in the window's present Tab order.
QList<QWidget*> stopsOf(QWidget& part)
{
    QList<QWidget*> stops;
    QWidget* window = part.window();
    for (QWidget* widget = window->nextInFocusChain(); widget && widget != window;
         widget = widget->nextInFocusChain()) {
        if ((widget == &part || part.isAncestorOf(widget)) && isStop(*widget))
            stops.append(widget);
    }
    return stops;
}

} // namespace

void chain(const QList<QWidget*>& parts)
{
    QList<QWidget*> stops;
    for (QWidget* part : parts) {
        if (part)
            stops += stopsOf(*part);
    }
    for (qsizetype i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

} // namespace FocusOrder

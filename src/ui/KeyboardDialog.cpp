/*
 * Installs the shared KeyboardNavigation filter on each dialog. An unmodified Return or Enter
 * clicks the enabled button that holds the focus. Every other key, and Enter on anything that is
 * not a button, goes to QDialog.
 */
#include "KeyboardDialog.h"

#include "KeyboardNavigation.h"

#include <QAbstractButton>
#include <QKeyEvent>

KeyboardDialog::KeyboardDialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    KeyboardNavigation::install(*this);
}

void KeyboardDialog::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    auto* button = qobject_cast<QAbstractButton*>(focusWidget());
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier && button &&
        button->isEnabled()) {
        event->accept();
        button->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

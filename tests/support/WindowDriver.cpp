/*
 * Test helpers that find named buttons and labels under a widget and drive them with simulated
 * clicks and key presses. A missing widget records a non-fatal gtest failure and yields null or an
 * empty text, so the test goes on. tabTo moves focus through press, which types into the focused
 * widget.
 */
#include "WindowDriver.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

QAbstractButton* button(QWidget& window, const QString& name)
{
    auto* found = window.findChild<QAbstractButton*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

void click(QWidget& window, const QString& name)
{
    if (QAbstractButton* found = button(window, name))
        QTest::mouseClick(found, Qt::LeftButton);
}

QString textOf(QWidget& window, const QString& labelName)
{
    auto* label = window.findChild<QLabel*>(labelName);
    EXPECT_NE(label, nullptr) << labelName.toStdString();
    return label ? label->text() : QString();
}

void press(QWidget& window, int key, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

bool tabTo(QWidget& window, const QWidget* control)
{
    // 120 presses bound the walk, so a control outside the focus chain returns false instead of
    // looping forever.
    for (int step = 0; step < 120; ++step) {
        if (window.focusWidget() == control)
            return true;
        press(window, Qt::Key_Tab);
    }
    return false;
}

#pragma once

#include <QStringList>
#include <QTest>
#include <QWidget>

// The names of the controls Tab visits, one round from the window's focus, as a user meets them.
inline QStringList tabRound(QWidget& window)
{
    QStringList round;
    QWidget* const start = window.focusWidget();
    for (QWidget* now = start; now && round.size() < 200;) {
        round.append(now->objectName().isEmpty() ? now->accessibleName() : now->objectName());
        QTest::keyClick(now, Qt::Key_Tab);
        now = window.focusWidget();
        if (now == start)
            break;
    }
    return round;
}

// The round reduced to the given names, in the order Tab meets them.
inline QStringList onlyThese(const QStringList& round, const QStringList& names)
{
    QStringList met;
    for (const QString& name : round) {
        if (names.contains(name))
            met.append(name);
    }
    return met;
}

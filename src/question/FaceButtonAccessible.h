#pragma once

#include <QAccessibleWidget>

class FaceButton;

// What assistive technology sees of a face button: a checkable button whose "press" and
// "toggle" actions both do what a click does. Qt's own button interface toggles a checkable
// button without a click, which checks a number button but never shows its question.
class FaceButtonAccessible : public QAccessibleWidget
{
public:
    explicit FaceButtonAccessible(FaceButton* button);

    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    // Makes every FaceButton answer through this interface; called by each button, works once.
    static void install();

private:
    FaceButton* button() const;
};

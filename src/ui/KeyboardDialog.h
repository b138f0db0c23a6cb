#pragma once

#include <QDialog>

// A dialog usable by keyboard alone: the rules of KeyboardNavigation, and Enter presses the
// focused button, also one that is not the dialog's default, as Space does.
class KeyboardDialog : public QDialog
{
    Q_OBJECT

public:
    explicit KeyboardDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

protected:
    // A window that answers Enter itself handles it first and passes the rest on here.
    void keyPressEvent(QKeyEvent* event) override;
};

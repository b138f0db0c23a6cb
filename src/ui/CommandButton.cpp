#include "CommandButton.h"

#include <QPushButton>

namespace CommandButton {

QPushButton* make(QWidget* parent, const QString& text, const QString& objectName, Caption caption)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    if (caption == Caption::Fixed)
        button->setAccessibleName(text);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAutoDefault(false);
    return button;
}

} // namespace CommandButton

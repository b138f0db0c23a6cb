/*
 * Builds the windows' push buttons with the same focus, naming and sizing, lays closing buttons in
 * a right-aligned row, and strips the Alt-letter ampersands from a caption to give its accessible
 * name.
 */
#include "CommandButton.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace CommandButton {

QPushButton* make(QWidget* parent, const QString& text, const QString& objectName, QSize minimum,
                  Caption caption)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    if (caption == Caption::Fixed)
        button->setAccessibleName(spoken(text));
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAutoDefault(false);
    // The default QSize() is (-1,-1); expandedTo turns it into (0,0), which means no minimum, and
    // never lets a negative part through.
    button->setMinimumSize(minimum.expandedTo(QSize(0, 0)));
    return button;
}

QHBoxLayout* closingRow(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* button : buttons) {
        button->setMinimumWidth(96);
        row->addWidget(button);
    }
    return row;
}

QString spoken(const QString& text)
{
    QString said;
    said.reserve(text.size());
    // Example: "&Open" gives "Open" and "A&&B" gives "A&B"; a trailing "&" is kept because no
    // character follows it.
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "&&" is a plain "&"; a single "&" only marks the next letter.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        said.append(text[i]);
    }
    return said;
}

} // namespace CommandButton

/*
 * Lays out numbered FaceButtons in an exclusive group and keeps, for each index, the record number
 * the button stands for. assign, setReleasedMark and setPressedMark turn a NumberMark into face
 * pictures taken from the ButtonFaces last given to setFaces. Each click is passed on as
 * pressed(index). press clicks for the user, and focusPressed moves the focus back to the checked
 * button.
 */
#include "NumberBoard.h"

#include "FaceButton.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int Columns = 5;

} // namespace

NumberBoard::NumberBoard(int count, const QSize& buttonSize, const QString& objectPrefix, QWidget* parent)
    : QWidget(parent), m_records(count, 0)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(4);
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    for (int i = 0; i < count; ++i) {
        auto* button = new FaceButton(QString::number(i + 1), this);
        button->setObjectName(objectPrefix + QString::number(i + 1));
        button->setCheckable(true);
        button->setFixedSize(buttonSize);
        m_buttons.append(button);
        m_group->addButton(button, i);
        // With five columns, index 7 goes to row 1, column 2.
        grid->addWidget(button, i / Columns, i % Columns);
        // The index is captured by value, so each button reports its own position; recordOf turns
        // that position into a record number.
        connect(button, &FaceButton::clicked, this, [this, i] { Q_EMIT pressed(i); });
    }
}

QPixmap NumberBoard::releasedFace(NumberMark mark) const
{
    switch (mark) {
    case NumberMark::Right:
        return m_faces.face(u"voskyes.bmp"_s);
    case NumberMark::Wrong:
        return m_faces.face(u"voskno.bmp"_s);
    case NumberMark::Answered:
        return m_faces.face(u"voskover.bmp"_s);
    case NumberMark::Unanswered:
        break;
    }
    // Unanswered, and any value outside the cases, ends on the plain released face.
    return m_faces.face(u"voskup.bmp"_s);
}

QPixmap NumberBoard::pressedFace(NumberMark mark) const
{
    switch (mark) {
    case NumberMark::Right:
        return m_faces.face(u"voskdw_r.bmp"_s);
    case NumberMark::Wrong:
        return m_faces.face(u"voskdw_w.bmp"_s);
    case NumberMark::Answered:
    case NumberMark::Unanswered:
        break;
    }
    // Answered has no pressed face of its own and shares the unanswered one.
    return m_faces.face(u"voskdw.bmp"_s);
}

void NumberBoard::assign(int index, int recNo, NumberMark mark)
{
    // button() gives nullptr for an index out of range, so a bad index changes neither the records
    // nor any face.
    if (FaceButton* b = button(index)) {
        m_records[index] = recNo;
        b->setEnabled(recNo > 0);
        b->setFaces(releasedFace(mark), pressedFace(mark));
    }
}

void NumberBoard::setReleasedMark(int index, NumberMark mark)
{
    if (FaceButton* b = button(index))
        b->setReleasedFace(releasedFace(mark));
}

void NumberBoard::setPressedMark(int index, NumberMark mark)
{
    if (FaceButton* b = button(index))
        b->setPressedFace(pressedFace(mark));
}

void NumberBoard::press(int index)
{
    FaceButton* b = button(index);
    if (!b)
        return;
    // The focus ring goes with the question when the board holds the focus.
    const bool focusHere = isAncestorOf(window()->focusWidget());
    // The click checks the button in the exclusive group and emits pressed through the
    // constructor's connection; a disabled button ignores it.
    b->click();
    if (focusHere && b->isEnabled())
        b->setFocus(Qt::OtherFocusReason);
}

void NumberBoard::focusPressed()
{
    if (QAbstractButton* pressed = m_group->checkedButton())
        pressed->setFocus(Qt::OtherFocusReason);
}

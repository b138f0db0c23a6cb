/*
 * Checks NumberBoard, the row of numbered FaceButtons that stand for the questions of a set.
 * assign binds a button to a record and a mark, and the mark chooses the button's released and
 * pressed faces from the loaded ButtonFaces. A button assigned record 0 is disabled. press keeps
 * one button checked and emits pressed with the button's index. The board's accessible actions are
 * expected to do what a click does.
 */
#include "PracticeContext.h"
#include "WindowDriver.h"

#include "question/ButtonFaces.h"
#include "question/FaceButton.h"
#include "question/NumberBoard.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(NumberBoard, eachMarkHasItsReleasedAndPressedFace)
{
    PracticeContext c;
    ButtonFaces faces;
    // The faces come from the bitmaps in the practice context's program folder; setFaces gives
    // them to the board.
    faces.load(c.bank.programFolder(), ButtonFaces::numberFaceFiles());
    NumberBoard board(20, QSize(44, 32), u"numberButton"_s);
    board.setFaces(faces);
    struct Case
    {
        NumberMark mark;
        QString released, pressed;
    };
    const Case cases[] = {
        {NumberMark::Unanswered, u"voskup.bmp"_s, u"voskdw.bmp"_s},
        {NumberMark::Right, u"voskyes.bmp"_s, u"voskdw_r.bmp"_s},
        {NumberMark::Wrong, u"voskno.bmp"_s, u"voskdw_w.bmp"_s},
    };
    for (const Case& k : cases) {
        // The same button is assigned again for each mark, so each assign replaces both faces.
        board.assign(3, 24, k.mark);
        FaceButton* button = board.button(3);
        // Comparing cache keys checks that the button holds the board's own pixmap for that face.
        EXPECT_EQ(button->releasedFace().cacheKey(), board.face(k.released).cacheKey());
        EXPECT_EQ(button->pressedFace().cacheKey(), board.face(k.pressed).cacheKey());
    }
    // The released and pressed marks can be set apart, so a button can show Right released and
    // Wrong pressed.
    board.setReleasedMark(3, NumberMark::Right);
    board.setPressedMark(3, NumberMark::Wrong);
    EXPECT_EQ(board.button(3)->releasedFace().cacheKey(), board.face(u"voskyes.bmp"_s).cacheKey());
    EXPECT_EQ(board.button(3)->pressedFace().cacheKey(), board.face(u"voskdw_w.bmp"_s).cacheKey());
}

TEST(NumberBoard, spareButtonsAreDisabledAndOneButtonIsPressedAtATime)
{
    NumberBoard board(100, QSize(30, 20), u"fcShapeBtn"_s);
    // Buttons are named by the given prefix and their 1-based number, so index 99 is named with
    // 100 and shows 100.
    EXPECT_EQ(board.findChild<FaceButton*>(u"fcShapeBtn100"_s), board.button(99));
    EXPECT_EQ(board.button(99)->text(), u"100"_s);
    board.assign(0, 1, NumberMark::Unanswered);
    board.assign(1, 2, NumberMark::Unanswered);
    // Record 0 makes button 2 a spare, and a spare button is disabled.
    board.assign(2, 0, NumberMark::Unanswered);
    EXPECT_EQ(board.recordOf(1), 2);
    EXPECT_EQ(board.recordOf(2), 0);
    EXPECT_FALSE(board.button(2)->isEnabled());

    QSignalSpy pressed(&board, &NumberBoard::pressed);
    board.press(0);
    board.press(1);
    board.press(0); // pressing the pressed one again shows its question again
    // The repeated press of button 0 still emits, so three presses give three signals.
    ASSERT_EQ(pressed.size(), 3);
    EXPECT_EQ(pressed.at(1).at(0).toInt(), 1);
    EXPECT_TRUE(board.button(0)->isChecked());
    EXPECT_FALSE(board.button(1)->isChecked());
}

// Screen readers and voice control activate a button by its accessible action: either action
// of a number button does what a click does, also on the button already pressed.
TEST(NumberBoard, accessibleActionsPressTheButtonAsAClickDoes)
{
    NumberBoard board(5, QSize(30, 20), u"numberButton"_s);
    board.assign(0, 1, NumberMark::Unanswered);
    board.assign(1, 2, NumberMark::Unanswered);
    board.assign(4, 0, NumberMark::Unanswered);
    // Button 0 is pressed before the spy is attached, so the spy counts only the accessible
    // actions.
    board.press(0);
    QSignalSpy pressed(&board, &NumberBoard::pressed);
    struct Case
    {
        int index;
        QString action;
    };
    // Toggle and press on button 1, then press on button 0 which is already checked after the
    // previous case.
    const Case cases[] = {{1, QAccessibleActionInterface::toggleAction()},
                          {1, QAccessibleActionInterface::pressAction()},
                          {0, QAccessibleActionInterface::pressAction()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.action));
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(board.button(c.index));
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->actionInterface(), nullptr);
        EXPECT_TRUE(button->actionInterface()->actionNames().contains(c.action));
        button->actionInterface()->doAction(c.action);
        // Pending events run before the checks, so a pressed signal delivered through the event
        // loop is counted.
        QCoreApplication::processEvents();
        ASSERT_FALSE(pressed.isEmpty());
        // takeLast removes the signal, so the next case starts with the spy empty again.
        EXPECT_EQ(pressed.takeLast().at(0).toInt(), c.index);
        EXPECT_TRUE(board.button(c.index)->isChecked());
        EXPECT_TRUE(button->state().checked);
    }
    // A spare button offers nothing to do.
    QAccessibleInterface* spare = QAccessible::queryAccessibleInterface(board.button(4));
    EXPECT_TRUE(spare->actionInterface()->actionNames().isEmpty());
    // Record 0 made button 4 a spare; asking it to press anyway must emit nothing.
    spare->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_TRUE(pressed.isEmpty());
}

/*
 * Checks how AnswerPad turns its controls into answer strings and back for each question type, and
 * how QuestionView uses the pad for keys, the verdict panel and the themed look. Every answer
 * round-trips through setAnswer and answer on one page: setAnswer sets the controls and the option
 * count, and answer reads them back. QuestionView::handleKey turns letters into option clicks on
 * the choice pages and Backspace or Enter into clicks on the previous and next buttons it is
 * passed. toggleVerdict opens and closes a panel that compares the pad's answer with a correct one
 * and swaps the answer button's caption.
 */
#include "question/AnswerPad.h"
#include "question/QuestionView.h"
#include "question/VerdictPanel.h"
#include "ui/Theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace {

// One round-trip case: the controls of page are set from stored with options choices shown, and
// readBack is what answer must return for them.
struct Encoding
{
    int page;
    QString stored; // the answer the controls are set from
    int options;
    QString readBack; // what the controls then read
};

class AnswerPads : public ::testing::Test
{
protected:
    // Collects the letters of the options on page that are both visible and checked, in index
    // order; a hidden option is skipped even if checked, so this shows what the user sees pressed.
    QStringList pressed(int page)
    {
        QStringList letters;
        for (int i = 0; i < AnswerPad::OptionCount; ++i) {
            QAbstractButton* option = pad.option(page, i);
            if (!option->isHidden() && option->isChecked())
                letters.append(option->text());
        }
        return letters;
    }

    AnswerPad pad;
};

// A plain key press with no modifiers, as handleKey receives it from a real keyboard.
QKeyEvent key(int code)
{
    return QKeyEvent(QEvent::KeyPress, code, Qt::NoModifier);
}

} // namespace

TEST_F(AnswerPads, controlsSetFromAnAnswerReadTheSameAnswerBack)
{
    const Encoding cases[] = {
        {AnswerPad::Single, u"C"_s, 4, u"C"_s},
        {AnswerPad::Single, u"c"_s, 4, u""_s}, // letters are exact
        {AnswerPad::Single, u"E"_s, 4, u""_s}, // beyond the question's options
        {AnswerPad::Single, u""_s, 4, u""_s},
        {AnswerPad::Multiple, u"ACD"_s, 4, u"ACD"_s},
        {AnswerPad::Multiple, u"DCA"_s, 5, u"ACD"_s}, // read back in order A..F
        {AnswerPad::Multiple, u"ABF"_s, 6, u"ABF"_s},
        {AnswerPad::Multiple, u"AE"_s, 4, u"A"_s},
        {AnswerPad::Matching, u"BD"_s, 5, u"BD"_s},
        {AnswerPad::FillIn, u"  3.5, 7  "_s, 0, u"3.5, 7"_s},
        {AnswerPad::FillIn, u""_s, 0, u""_s},
        {AnswerPad::TrueFalse, u"A"_s, 2, u"A"_s},
        {AnswerPad::TrueFalse, u"B"_s, 2, u"B"_s},
        {AnswerPad::TrueFalse, u"X"_s, 2, u""_s},
        {AnswerPad::Subjective, u"0"_s, 1, u"0"_s},
        {AnswerPad::Subjective, u"1"_s, 1, u"1"_s},
        {AnswerPad::Subjective, u"2"_s, 1, u""_s},
    };
    // The pad's page is set before each answer, so each case is read from the page it was written
    // to.
    for (const Encoding& c : cases) {
        pad.setPage(c.page);
        pad.setAnswer(c.page, c.stored, c.options);
        // The page and stored answer go into the failure message, because several cases share a
        // page.
        EXPECT_EQ(pad.answer(c.page), c.readBack) << c.page << " '" << c.stored.toStdString() << "'";
    }
}

TEST_F(AnswerPads, anAnswerIsReadFromWhatTheUserPressed)
{
    // An empty answer clears the Multiple page and shows four options before the clicks.
    pad.setAnswer(AnswerPad::Multiple, {}, 4);
    pad.option(AnswerPad::Multiple, 2)->click();
    pad.option(AnswerPad::Multiple, 0)->click();
    pad.option(AnswerPad::Multiple, 3)->click();
    // The clicks come in the order C, A, D, yet the answer is read in option order as ACD.
    EXPECT_EQ(pad.answer(AnswerPad::Multiple), u"ACD"_s);

    // One single choice at a time; the pressed one can be released.
    pad.setAnswer(AnswerPad::Single, {}, 4);
    pad.option(AnswerPad::Single, 1)->click();
    // Pressing D after B releases B, so only one single-choice option stays down.
    pad.option(AnswerPad::Single, 3)->click();
    EXPECT_EQ(pressed(AnswerPad::Single), QStringList{u"D"_s});
    // A second click on the pressed D releases it and leaves the answer empty.
    pad.option(AnswerPad::Single, 3)->click();
    EXPECT_EQ(pad.answer(AnswerPad::Single), u""_s);

    pad.trueButton()->click();
    pad.falseButton()->click();
    // False after True gives B, and True is released, so the two buttons exclude each other.
    EXPECT_EQ(pad.answer(AnswerPad::TrueFalse), u"B"_s);
    EXPECT_FALSE(pad.trueButton()->isChecked());

    pad.subjectiveChoice()->setCurrentIndex(1);
    EXPECT_EQ(pad.answer(AnswerPad::Subjective), u"1"_s);
    // A page number the pad does not have reads as an empty answer.
    EXPECT_EQ(pad.answer(99), u""_s);
}

TEST_F(AnswerPads, optionsBeyondTheQuestionsCountAreHiddenAndReleased)
{
    pad.setAnswer(AnswerPad::Multiple, u"ABCDEF"_s, 6);
    // Shrinking to three options hides D to F, and also unchecks them even though the stored
    // answer names them.
    pad.setAnswer(AnswerPad::Multiple, u"ABCDEF"_s, 3);
    EXPECT_EQ(pressed(AnswerPad::Multiple), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
    for (int i = 3; i < AnswerPad::OptionCount; ++i) {
        EXPECT_TRUE(pad.option(AnswerPad::Multiple, i)->isHidden());
        EXPECT_FALSE(pad.option(AnswerPad::Multiple, i)->isChecked());
    }
}

TEST_F(AnswerPads, aTypeWithoutAPageKeepsThePageShown)
{
    pad.setPage(AnswerPad::Multiple);
    // Page 99 does not exist, so the pad keeps Multiple shown and also keeps that page's tooltip.
    pad.setPage(99);
    EXPECT_EQ(pad.page(), AnswerPad::Multiple);
    EXPECT_EQ(pad.toolTip(), u"选择两个或者多个选项作为正确答案"_s);
}

TEST(AnswerKeys, lettersChooseOptionsOnlyOnTheChoicePages)
{
    // The view is built with an empty string; its pad starts with no answer.
    QuestionView view{QString()};
    AnswerPad* pad = view.pad();
    QPushButton previous(u"上一题"_s);
    QPushButton next(u"下一题"_s);
    int previousClicks = 0;
    int nextClicks = 0;
    QObject::connect(&previous, &QPushButton::clicked, [&] { ++previousClicks; });
    QObject::connect(&next, &QPushButton::clicked, [&] { ++nextClicks; });

    pad->setPage(AnswerPad::Single);
    pad->setAnswer(AnswerPad::Single, {}, 4);
    // handleKey returns true when it used the key, so each letter press on a visible option
    // reports true.
    EXPECT_TRUE(view.handleKey(key(Qt::Key_C), &previous, &next));
    EXPECT_TRUE(view.handleKey(key(Qt::Key_C), &previous, &next));
    EXPECT_EQ(pad->answer(), u"C"_s);                               // pressing again keeps it pressed
    // E is the fifth option, hidden with four options, so the key is not used and the answer stays
    // C.
    EXPECT_FALSE(view.handleKey(key(Qt::Key_E), &previous, &next)); // hidden option
    EXPECT_FALSE(view.handleKey(key(Qt::Key_G), &previous, &next));
    EXPECT_EQ(pad->answer(), u"C"_s);

    pad->setPage(AnswerPad::Multiple);
    pad->setAnswer(AnswerPad::Multiple, {}, 6);
    // D is pressed twice and toggles off again, so the five keys leave A, B and F checked.
    for (int code : {Qt::Key_F, Qt::Key_A, Qt::Key_D, Qt::Key_D, Qt::Key_B})
        view.handleKey(key(code), &previous, &next);
    EXPECT_EQ(pad->answer(), u"ABF"_s);
    // Backspace clicks previous once; Return and Enter each click next, giving counts of 1 and 2.
    view.handleKey(key(Qt::Key_Backspace), &previous, &next);
    view.handleKey(key(Qt::Key_Return), &previous, &next);
    view.handleKey(key(Qt::Key_Enter), &previous, &next);
    EXPECT_EQ(previousClicks, 1);
    EXPECT_EQ(nextClicks, 2);

    // A disabled button is not pressed by its key.
    next.setEnabled(false);
    view.handleKey(key(Qt::Key_Return), &previous, &next);
    EXPECT_EQ(nextClicks, 2);

    // On the non-choice pages neither letters nor Backspace nor Return are used, and nothing is
    // checked or moved.
    for (int page : {AnswerPad::Matching, AnswerPad::FillIn, AnswerPad::TrueFalse, AnswerPad::Subjective}) {
        pad->setPage(page);
        pad->setAnswer(page, {}, 4);
        for (int code : {Qt::Key_A, Qt::Key_B, Qt::Key_Backspace, Qt::Key_Return})
            EXPECT_FALSE(view.handleKey(key(code), &previous, &next)) << page;
        EXPECT_EQ(pad->answer(page), u""_s) << page;
    }
    EXPECT_EQ(previousClicks, 1);
}

TEST(AnswerKeys, lettersLeaveTheAnswerAloneWithCtrlOrAltOrOnADisabledPad)
{
    // One key case: modifiers on the C key, the enabled states of pad and view, and the answer
    // expected afterwards.
    struct Case
    {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        bool padEnabled;
        bool viewEnabled;
        QString answer; // after C on a pad holding "A"
    };
    const Case cases[] = {
        {"plain", Qt::NoModifier, true, true, u"C"_s},
        {"shift", Qt::ShiftModifier, true, true, u"C"_s},
        {"ctrl", Qt::ControlModifier, true, true, u"A"_s},
        {"alt", Qt::AltModifier, true, true, u"A"_s},
        {"ctrl+alt", Qt::ControlModifier | Qt::AltModifier, true, true, u"A"_s},
        {"pad disabled", Qt::NoModifier, false, true, u"A"_s},
        {"view disabled", Qt::NoModifier, true, false, u"A"_s}, // the exam paused
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A fresh view per case, so a disabled state from one case cannot leak into the next.
        QuestionView view{QString()};
        AnswerPad* pad = view.pad();
        for (int page : {AnswerPad::Single, AnswerPad::Multiple}) {
            pad->setPage(page);
            pad->setAnswer(page, u"A"_s, 4);
            pad->setEnabled(k.padEnabled);
            view.setEnabled(k.viewEnabled);
            const QKeyEvent event(QEvent::KeyPress, Qt::Key_C, k.modifiers);
            // Letter keys never reach the move buttons, so null buttons are passed.
            const bool used = view.handleKey(event, nullptr, nullptr);
            // The key counts as used exactly when it changed the answer to include C.
            EXPECT_EQ(used, k.answer == u"C"_s) << page;
            // On Multiple a used C adds to the held A giving AC; on Single it replaces A giving C;
            // an unused key leaves A.
            EXPECT_EQ(pad->answer(), page == AnswerPad::Multiple && used ? u"AC"_s : k.answer) << page;
            // The view and pad are enabled again because the same view is reused for the next
            // page.
            view.setEnabled(true);
            pad->setEnabled(true);
        }
    }
}

TEST(AnswerKeys, aDisabledPadStillLetsBackspaceAndEnterMove)
{
    QuestionView view{QString()};
    QPushButton previous(u"上一题"_s);
    QPushButton next(u"下一题"_s);
    int moves = 0;
    QObject::connect(&previous, &QPushButton::clicked, [&] { ++moves; });
    QObject::connect(&next, &QPushButton::clicked, [&] { ++moves; });
    view.pad()->setPage(AnswerPad::Single);
    // The pad is disabled, yet handleKey is expected to use Backspace and Return for moving.
    view.pad()->setEnabled(false); // an inspected paper: moving on, not answering
    EXPECT_TRUE(view.handleKey(key(Qt::Key_Backspace), &previous, &next));
    EXPECT_TRUE(view.handleKey(key(Qt::Key_Return), &previous, &next));
    EXPECT_EQ(moves, 2);
}

TEST(Verdict, theAnswerButtonOpensTheVerdictOnThePadsAnswerAndClosesIt)
{
    // One verdict case: the pad's chosen answer and the correct one, then the heading and the two
    // answers the panel should show.
    struct Case
    {
        int page;
        QString chosen;
        QString correct;
        QString heading, mine, shownCorrect;
    };
    const QString right = u"恭喜你，做对了！"_s;
    const QString wrong = u"很遗憾，做错了，请继续努力！"_s;
    const Case cases[] = {
        {AnswerPad::Single, u"B"_s, u"B"_s, right, u"B"_s, u"B"_s},
        {AnswerPad::Multiple, u"DA"_s, u"AD"_s, right, u"AD"_s, u"AD"_s},
        {AnswerPad::Multiple, u"A"_s, u"AD"_s, wrong, u"A"_s, u"AD"_s},
        {AnswerPad::TrueFalse, u"B"_s, u"A"_s, wrong, u"错"_s, u"对"_s},
        {AnswerPad::Single, u""_s, u"c"_s, wrong, u""_s, u"c"_s},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.chosen.toStdString() + " / " + k.correct.toStdString());
        QuestionView view{QString()};
        view.resize(600, 400);
        QPushButton answer(u"答案"_s);
        // The view takes this button as its answer button and changes its caption while the
        // verdict is open.
        view.setAnswerButton(&answer);
        view.pad()->setPage(k.page);
        view.pad()->setAnswer(k.page, k.chosen, 4);
        // The first toggle opens the panel, compares the pad's answer with k.correct and shows the
        // user's answer in option order, so DA appears as AD.
        view.toggleVerdict(k.correct);
        EXPECT_TRUE(view.verdictOpen());
        EXPECT_EQ(answer.text(), u"返回"_s);
        EXPECT_EQ(view.verdictPanel()->heading(), k.heading);
        EXPECT_EQ(view.verdictPanel()->mine(), k.mine);
        EXPECT_EQ(view.verdictPanel()->correct(), k.shownCorrect);
        // A second toggle closes the panel and restores the button caption.
        view.toggleVerdict(k.correct);
        EXPECT_FALSE(view.verdictOpen());
        EXPECT_EQ(answer.text(), u"答案"_s);
        view.toggleVerdict(k.correct);
        // Closing at once, as when another question is shown, also restores the caption.
        view.closeVerdictAtOnce(); // another question is shown
        EXPECT_EQ(answer.text(), u"答案"_s);
    }
}

// The answers of an inspected paper are read off a disabled pad: the chosen option must look
// chosen there, not like every other disabled option.
TEST(AnswerPadLook, aCheckedOptionStaysPlainlyCheckedOnADisabledPad)
{
    // The theme's style sheet is set on the whole application; the guard clears it when the test
    // ends, even on a failed check.
    Theme::apply(*qApp);
    const auto clearSheet = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    AnswerPad pad;
    // The pad is shown at a fixed size so that grab paints real option buttons to sample.
    pad.resize(480, 70);
    pad.setPage(AnswerPad::Multiple);
    pad.setAnswer(AnswerPad::Multiple, u"BD"_s, 4);
    pad.show();
    // Samples a pixel 5 pixels in from an option's left edge at half its height, mapped into the
    // pad's grabbed image.
    const auto faceOf = [&pad](int index) {
        const QImage image = pad.grab().toImage();
        const QAbstractButton* option = pad.option(AnswerPad::Multiple, index);
        // Beside the letter, inside the frame: the button's fill.
        const QPoint inside = option->mapTo(&pad, QPoint(5, option->height() / 2));
        return image.pixelColor(inside);
    };
    // Option B is checked, A is not; the colours are taken before and after disabling the pad.
    const QColor checkedEnabled = faceOf(1);
    pad.setEnabled(false);
    const QColor checked = faceOf(1);
    const QColor unchecked = faceOf(0);
    EXPECT_EQ(checked, checkedEnabled);
    // D is checked too and must look the same as B.
    EXPECT_EQ(faceOf(3), checked);
    // Lightness runs from 0 to 255, so more than 80 apart means the checked face is clearly
    // lighter or darker than an unchecked one.
    const int difference = std::abs(checked.lightness() - unchecked.lightness());
    EXPECT_GT(difference, 80) << qPrintable(checked.name()) << " against " << qPrintable(unchecked.name());
}

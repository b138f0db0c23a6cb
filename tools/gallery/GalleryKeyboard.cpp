// A practice run from the main menu by keyboard alone, as a user without a mouse does it:
// a picture at each step shows where the focus is.
#include "Gallery.h"
#include "GalleryKeys.h"
#include "GalleryModalRunner.h"

#include "app/TFrmStart.h"
#include "practice/ChapterTableModel.h"
#include "practice/TFrmLxxt.h"
#include "practice/TFrmkmmc.h"
#include "question/AnswerPad.h"
#include "question/FaceButton.h"
#include "question/QuestionView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;
using namespace GalleryKeys;

namespace {

// The pictures are numbered in the order of the run: keyboard-01-menu.png, ...
void shot(GalleryContext& g, QWidget& window, const QString& step)
{
    static int taken = 0;
    g.save(window, u"keyboard-%1-%2"_s.arg(++taken, 2, 10, QChar(u'0')).arg(step));
}

// A leaf chapter of subject 1 with questions enough for five answers and one left.
int practisableRow(const ChapterTableModel& chapters)
{
    for (int row = 0; row < chapters.rowCount(); ++row) {
        const ChapterTableModel::Chapter& c = chapters.chapter(row);
        if (c.C1.size() == 6 && c.C1.startsWith(u'1') && c.C3 - c.C4 >= 6)
            return row;
    }
    return -1;
}

bool onChoicePage(TFrmLxxt& practice)
{
    const int page = practice.questionView()->pad()->page();
    return page == AnswerPad::Single || page == AnswerPad::Multiple;
}

// The letter keys act on the choice pages only: elsewhere the user tabs to the first answer,
// presses it with Space and goes on with Enter on "下一题", then back to the question's button.
void answerWithTab(GalleryContext& g, TFrmLxxt& practice)
{
    QAbstractButton* first = nullptr;
    for (auto* option : practice.questionView()->pad()->findChildren<QAbstractButton*>()) {
        if (option->isVisibleTo(&practice) && option->isEnabled()) {
            first = option;
            break;
        }
    }
    if (tabTo(practice, first)) {
        press(practice, Qt::Key_Space);
        shot(g, practice, u"option-pressed"_s);
    }
    tabTo(practice, practice.findChild<QAbstractButton*>(u"btnNext"_s));
    press(practice, Qt::Key_Return);
}

FaceButton* firstTypeButton(TFrmLxxt& practice)
{
    for (FaceButton* button : practice.findChildren<FaceButton*>()) {
        if (button->objectName().startsWith(u"typeButton"_s) && button->isEnabled())
            return button;
    }
    return nullptr;
}

void practise(GalleryContext& g, TFrmLxxt& practice)
{
    activate(practice);
    shot(g, practice, u"practice-opened"_s);
    tabTo(practice, practice.numberButton(0));
    shot(g, practice, u"number-button"_s);
    for (int answer = 0; answer < 5; ++answer) {
        if (!onChoicePage(practice)) {
            answerWithTab(g, practice);
            continue;
        }
        press(practice, Qt::Key_B);
        if (answer == 0)
            shot(g, practice, u"answer-chosen"_s);
        press(practice, Qt::Key_Return);
    }
    shot(g, practice, u"five-answered"_s);
    tabTo(practice, firstTypeButton(practice));
    shot(g, practice, u"type-button"_s);
    tabTo(practice, practice.findChild<QAbstractButton*>(u"btnClose"_s));
    shot(g, practice, u"close-button"_s);
    press(practice, Qt::Key_Space);
}

void browse(GalleryContext& g, TFrmkmmc& browser)
{
    activate(browser);
    const int row = practisableRow(*browser.chapters());
    if (row < 0 || !tabTo(browser, browser.grid())) {
        browser.reject();
        return;
    }
    while (browser.grid()->currentIndex().row() < row)
        press(browser, Qt::Key_Down);
    shot(g, browser, u"chapter-row"_s);
    press(browser, Qt::Key_Return);
    // The browser's own modal run goes on once the practice window has closed.
    QTimer::singleShot(0, &browser, [&g, &browser] {
        activate(browser);
        shot(g, browser, u"browser-again"_s);
        press(browser, Qt::Key_Tab);
        shot(g, browser, u"after-the-grid"_s);
        press(browser, Qt::Key_Escape);
    });
}

} // namespace

void renderKeyboardRun(GalleryContext& g)
{
    TFrmStart menu(g.ctx);
    menu.show();
    activate(menu);
    shot(g, menu, u"menu"_s);
    g.windows.on(u"TFrmkmmc"_s, [&g](QDialog& dialog) { browse(g, static_cast<TFrmkmmc&>(dialog)); });
    g.windows.on(u"TFrmLxxt"_s, [&g](QDialog& dialog) { practise(g, static_cast<TFrmLxxt&>(dialog)); });
    press(menu, Qt::Key_Return);
    g.windows.clear();
    activate(menu);
    shot(g, menu, u"menu-again"_s);
    menu.hide();
}

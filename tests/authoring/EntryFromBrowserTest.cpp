/*
 * Drives the chapter browser, with the real main window behind it, through question entry, editing
 * during practice and a failing entry window. A fake window runner stands in for the modal
 * dialogs. Each handler registered with c.windows.on runs when its named dialog is shown, clicks
 * through it and closes it. The test then checks the browser's state and the bank. The context is
 * opened only in openBrowser, so select and the bank checks need that call first.
 */
#include "AuthoringFixture.h"

#include "app/TFrmStart.h"
#include "authoring/RichTextEditor.h"
#include "authoring/TFrmInPut.h"
#include "authoring/TfrmTedit.h"
#include "practice/ChapterTableModel.h"
#include "practice/TFrmLxxt.h"
#include "practice/TFrmkmmc.h"
#include "question/AnswerPad.h"
#include "question/FaceButton.h"
#include "question/QuestionView.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The real windows from the chapter browser on: the main window answers the browser's calls.
class AuthoringFromPractice : public ::testing::Test
{
protected:
    // The main window is created before the browser and both are kept in the fixture, so they stay
    // alive for every click a test makes.
    TFrmkmmc& openBrowser()
    {
        AppContext& ctx = c.open();
        main = std::make_unique<TFrmStart>(ctx);
        browser = std::make_unique<TFrmkmmc>(ctx);
        browser->show();
        return *browser;
    }
    // Selects the grid row that the chapter model gives for the code.
    void select(const QString& code) { browser->grid()->selectRow(browser->chapters()->rowOfCode(code)); }
    // Types the stem into the rich editor and the answer into answerEdit, then saves with btnSave.
    static void enterQuestion(TFrmInPut& entry, const QString& stem, const QString& answer)
    {
        entry.stemEditor()->insertPlainText(stem);
        QTest::keyClicks(entry.findChild<QLineEdit*>(u"answerEdit"_s), answer);
        click(entry, u"btnSave"_s);
    }

    AuthoringContext c;
    std::unique_ptr<TFrmStart> main;
    std::unique_ptr<TFrmkmmc> browser;
};

} // namespace

TEST_F(AuthoringFromPractice, aQuestionEnteredFromTheBrowserIsPractised)
{
    c.singleChoices(2);
    // Every chapter's C3 is set to 2 to match the two questions, so the later rise to 3 shows that
    // the entry updated it.
    c.bank.exec(u"UPDATE tab_kmmc SET C3 = 2"_s);
    TFrmkmmc& b = openBrowser();
    EXPECT_EQ(textOf(b, u"totalQuestions"_s), u"2"_s);

    // Chapter 10 is not a leaf, so entry is refused with a message and no window opens.
    select(u"10"_s);
    click(b, u"btnQuestionEntry"_s);
    EXPECT_EQ(c.prompts.last().text, u"请选择具体章节目录！"_s);
    EXPECT_TRUE(c.windows.shown.isEmpty());

    QString caption;
    c.windows.on(u"TFrmInPut"_s, [&](QDialog& dialog) {
        auto& entry = static_cast<TFrmInPut&>(dialog);
        caption = entry.findChild<QLabel*>(u"captionLabel"_s)->text();
        enterQuestion(entry, u"自己的题目：1+1=？"_s, u"b"_s);
        click(entry, u"btnClose"_s);
    });
    select(u"100101"_s);
    click(b, u"btnQuestionEntry"_s);
    EXPECT_EQ(caption, u"试题录入 [第 100101 章]"_s);
    // After the entry window closes, the browser shows the new total of 3, keeps 100101 selected,
    // and that chapter's C3 reads 3.
    EXPECT_EQ(textOf(b, u"totalQuestions"_s), u"3"_s);
    EXPECT_EQ(b.selectedCode(), u"100101"_s);
    const int row = b.chapters()->rowOfCode(u"100101"_s);
    EXPECT_EQ(b.chapters()->chapter(row).C3, 3);

    // The new question is in the chapter's new-question set and is answered like any other.
    bool shownAsUsers = false;
    c.windows.on(u"TFrmLxxt"_s, [&](QDialog& dialog) {
        auto& practice = static_cast<TFrmLxxt&>(dialog);
        ASSERT_EQ(practice.practiceSet().count(), 3);
        for (int i = 0; i < 3; ++i) {
            // Only the button whose record has an A1 starting with US, the question just entered,
            // is clicked, so the checks below see that question.
            if (practice.practiceSet().record(practice.recordOfButton(i)).A1.startsWith(u"US"_s))
                practice.numberButton(i)->click();
        }
        shownAsUsers = textOf(practice, u"statusRed"_s) == u"本题是您加入的题目！"_s;
        EXPECT_EQ(practice.questionView()->upperStem()->toPlainText(), u"自己的题目：1+1=？"_s);
        // The option at index 1 is stored as B, which the query at the end reads back with E3 for
        // the new question.
        practice.questionView()->pad()->option(AnswerPad::Single, 1)->click();
        click(practice, u"btnFinish"_s);
        click(practice, u"btnClose"_s);
    });
    click(b, u"btnNewQuestions"_s);
    EXPECT_TRUE(shownAsUsers);
    EXPECT_EQ(c.bank.text(u"SELECT E2 || '|' || E3 FROM tab_answ WHERE A1 = 'US10010161500001'"_s), u"B|1"_s);
}

TEST_F(AuthoringFromPractice, aFailureInTheEntryWindowIsReportedByTheBrowser)
{
    TFrmkmmc& b = openBrowser();
    c.bank.exec(u"DROP TABLE tab_tx1"_s); // the entry window cannot read its types
    select(u"100101"_s);
    click(b, u"btnQuestionEntry"_s);
    // The fixed words, and the reason on the line below.
    EXPECT_TRUE(c.prompts.last().text.startsWith(u"录入试题后出现异常!\n"_s))
        << qPrintable(c.prompts.last().text);
    EXPECT_TRUE(c.prompts.last().text.contains(u"tab_tx1"_s)) << qPrintable(c.prompts.last().text);
    EXPECT_EQ(c.prompts.last().icon, Prompts::Icon::Warning);
    // After the failure the browser keeps its selection and stays open.
    EXPECT_EQ(b.selectedCode(), u"100101"_s);
    EXPECT_TRUE(b.isVisible());
}

TEST_F(AuthoringFromPractice, editingInPracticeMarksTheQuestionAndResumesTheTimeLimit)
{
    c.singleChoices(1);
    TFrmkmmc& b = openBrowser();
    select(u"100101"_s);
    bool timingDuringEdit = true;
    c.windows.on(u"TFrmLxxt"_s, [&](QDialog& dialog) {
        auto& practice = static_cast<TFrmLxxt&>(dialog);
        EXPECT_TRUE(textOf(practice, u"statusBold"_s).isEmpty());
        // The edit handler is registered inside the practice handler because the edit window opens
        // only from practice.
        c.windows.on(u"TfrmTedit"_s, [&](QDialog& edit) {
            // Read while the edit window is open: the time limit must be paused here and running
            // again once the window closes.
            timingDuringEdit = practice.timeLimitRunning();
            auto* answer = edit.findChild<QLineEdit*>(u"answerEdit"_s);
            answer->clear();
            QTest::keyClicks(answer, u"c"_s);
            click(edit, u"btnSave"_s);
        });
        click(practice, u"btnEdit"_s);
        EXPECT_EQ(textOf(practice, u"statusBold"_s), u"本题被您修改过"_s);
        EXPECT_TRUE(practice.timeLimitRunning());
        // The run checks against the corrected answer.
        practice.questionView()->pad()->option(AnswerPad::Single, 2)->click();
        click(practice, u"btnFinish"_s);
        click(practice, u"btnClose"_s);
    });
    click(b, u"btnNewQuestions"_s);
    EXPECT_FALSE(timingDuringEdit);
    // The single answer row must hold C both as the question's answer and as the one given.
    EXPECT_EQ(c.bank.text(u"SELECT A2 || '|' || ecount || '|' || E2 || '|' || E4 FROM tab_answ"_s),
              u"C|1|C|0"_s);
}

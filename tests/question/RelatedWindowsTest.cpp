/*
 * Checks the windows a practice question opens from TFrmLxxt: the note editor TFrmBj, the
 * explanation viewer TFrmJx and the related points window TfrmAnswFagui. The fixture opens a
 * practice set for chapter 100101 in NewQuestions mode and shows it; c.windows.on registers what
 * to do when a dialog of a given class appears, so each test drives the dialog from inside that
 * handler. Other tests build the dialogs directly on the context to check loading and keyboard
 * use.
 */
#include "PracticeContext.h"
#include "WindowDriver.h"

#include "practice/TFrmLxxt.h"
#include "question/AnswerPad.h"
#include "question/QuestionView.h"
#include "question/TFrmBj.h"
#include "question/TFrmJx.h"
#include "question/TfrmAnswFagui.h"
#include "store/PracticeQueries.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class QuestionWindows : public ::testing::Test
{
protected:
    // The bank must be filled before this call, because LoadPracticeSet reads the questions for
    // chapter 100101 at once.
    TFrmLxxt& open()
    {
        AppContext& ctx = c.open();
        ctx.PracticeQuery = PracticeQueries::chapterSet(PracticeMode::NewQuestions, u"100101"_s);
        window = std::make_unique<TFrmLxxt>(ctx);
        EXPECT_TRUE(window->LoadPracticeSet());
        window->show();
        return *window;
    }
    // Clicks the option whose index is the letter's distance from A on the current page, then
    // clicks btnFinish to submit; letter must not be empty.
    void answerCurrent(const QString& letter)
    {
        AnswerPad* pad = window->questionView()->pad();
        pad->option(pad->page(), letter.at(0).unicode() - u'A')->click();
        click(*window, u"btnFinish"_s);
    }

    PracticeContext c;
    std::unique_ptr<TFrmLxxt> window;
};

} // namespace

TEST_F(QuestionWindows, theNoteButtonFollowsWhatTheEditorStored)
{
    c.chapters().singleChoices(2);
    // The second question starts with a stored note in A14, read back later when the window moves
    // to it.
    c.bank.exec(u"UPDATE tab_answ SET A14 = '记住剂量' WHERE A1 = 'Q002'"_s);
    TFrmLxxt& w = open();
    EXPECT_EQ(button(w, u"btnNote"_s)->text(), u"笔记"_s);

    struct Case
    {
        QString typed;
        QString caption;
        int hasContent;
    };
    // Text gives a content flag of 1; blanks give 0 and the plain caption, but are still stored.
    const Case cases[] = {{u"首选药物是 B"_s, u"有内容"_s, 1}, {u"   "_s, u"笔记"_s, 0}};
    for (const Case& note : cases) {
        // The handler types into the editor and closes it with btnClose, so the typed note is
        // stored for the first question.
        c.windows.on(u"TFrmBj"_s, [&](QDialog& editor) {
            auto* text = editor.findChild<QPlainTextEdit*>(u"noteText"_s);
            ASSERT_NE(text, nullptr);
            text->setPlainText(note.typed);
            click(editor, u"btnClose"_s);
        });
        click(w, u"btnNote"_s);
        EXPECT_EQ(c.app->NoteHasContent, note.hasContent);
        EXPECT_EQ(button(w, u"btnNote"_s)->text(), note.caption);
        // Stored exactly as typed, blanks included.
        EXPECT_EQ(c.bank.text(u"SELECT A14 FROM tab_answ WHERE A1 = 'Q001'"_s), note.typed);
    }

    // Closing the editor without typing keeps the note and reads it back.
    c.windows.on(u"TFrmBj"_s, [](QDialog& editor) { editor.reject(); });
    click(w, u"btnNext"_s);
    EXPECT_EQ(button(w, u"btnNote"_s)->text(), u"有内容"_s);
    click(w, u"btnNote"_s);
    EXPECT_EQ(c.app->NoteHasContent, 1);
    EXPECT_EQ(c.bank.text(u"SELECT A14 FROM tab_answ WHERE A1 = 'Q002'"_s), u"记住剂量"_s);
    // The editor opened twice for the cases and once after the move, three times in all.
    EXPECT_EQ(c.windows.shown.count(u"TFrmBj"_s), 3);
}

TEST_F(QuestionWindows, relatedPointsListEveryCitedPointAcrossGaps)
{
    c.chapters();
    c.bank.point(u"010101000001"_s, u"降压药的分类"_s, u"<p>利尿剂、β受体阻断剂……</p>"_s);
    c.bank.point(u"020301000002"_s, u"降压药的分类"_s, u"<p>钙通道阻滞剂……</p>"_s);
    c.bank.exec(u"UPDATE tab_fgmc SET n = '心血管用药' WHERE id = '010101'"_s);
    c.bank.exec(u"UPDATE tab_fgmc SET n = '抗高血压药' WHERE id = '020301'"_s);
    // The code passed to question() is expected to fill K3, per the note below.
    c.bank.question(u"Q001"_s, u"100101"_s, 61, u"B"_s, 4, {u"010101000001"_s});
    c.bank.question(u"Q002"_s, u"100101"_s, 61, u"B"_s, 4);
    // K3 and K5 filled, K4 empty: both points are listed.
    c.bank.exec(u"UPDATE tab_answ SET K5 = '020301000002' WHERE A1 = 'Q001'"_s);
    // Clearing K4 leaves a gap between K3 and K5.
    c.bank.exec(u"UPDATE tab_answ SET K4 = '' WHERE A1 = 'Q001'"_s);
    TFrmLxxt& w = open();
    // The points button stays disabled until the question has been answered.
    EXPECT_FALSE(button(w, u"btnPoints"_s)->isEnabled());
    answerCurrent(u"B"_s);
    ASSERT_TRUE(button(w, u"btnPoints"_s)->isEnabled());
    // Counting stops at the first empty code.
    EXPECT_EQ(c.bank.integer(u"SELECT q2 FROM tab_rule WHERE ftid = '020301000002'"_s), 0);

    bool shown = false;
    c.windows.on(u"TfrmAnswFagui"_s, [&](QDialog& dialog) {
        auto& points = static_cast<TfrmAnswFagui&>(dialog);
        shown = true;
        EXPECT_EQ(points.pointCodes(), (QStringList{u"010101000001"_s, u"020301000002"_s}));
        ASSERT_EQ(points.pointList()->count(), 2);
        EXPECT_EQ(points.pointList()->currentRow(), 0);
        // The title shows n from tab_fgmc for the node with the point code's first six characters.
        EXPECT_EQ(points.titleLine()->text(), u"心血管用药"_s);
        EXPECT_EQ(points.pointText()->toPlainText(), u"利尿剂、β受体阻断剂……"_s);
        // Two points share a heading: each entry shows its own text and its own node.
        points.pointList()->setCurrentRow(1);
        EXPECT_EQ(points.pointText()->toPlainText(), u"钙通道阻滞剂……"_s);
        EXPECT_EQ(points.titleLine()->text(), u"抗高血压药"_s);
        click(dialog, u"btnClose"_s);
    });
    click(w, u"btnPoints"_s);
    EXPECT_TRUE(shown);
    // Closing the points window leaves the practice window open.
    EXPECT_TRUE(w.isVisible());
}

TEST_F(QuestionWindows, relatedPointsLoadAnswersNoWithoutCodes)
{
    c.chapters();
    c.bank.question(u"Q001"_s, u"100101"_s, 61, u"B"_s, 4);
    c.bank.question(u"Q002"_s, u"100101"_s, 61, u"B"_s, 4, {u"990101000001"_s});
    AppContext& ctx = c.open();
    TfrmAnswFagui none(ctx);
    // Load returns false for a question that cites no points and for a key that matches no
    // question.
    EXPECT_FALSE(none.Load(u"Q001"_s));
    EXPECT_FALSE(none.Load(u"NOSUCH"_s));
    // A code that is no longer in the catalogue opens an empty window.
    TfrmAnswFagui stale(ctx);
    // A stale code still loads, but no point is listed and the title and text stay empty.
    ASSERT_TRUE(stale.Load(u"Q002"_s));
    stale.show();
    EXPECT_EQ(stale.pointList()->count(), 0);
    EXPECT_TRUE(stale.titleLine()->text().isEmpty());
    EXPECT_TRUE(stale.pointText()->toPlainText().isEmpty());
}

TEST_F(QuestionWindows, theExplanationViewerShowsStoredTextReadOnly)
{
    c.chapters();
    c.bank.question(u"Q001"_s, u"100101"_s, 61, u"B"_s);
    c.bank.question(u"Q002"_s, u"100101"_s, 61, u"B"_s);
    // The explanation is stored as HTML in jx; the viewer shows its text without the tags.
    c.bank.exec(u"UPDATE tab_exer SET jx = '<p>因为<b>B</b>正确。</p>' WHERE A1 = 'Q001'"_s);
    AppContext& ctx = c.open();
    TFrmJx viewer(ctx);
    EXPECT_EQ(viewer.windowTitle(), u"解析"_s);
    viewer.bindExplanation(u"Q001"_s);
    EXPECT_EQ(viewer.pane()->toPlainText(), u"因为B正确。"_s);
    EXPECT_TRUE(viewer.pane()->isReadOnly());
    viewer.bindExplanation(u"Q002"_s);
    // Q002 has no explanation, so binding it empties the pane.
    EXPECT_TRUE(viewer.pane()->toPlainText().isEmpty());
    // A table that is not a question table is refused and leaves the pane empty.
    viewer.bindExplanation(u"Q001"_s, u"tab_kmmc"_s);
    EXPECT_TRUE(viewer.pane()->toPlainText().isEmpty());
}

// By keyboard alone: Ctrl+B opens the note, the note is typed, Tab leaves the text for 关闭 and
// Enter there closes the editor with the note stored.
TEST_F(QuestionWindows, theNoteIsWrittenAndClosedByKeyboardAlone)
{
    c.chapters().singleChoices(2);
    TFrmLxxt& w = open();
    // Key presses go to the active window, so the test waits until this window is active before
    // pressing Ctrl+B.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    bool closedByEnter = false;
    c.windows.on(u"TFrmBj"_s, [&](QDialog& editor) {
        auto* text = editor.findChild<QPlainTextEdit*>(u"noteText"_s);
        ASSERT_TRUE(tabTo(editor, text));
        QTest::keyClicks(text, u"see B"_s);
        press(editor, Qt::Key_Tab);
        ASSERT_EQ(editor.focusWidget(), button(editor, u"btnClose"_s));
        press(editor, Qt::Key_Return);
        // Visibility is read right after Enter; the later reject only closes the editor in case
        // Enter did not.
        closedByEnter = !editor.isVisible();
        editor.reject();
    });
    press(w, Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(closedByEnter);
    // The keys typed into the editor end up as the first question's note.
    EXPECT_EQ(c.bank.text(u"SELECT A14 FROM tab_answ WHERE A1 = 'Q001'"_s), u"see B"_s);
    EXPECT_EQ(button(w, u"btnNote"_s)->text(), u"有内容"_s);
}

// The windows a question opens, by keyboard alone: Tab reaches the text and 关闭, and Enter on
// 关闭 closes the window as a click does.
TEST_F(QuestionWindows, theRelatedWindowsAreReadAndClosedByKeyboardAlone)
{
    c.chapters();
    c.bank.point(u"010101000001"_s, u"降压药的分类"_s, u"<p>利尿剂……</p>"_s);
    c.bank.point(u"010101000002"_s, u"降压药的用法"_s, u"<p>小剂量开始……</p>"_s);
    c.bank.question(u"Q001"_s, u"100101"_s, 61, u"B"_s, 4, {u"010101000001"_s, u"010101000002"_s});
    AppContext& ctx = c.open();
    const struct
    {
        const char* name;
        // Builds one dialog; the points dialog also loads Q001 so that it has points to show.
        std::function<std::unique_ptr<QDialog>()> make;
        // Object name of the widget that Tab must reach before btnClose.
        QString text;
    } cases[] = {
        {"note", [&] { return std::make_unique<TFrmBj>(ctx); }, u"noteText"_s},
        {"explanation", [&] { return std::make_unique<TFrmJx>(ctx); }, u"explanationText"_s},
        {"points",
         [&] {
             auto points = std::make_unique<TfrmAnswFagui>(ctx);
             EXPECT_TRUE(points->Load(u"Q001"_s));
             return points;
         },
         u"Re"_s},
    };
    for (const auto& related : cases) {
        SCOPED_TRACE(related.name);
        std::unique_ptr<QDialog> dialog = related.make();
        dialog->show();
        auto* text = dialog->findChild<QWidget*>(related.text);
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(tabTo(*dialog, text));
        ASSERT_TRUE(tabTo(*dialog, button(*dialog, u"btnClose"_s)));
        press(*dialog, Qt::Key_Return);
        EXPECT_FALSE(dialog->isVisible());
        // Enter on btnClose must accept the dialog, the same result a click gives.
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
    }
}

// The related points are gone through with the arrows on the list.
TEST_F(QuestionWindows, theRelatedPointsAreGoneThroughWithTheArrows)
{
    c.chapters();
    c.bank.point(u"010101000001"_s, u"降压药的分类"_s, u"<p>利尿剂……</p>"_s);
    c.bank.point(u"010101000002"_s, u"降压药的用法"_s, u"<p>小剂量开始……</p>"_s);
    c.bank.question(u"Q001"_s, u"100101"_s, 61, u"B"_s, 4, {u"010101000001"_s, u"010101000002"_s});
    TfrmAnswFagui points(c.open());
    ASSERT_TRUE(points.Load(u"Q001"_s));
    points.show();
    ASSERT_TRUE(tabTo(points, points.pointList()));
    // Down on the list moves to the second point and shows its text.
    press(points, Qt::Key_Down);
    EXPECT_EQ(points.pointText()->toPlainText(), u"小剂量开始……"_s);
    press(points, Qt::Key_Escape);
    EXPECT_FALSE(points.isVisible());
}

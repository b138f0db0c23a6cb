/*
 * Drives the catalogue window TfrmLawsFaGui over a question bank that SetUp seeds. The window
 * shows a grid of chapter nodes with nine-character counters and a search box. Opening a node
 * shows a pane of points with a note bar and a text, a key-point filter, and practice in
 * TFrmRuleLxxt. open() must come after the seeding because it builds the window over that data.
 * The helpers then act as a user would, choosing a row before opening it and clicking buttons by
 * object name. Hooks registered with windows.on act inside a practice dialog while it is open, and
 * the tests read the recorded prompts and shown dialogs afterwards.
 */
#include "PracticeContext.h"
#include "TabRound.h"
#include "WindowDriver.h"

#include "knowledge/TFrmRuleLxxt.h"
#include "knowledge/TfrmLawDetail.h"
#include "knowledge/TfrmLawsFaGui.h"
#include "question/AnswerPad.h"
#include "question/QuestionView.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString Node = u"010001"_s;
const QString Bracketed = u"01000100001"_s; // "增值税(一般纳税人)", 3 questions
const QString Plain = u"01000100002"_s;     // "增值税", 1 question, discarded
const QString Unused = u"01000100003"_s;    // "消费税", no question
const QString Second = u"01000100004"_s;    // "城建税", 2 questions

// Node 010001 holds four points and 10 questions: its threshold is 10 div 4 = 2.
class Catalogue : public ::testing::Test
{
protected:
    // The first point gets trailing blanks and an HTML text. The top-level names '税法 abc' and '税法
    // ABC' differ only in case, for the search cases. Node 020001 gets q 0.
    void SetUp() override
    {
        c.chapters();
        c.bank.point(Bracketed, u"增值税(一般纳税人)  "_s, u"<p>一般纳税人的<b>内容</b></p>"_s)
            .point(Plain, u"增值税"_s)
            .point(Unused, u"消费税"_s)
            .point(Second, u"城建税"_s)
            .point(u"02000100001"_s, u"印花税"_s);
        c.bank.exec(u"UPDATE tab_fgmc SET n = '流转税', q = 10 WHERE id = ?"_s, {Node});
        c.bank.exec(u"UPDATE tab_fgmc SET n = '税法 abc' WHERE id = '01'"_s);
        c.bank.exec(u"UPDATE tab_fgmc SET n = '税法 ABC', bh = '03' WHERE id = '02'"_s);
        c.bank.exec(u"UPDATE tab_fgmc SET n = '印花税类', q = 0, bh = '04' WHERE id = '020001'"_s);
        // These columns feed the note bar: for the bracketed point, q 3, q1 2, q2 5 and q4 1
        // appear as 3 related, 2 done, 5 attempts and 1 wrong.
        c.bank.exec(u"UPDATE tab_rule SET q = 3, q1 = 2, q2 = 5, q4 = 1 WHERE ftid = ?"_s, {Bracketed});
        c.bank.exec(u"UPDATE tab_rule SET q = 1 WHERE ftid = ?"_s, {Plain});
        c.bank.exec(u"UPDATE tab_rule SET q = 2 WHERE ftid = ?"_s, {Second});
        // Q1 links both the bracketed point and 城建税, Q3 links an empty point before the bracketed
        // one, and Q4 is Plain's only question.
        c.bank.question(u"Q1"_s, u"100101"_s, 61, u"B"_s, 4, {Bracketed, Second});
        c.bank.question(u"Q2"_s, u"100101"_s, 61, u"B"_s, 4, {Bracketed});
        c.bank.question(u"Q3"_s, u"100101"_s, 61, u"B"_s, 4, {QString(), Bracketed});
        c.bank.question(u"Q4"_s, u"100101"_s, 61, u"B"_s, 4, {Plain});
        c.bank.question(u"Q5"_s, u"100101"_s, 61, u"B"_s, 4, {Second});
        // F1 = 1 on Q4 is what the discard case later reads as discarded and clears.
        c.bank.exec(u"UPDATE tab_answ SET E2 = 'zero', F1 = 1 WHERE A1 = 'Q4'"_s);
    }

    // LayoutMode is set before the window is built. The fixture owns the window, so it lives
    // through the test and is destroyed with the fixture.
    TfrmLawsFaGui& open(const QString& layout = u"1024"_s)
    {
        AppContext& ctx = c.open();
        ctx.LayoutMode = layout;
        window = std::make_unique<TfrmLawsFaGui>(ctx);
        window->show();
        return *window;
    }

    // Returns -1 when the code is not among the grid's nodes.
    int rowOf(const QString& code) const { return int(window->nodeCodes().indexOf(code)); }
    void openNode(const QString& code)
    {
        // Choosing the row before opening it follows the same order as a user's selection and
        // press.
        window->grid()->setCurrentCell(rowOf(code), 0);
        window->openNode();
    }
    QStringList entries() const
    {
        QStringList texts;
        for (int i = 0; i < window->pane()->list()->count(); ++i)
            texts.append(window->pane()->list()->item(i)->text());
        return texts;
    }
    QPushButton* control(const QString& name) const { return window->findChild<QPushButton*>(name); }
    QString note() const { return window->pane()->note()->text(); }

    PracticeContext c;
    std::unique_ptr<TfrmLawsFaGui> window;
};

TEST_F(Catalogue, ListsEveryNodeWithItsCountersRightAlignedInNineCharacters)
{
    TfrmLawsFaGui& w = open();
    EXPECT_EQ(w.titleLine()->text(), u"考点目录"_s);
    EXPECT_EQ(w.nodeCodes(), (QStringList{u"01"_s, Node, u"02"_s, u"020001"_s}));
    QTableWidget* grid = w.grid();
    EXPECT_EQ(grid->item(1, 0)->text(), u"流转税"_s);
    // 10 gets seven leading blanks and 0 gets eight, so the counters line up on the right in nine
    // characters.
    EXPECT_EQ(grid->item(1, 1)->text(), u"       10"_s);
    EXPECT_EQ(grid->item(1, 2)->text(), u"        0"_s);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QString(29, u' ') + u"考 点 名 称"_s);
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), u"  题  数"_s);
    EXPECT_EQ(grid->columnWidth(0), 554);
    EXPECT_EQ(w.size(), QSize(900, 599));
    // A number longer than nine digits comes back whole, neither padded nor cut.
    EXPECT_EQ(TfrmLawsFaGui::paddedCounter(1234567890), u"1234567890"_s);
    // Before any node is opened, key points and practice are off and the back button is hidden.
    EXPECT_FALSE(control(u"btnKeyPoints"_s)->isEnabled());
    EXPECT_FALSE(control(u"btnPractice"_s)->isEnabled());
    EXPECT_TRUE(control(u"btnBack"_s)->isHidden());
}

TEST_F(Catalogue, CompactLayout)
{
    TfrmLawsFaGui& w = open(u"800"_s);
    // The 800 layout shrinks the window from 900 × 599 to 760 × 504, the header's leading blanks
    // from 29 to 19 and the first column from 554 to 410.
    EXPECT_EQ(w.size(), QSize(760, 504));
    EXPECT_EQ(w.grid()->horizontalHeaderItem(0)->text(), QString(19, u' ') + u"考 点 名 称"_s);
    EXPECT_EQ(w.grid()->columnWidth(0), 410);
    EXPECT_EQ(w.grid()->rowHeight(0), 30);
    EXPECT_EQ(w.grid()->horizontalHeader()->height(), 30);
}

TEST_F(Catalogue, SearchStartsAtTheFirstRowCaseSensitiveAndBlanksNeverMatch)
{
    TfrmLawsFaGui& w = open();
    auto* box = w.findChild<QLineEdit*>(u"searchBox"_s);
    struct Case
    {
        QString text;
        int from;
        int row;
    };
    // Rows follow nodeCodes: row 0 is 01 '税法 abc', row 1 is 010001 '流转税', row 2 is 02 '税法 ABC' and
    // row 3 is 020001 '印花税类'. A result equal to from means the row was left alone.
    const Case cases[] = {
        {u"税"_s, 3, 0},                       // several names hold it: always the first
        {u"  ABC "_s, 0, 2},                   // trimmed, case-sensitive
        {u"abc"_s, 3, 0},    {u"   "_s, 3, 3}, // blanks never match
        {u"无此名"_s, 1, 1},                   // no match: the row stays
    };
    for (const Case& step : cases) {
        w.grid()->setCurrentCell(step.from, 0);
        box->setText(step.text);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(w.grid()->currentRow(), step.row) << step.text.toStdString();
    }
    box->setText(u"流转"_s);
    // The button finds a match the same way as Enter and also puts the found name in the grid's
    // tooltip.
    click(w, u"btnSearch"_s);
    EXPECT_EQ(w.grid()->currentRow(), 1);
    EXPECT_EQ(w.grid()->toolTip(), u"流转税"_s);
}

TEST_F(Catalogue, TopLevelNodesCannotBeOpened)
{
    TfrmLawsFaGui& w = open();
    openNode(u"02"_s);
    // Exactly one warning prompt is raised, and no pane replaces the grid.
    ASSERT_EQ(c.prompts.messages.size(), 1);
    EXPECT_EQ(c.prompts.last().title, u"提示"_s);
    EXPECT_EQ(c.prompts.last().text, u"请选择具体章节!"_s);
    EXPECT_EQ(c.prompts.last().buttonSet, Prompts::ButtonSet::NarrowOk);
    EXPECT_EQ(c.prompts.last().page, Prompts::Picture::Warning);
    EXPECT_EQ(c.prompts.last().variant, Prompts::Variant::Plain);
    EXPECT_EQ(w.pane(), nullptr);
    EXPECT_TRUE(w.grid()->isVisible());
}

TEST_F(Catalogue, OpeningANodeShowsItsPointsAndTheNoteRule)
{
    TfrmLawsFaGui& w = open();
    openNode(Node);
    ASSERT_NE(w.pane(), nullptr);
    EXPECT_EQ(w.titleLine()->text(), u"流转税"_s);
    EXPECT_FALSE(w.grid()->isVisible());
    EXPECT_TRUE(w.pane()->isVisible());
    EXPECT_TRUE(control(u"btnSearch"_s)->isHidden());
    EXPECT_TRUE(control(u"btnBack"_s)->isVisible());
    EXPECT_EQ(w.keyPointThreshold(), 2);
    // The trailing blanks are gone from the first name. A point with questions shows its count in
    // brackets, and 消费税, with no count set, shows none.
    EXPECT_EQ(entries(),
              (QStringList{u"增值税(一般纳税人)(3)"_s, u"增值税(1)"_s, u"消费税"_s, u"城建税(2)"_s}));
    EXPECT_EQ(note(), u"相关题数：3题  已做题数：2题  已做道次：5次  做错道次：1次"_s);
    EXPECT_TRUE(w.pane()->text()->toPlainText().contains(u"一般纳税人的内容"_s));
    EXPECT_TRUE(control(u"btnPractice"_s)->isEnabled());

    // A point without questions replaces the note with a reading reminder, turns practice off and
    // shows a text holding the point's code.
    w.pane()->list()->setCurrentRow(2);
    EXPECT_EQ(note(), u"虽然针对该内容的习题没有，您仍要仔细阅读！"_s);
    EXPECT_FALSE(control(u"btnPractice"_s)->isEnabled());
    EXPECT_EQ(w.pane()->text()->toPlainText(), u"内容 01000100003"_s);
}

TEST_F(Catalogue, KeyPointsKeepPointsReachingTheThreshold)
{
    TfrmLawsFaGui& w = open();
    openNode(Node);
    click(w, u"btnKeyPoints"_s);
    // Threshold 2 keeps the bracketed point (3) and 城建税 (2) and drops 增值税 (1) and 消费税 (none).
    EXPECT_EQ(entries(), (QStringList{u"增值税(一般纳税人)(3)"_s, u"城建税(2)"_s}));
    EXPECT_EQ(w.keyPointState(), 1);
    EXPECT_EQ(control(u"btnKeyPoints"_s)->text(), u"全部(&A)"_s);
    click(w, u"btnKeyPoints"_s);
    EXPECT_EQ(entries().size(), 4);
    EXPECT_EQ(control(u"btnKeyPoints"_s)->text(), u"重点(&M)"_s);
    EXPECT_TRUE(c.prompts.messages.isEmpty());
}

TEST_F(Catalogue, ANodeWithoutKeyPointsKeepsItsWholeList)
{
    // Node 020001 has q 0: threshold 1, and its one point has no question.
    TfrmLawsFaGui& w = open();
    openNode(u"020001"_s);
    EXPECT_EQ(w.keyPointThreshold(), 1);
    // Nothing reaches threshold 1, so the click only raises a system prompt and leaves the list
    // and the state unchanged.
    click(w, u"btnKeyPoints"_s);
    ASSERT_EQ(c.prompts.messages.size(), 1);
    EXPECT_TRUE(c.prompts.last().system);
    EXPECT_EQ(c.prompts.last().text, u"此考点暂无重点内容！"_s);
    EXPECT_EQ(entries(), QStringList{u"印花税"_s});
    EXPECT_EQ(w.keyPointState(), 0);
}

TEST_F(Catalogue, ANodeWithoutPointsIsReported)
{
    c.bank.exec(u"INSERT INTO tab_fgmc (id, n, bh) VALUES ('030001', '空节点', '05')"_s);
    TfrmLawsFaGui& w = open();
    openNode(u"030001"_s);
    ASSERT_EQ(c.prompts.messages.size(), 1);
    EXPECT_EQ(c.prompts.last().text, u"请联系书店，购买Brindlecote《Velmarin》一书!"_s);
    ASSERT_NE(w.pane(), nullptr);
    // The pane still opens, empty, after the prompt, and practice then has nothing to open.
    EXPECT_EQ(w.pane()->list()->count(), 0);
    click(w, u"btnPractice"_s); // nothing to practise
    EXPECT_TRUE(c.windows.shown.isEmpty());
}

TEST_F(Catalogue, AHeadingIsCutAtItsFirstBracketAndThePointKeepsItsOwnQuestions)
{
    TfrmLawsFaGui& w = open();
    openNode(Node);
    // Cutting at the first opening bracket gives the bracketed point the same heading as Plain; a
    // name without a bracket comes back whole.
    EXPECT_EQ(TfrmLawsFaGui::headingOf(u"增值税(一般纳税人)(3)"_s), u"增值税"_s);
    EXPECT_EQ(TfrmLawsFaGui::headingOf(u"消费税"_s), u"消费税"_s);
    QString hint;
    QStringList keys;
    bool editShown = true;
    QString discard;
    // The catalogue must be hidden while the dialog is open. reject closes the dialog so that the
    // test can go on.
    c.windows.on(u"TFrmRuleLxxt"_s, [&](QDialog& dialog) {
        auto& practice = static_cast<TFrmRuleLxxt&>(dialog);
        hint = textOf(practice, u"hintBoard"_s);
        // Q3 is listed even though its first linked point is empty, so a question matches on a
        // link after its first.
        for (const QuestionRecord& row : practice.practiceSet().allRows())
            keys.append(row.A1);
        editShown = practice.findChild<QPushButton*>(u"btnEdit"_s)->isVisible();
        discard = practice.findChild<QPushButton*>(u"btnDiscard"_s)->text();
        EXPECT_FALSE(w.isVisible());
        dialog.reject();
    });
    click(w, u"btnPractice"_s);
    EXPECT_EQ(c.windows.shown, QStringList{u"TFrmRuleLxxt"_s});
    EXPECT_EQ(hint, u"增值税"_s);
    // The bracketed point's questions, not those of the point headed "增值税".
    EXPECT_EQ(keys, (QStringList{u"Q1"_s, u"Q2"_s, u"Q3"_s}));
    EXPECT_FALSE(editShown);
    EXPECT_EQ(discard, u"本题作废"_s);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(Catalogue, APointWhoseQuestionsAreAllDiscardedStillRuns)
{
    TfrmLawsFaGui& w = open();
    openNode(Node);
    // Row 1 is 增值税, whose only question, Q4, carries F1 = 1.
    w.pane()->list()->setCurrentRow(1);
    QString status;
    QString discard;
    c.windows.on(u"TFrmRuleLxxt"_s, [&](QDialog& dialog) {
        status = textOf(dialog, u"statusRed"_s);
        discard = dialog.findChild<QPushButton*>(u"btnDiscard"_s)->text();
        // Clicking the button undoes the discard, which sets Q4's F1 back to 0 in the bank.
        click(dialog, u"btnDiscard"_s);
        dialog.reject();
    });
    click(w, u"btnPractice"_s);
    EXPECT_EQ(status, u"本题已被您作废！"_s);
    EXPECT_EQ(discard, u"取消作废"_s);
    EXPECT_EQ(c.bank.integer(u"SELECT F1 FROM tab_answ WHERE A1 = 'Q4'"_s), 0);
}

TEST_F(Catalogue, APointWithoutQuestionsToPractiseIsCongratulated)
{
    // Giving 消费税 q 4 turns practice on for it even though no question is linked, so the click
    // finds nothing to practise.
    c.bank.exec(u"UPDATE tab_rule SET q = 4 WHERE ftid = ?"_s, {Unused});
    TfrmLawsFaGui& w = open();
    openNode(Node);
    w.pane()->list()->setCurrentRow(2);
    ASSERT_TRUE(control(u"btnPractice"_s)->isEnabled());
    click(w, u"btnPractice"_s);
    EXPECT_TRUE(c.windows.shown.isEmpty());
    ASSERT_EQ(c.prompts.messages.size(), 1);
    EXPECT_EQ(c.prompts.last().text, u"恭喜你，习题已做完！"_s);
    EXPECT_EQ(c.prompts.last().buttonSet, Prompts::ButtonSet::Ok);
    EXPECT_EQ(c.prompts.last().page, Prompts::Picture::Information);
    EXPECT_EQ(c.prompts.last().variant, Prompts::Variant::Plain);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.pane()->list()->currentRow(), 2);
}

// A whole point practice through the real windows: answers recorded in the
// practice window raise the point's and the node's counters, which the note
// bar shows at once and the grid shows after "返回(&B)", on the same row.
TEST_F(Catalogue, CountersAfterAPointPracticeAreShownOnReturn)
{
    TfrmLawsFaGui& w = open();
    openNode(Node);
    w.pane()->list()->setCurrentRow(3); // 城建税: Q1, Q5
    c.windows.on(u"TFrmRuleLxxt"_s, [&](QDialog& dialog) {
        auto& practice = static_cast<TFrmRuleLxxt&>(dialog);
        AnswerPad& pad = *practice.questionView()->pad();
        pad.option(pad.page(), 1)->click(); // B: right
        click(practice, u"btnNext"_s);
        pad.option(pad.page(), 2)->click(); // C: wrong
        click(practice, u"btnClose"_s);
    });
    click(w, u"btnPractice"_s);
    ASSERT_EQ(c.windows.shown, QStringList{u"TFrmRuleLxxt"_s});
    EXPECT_TRUE(c.prompts.messages.isEmpty()) << c.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(w.pane()->list()->currentRow(), 3);
    // Before the practice, 城建税 had q 2 and zeros. One right and one wrong answer make 2 done, 2
    // attempts and 1 wrong, and the note shows this without the node being reopened.
    EXPECT_EQ(note(), u"相关题数：2题  已做题数：2题  已做道次：2次  做错道次：1次"_s);
    EXPECT_EQ(c.bank.integer(u"SELECT D1 FROM tab_kmmc WHERE C1 = '100101'"_s), 2);

    click(w, u"btnBack"_s);
    EXPECT_EQ(w.pane(), nullptr);
    EXPECT_EQ(w.titleLine()->text(), u"考 点 目 录"_s);
    EXPECT_EQ(w.grid()->currentRow(), rowOf(Node));
    // Back rebuilds the grid on the same node. Its columns 2 to 4 read 2, 2 and 1, where column 2
    // read 0 before, and the top-level 01 above it also shows 2 in column 3.
    EXPECT_EQ(w.grid()->item(rowOf(Node), 2)->text(), u"        2"_s);
    EXPECT_EQ(w.grid()->item(rowOf(Node), 3)->text(), u"        2"_s);
    EXPECT_EQ(w.grid()->item(rowOf(Node), 4)->text(), u"        1"_s);
    EXPECT_EQ(w.grid()->item(rowOf(u"01"_s), 3)->text(), u"        2"_s);
    EXPECT_EQ(control(u"btnKeyPoints"_s)->text(), u"重点(&M)"_s);
    EXPECT_FALSE(control(u"btnPractice"_s)->isEnabled());
}

} // namespace

// By keyboard alone: Enter on a row opens the node, Tab leaves the grid, Escape closes.
TEST_F(Catalogue, EnterOpensTheNodeAndEscapeClosesTheCatalogue)
{
    TfrmLawsFaGui& w = open();
    w.grid()->setFocus();
    w.grid()->setCurrentCell(rowOf(u"02"_s), 0);
    // Tab moves the focus out of the grid instead of between its cells.
    QTest::keyClick(w.grid(), Qt::Key_Tab);
    EXPECT_NE(w.focusWidget(), w.grid());
    w.grid()->setFocus();
    w.grid()->setCurrentCell(rowOf(Node), 0);
    QTest::keyClick(w.grid(), Qt::Key_Return);
    ASSERT_NE(w.pane(), nullptr);
    EXPECT_EQ(w.titleLine()->text(), u"流转税"_s);
    // Escape goes to the focused widget, or to the window if nothing has focus, and hides the
    // catalogue.
    QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

// By keyboard alone: the opened node's point list takes the focus from the hidden grid, Tab goes
// from it to the text and on to the buttons under them, and Enter on 返回 brings the grid back
// with the focus.
TEST_F(Catalogue, TheNodeViewIsGoneThroughInScreenOrderAndLeftByKeys)
{
    TfrmLawsFaGui& w = open();
    w.grid()->setFocus();
    w.grid()->setCurrentCell(rowOf(Node), 0);
    QTest::keyClick(w.grid(), Qt::Key_Return);
    ASSERT_NE(w.pane(), nullptr);
    // Opening the node with Enter moves the focus off the now hidden grid and onto the point list.
    EXPECT_EQ(w.focusWidget(), w.pane()->list());
    const QStringList order = {u"m_LBmenu"_s, u"Re"_s, u"btnKeyPoints"_s, u"btnBack"_s, u"btnExit"_s};
    const QStringList round = tabRound(w);
    // Taken out of the Tab round, these names come in screen order, and neither the hidden grid
    // nor btnSelect comes up at all.
    EXPECT_EQ(onlyThese(round, order), order);
    EXPECT_EQ(onlyThese(round, {u"grid"_s, u"btnSelect"_s}), QStringList{});
    ASSERT_TRUE(tabTo(w, button(w, u"btnBack"_s)));
    // Enter on 返回 closes the pane and hands the focus back to the grid.
    press(w, Qt::Key_Return);
    EXPECT_EQ(w.pane(), nullptr);
    EXPECT_EQ(w.focusWidget(), w.grid());
}

/*
 * Renders the chapter browser and the practice windows in both the 1024 and 800 layouts, from the
 * gallery's bank. Keys come from direct read-only queries on the bank, and they choose which
 * subject, case and explained question each picture shows. Each practice picture follows the same
 * steps: store a statement in g.ctx.PracticeQuery, build and load a new TFrmLxxt, let a prepare
 * script click answers and buttons, run the time limit forward, then save. The layout mode and the
 * chapter caption are written into the shared context before the windows that read it are built,
 * and the public entry restores the layout mode at the end.
 */
#include "Gallery.h"

#include "practice/ChapterTableModel.h"
#include "practice/TFrmLxxt.h"
#include "practice/TFrmkmmc.h"
#include "question/AnswerPad.h"
#include "question/FaceButton.h"
#include "question/QuestionView.h"
#include "question/TFrmBj.h"
#include "question/TFrmJx.h"
#include "question/TfrmAnswFagui.h"
#include "store/ChapterTable.h"
#include "store/PracticeStatement.h"
#include "store/StatementBinding.h"
#include "store/TDM1.h"
#include "ui/AppContext.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The shared head of every practice set: one column list and table, to which each set appends only
// its own WHERE and ORDER BY clause.
const QString Columns = u"SELECT A1, A2, A2_1, K3, K4, K5, K6, K7, K8, K9, K10, K11, K12, A10, A13, A14,"
                        u" E1, E2, E2_1, E3, E4, F1, xx, csbs, ecount FROM tab_answ"_s;

// The first key a statement finds in the bank, or empty; read through a connection of its own.
QString firstKey(TDM1& dm, const QString& sql)
{
    // Opens the bank file read-only on a connection of its own instead of going through dm's; the
    // connection closes when db leaves scope.
    SQLite::Database db(TDM1::bankPathIn(dm.ProgramFolder()).toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement query(db, sql.toStdString());
    // Only the first column of the first row is read. A statement with no rows gives an empty key,
    // which the callers test before using caseKey, pointed and explained.
    return query.executeStep() ? StatementBinding::text(query, 0) : QString();
}

// Clicks the named button as a user would and does nothing when it is missing or disabled, so a
// script can press btnNext or btnFinish whatever state the window is in.
void press(QWidget& window, const QString& name)
{
    if (auto* button = window.findChild<QAbstractButton*>(name); button && button->isEnabled())
        button->click();
}

// Clicks one option for each capital letter on the pad's current page: 'A' is index 0 and 'C' is
// index 2, so "AC" clicks the first and third options. A letter for which the pad returns no
// button is skipped.
void choose(TFrmLxxt& window, const QString& letters)
{
    AnswerPad* pad = window.questionView()->pad();
    for (const QChar letter : letters) {
        if (QAbstractButton* option = pad->option(pad->page(), letter.unicode() - u'A'))
            option->click();
    }
}

void renderBrowser(GalleryContext& g, const QString& suffix)
{
    TFrmkmmc browser(g.ctx);
    browser.show();
    // A practised leaf chapter with questions due for review, as the browser shows it after a run.
    ChapterTableModel* chapters = browser.chapters();
    // The label is read after each selection. The loop stops at the first six-character chapter
    // with D1 above zero whose label does not end in "：0 题"; if no row qualifies, the last such
    // row stays selected.
    const QLabel* due = browser.findChild<QLabel*>(u"todaysReviewCount"_s);
    for (int row = 0; row < chapters->rowCount(); ++row) {
        if (chapters->chapter(row).C1.size() == 6 && chapters->chapter(row).D1 > 0) {
            browser.grid()->selectRow(row);
            if (!due->text().endsWith(u"：0 题"_s))
                break;
        }
    }
    g.save(browser, u"TFrmkmmc"_s + suffix);
}

// One question of a practice window: the set is the statement's questions.
void renderPractice(GalleryContext& g, const PracticeStatement& set, const QString& name,
                    const std::function<void(TFrmLxxt&)>& prepare)
{
    // The statement must be in place before the window is built, because the window is handed only
    // g.ctx.
    g.ctx.PracticeQuery = set;
    TFrmLxxt window(g.ctx);
    // A set that fails to load gives no picture under that name.
    if (!window.LoadPracticeSet())
        return;
    window.show();
    // The script acts on the shown window, before the ticks and the grab.
    prepare(window);
    // Some of the question's time has gone.
    for (int tick = 0; tick < 35; ++tick)
        window.timeLimitTick();
    // Processes the updates queued by the clicks and ticks so that they appear in the picture.
    QCoreApplication::processEvents();
    g.save(window, name);
}

QString chapterCaption(TDM1& dm, const QString& code)
{
    // Returns the caption of the chapter with that code, or empty when the table has none.
    const auto chapter = ChapterTable(dm).find(code);
    return chapter ? chapter->C1_1 : QString();
}

void renderPracticeWindows(GalleryContext& g, const QString& suffix)
{
    TDM1& dm = g.ctx.dm;
    // The subject with the most single-choice questions, all its questions in one run.
    const QString chapter = firstKey(dm, u"SELECT A10 FROM tab_answ WHERE A13 = 61 GROUP BY A10"
                                         u" ORDER BY count(*) DESC LIMIT 1"_s);
    g.ctx.CurrentChapterCaption = chapterCaption(dm, chapter);
    // The set takes every question whose A10 begins with the first character of the chosen key.
    const PracticeStatement anySet{Columns + u" WHERE substr(A10, 1, 1) = ? ORDER BY A13, A10, xx, A1"_s,
                                   {chapter.left(1)}};

    renderPractice(g, anySet, u"TFrmLxxt"_s + suffix, [](TFrmLxxt& window) {
        // One right answer, one wrong, and the third question being answered.
        choose(window, window.practiceSet().record(1).A2);
        press(window, u"btnNext"_s);
        choose(window, window.practiceSet().record(2).A2 == u"A" ? u"B"_s : u"A"_s);
        press(window, u"btnNext"_s);
        choose(window, u"B"_s);
    });
    renderPractice(g, anySet, u"TFrmLxxt-multiple"_s + suffix, [](TFrmLxxt& window) {
        // Switches to the typeButton65 page, chooses A and C, and finishes, so the picture shows
        // the window after btnFinish.
        press(window, u"typeButton65"_s);
        choose(window, u"AC"_s);
        press(window, u"btnFinish"_s);
    });
    // Takes the smallest A1 that contains a hyphen among questions with A13 of 61 or 65. The case
    // set is every question sharing that key's first 16 characters.
    const QString caseKey = firstKey(
        dm, u"SELECT A1 FROM tab_answ WHERE instr(A1, '-') > 0 AND A13 IN (61, 65) ORDER BY A1 LIMIT 1"_s);
    if (!caseKey.isEmpty()) {
        const PracticeStatement caseSet{Columns + u" WHERE substr(A1, 1, 16) = ? ORDER BY A13, A1"_s,
                                        {caseKey.left(16)}};
        // Characters 1 to 6 of the key are looked up as a chapter code.
        g.ctx.CurrentChapterCaption = chapterCaption(dm, caseKey.mid(1, 6));
        const auto showCaseQuestion = [caseKey](TFrmLxxt& window) {
            // The first choice question of the case, its shared stem above its own.
            for (int i = 0; i < TFrmLxxt::GroupSize && window.recordOfButton(i) > 0; ++i) {
                if (window.practiceSet().record(window.recordOfButton(i)).A1 == caseKey) {
                    window.numberButton(i)->click();
                    break;
                }
            }
            choose(window, u"A"_s);
        };
        renderPractice(g, caseSet, u"TFrmLxxt-shared"_s + suffix, showCaseQuestion);
        // Shows the same question, then presses btnFinish and btnAnswer; press skips any of the
        // two that is disabled.
        renderPractice(g, caseSet, u"TFrmLxxt-verdict"_s + suffix, [showCaseQuestion](TFrmLxxt& window) {
            showCaseQuestion(window);
            press(window, u"btnFinish"_s);
            press(window, u"btnAnswer"_s);
        });
    }

    const QString pointed =
        firstKey(dm, u"SELECT A1 FROM tab_answ WHERE K3 <> '' AND K4 <> '' ORDER BY A1 LIMIT 1"_s);
    // Falls back to a question with K3 alone when none has both K3 and K4. When neither kind
    // exists, no TfrmAnswFagui picture is made.
    const QString anyPointed =
        pointed.isEmpty() ? firstKey(dm, u"SELECT A1 FROM tab_answ WHERE K3 <> '' ORDER BY A1 LIMIT 1"_s)
                          : pointed;
    if (!anyPointed.isEmpty()) {
        TfrmAnswFagui points(g.ctx);
        // The picture is saved only when Load accepts the key.
        if (points.Load(anyPointed))
            g.save(points, u"TfrmAnswFagui"_s + suffix);
    }
    {
        TFrmBj editor(g.ctx);
        // A sample note fills the editor for the grab and is cleared again while the editor still
        // exists.
        editor.editor()->setPlainText(u"易错：把“首选”与“禁用”看反。\n复习第三节的表格。"_s);
        g.save(editor, u"TFrmBj"_s + suffix);
        editor.editor()->clear();
    }
    // Reads tab_exer, not tab_answ: the first key with a non-empty jx goes to the explanation
    // viewer.
    const QString explained = firstKey(dm, u"SELECT A1 FROM tab_exer WHERE jx <> '' ORDER BY A1 LIMIT 1"_s);
    if (!explained.isEmpty()) {
        TFrmJx viewer(g.ctx);
        viewer.bindExplanation(explained);
        g.save(viewer, u"TFrmJx"_s + suffix);
    }
}

} // namespace

void renderPracticeWindows(GalleryContext& g)
{
    // Keeps the caller's layout mode and restores it after both passes. Each pass renders the
    // browser and every practice window, and the 800 pass adds -800 to each name.
    const QString layout = g.ctx.LayoutMode;
    for (const QString& mode : {u"1024"_s, u"800"_s}) {
        g.ctx.LayoutMode = mode;
        const QString suffix = mode == u"800" ? u"-800"_s : QString();
        renderBrowser(g, suffix);
        renderPracticeWindows(g, suffix);
    }
    g.ctx.LayoutMode = layout;
}

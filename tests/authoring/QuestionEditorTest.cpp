/*
 * Exercises QuestionEditor::save against a small bank. Tests read questions through the data
 * manager into QuestionRecord values, save a set of changes, and check three things: the stored
 * rows, the point counters and the record in memory. Before opening, the fixture sets every point
 * counter to 9, so any other value afterwards shows the counter was recounted from the questions
 * that cite the point. Saves are also checked to be all or nothing when a trigger or a missing
 * text row makes them fail, and to keep the bank search in step with the new text.
 */
#include "TestContext.h"

#include "store/CodeSchemes.h"
#include "store/PracticeQueries.h"
#include "store/QuestionEditor.h"
#include "store/QuestionRecord.h"
#include "store/QuestionSearch.h"
#include "store/StoreError.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Holds one chapter, three points and three questions. Q001 cites two points, Q002 cites one, and
// the dashed key cites none but belongs to the shared stem row C000000000000001.
class QuestionEditorStore : public ::testing::Test
{
protected:
    QuestionEditorStore()
    {
        t.bank.chapter(u"100101"_s);
        t.bank.point(u"AA0101000001"_s).point(u"AA0101000002"_s).point(u"BB0101000001"_s);
        t.bank.question(u"Q001"_s, u"100101"_s, 61, u"B"_s, 4, {u"AA0101000001"_s, u"AA0101000002"_s});
        t.bank.question(u"Q002"_s, u"100101"_s, 61, u"A"_s, 4, {u"AA0101000001"_s});
        t.bank.question(u"C000000000000001-01"_s, u"100101"_s, 61, u"A"_s, 4);
        t.bank.stem(u"C000000000000001"_s, u"共用题干"_s);
        // Every tab_rule counter starts at 9, a value no recount of these three questions can
        // produce. The tests can thus tell a recounted point (0, 1 or 2) from one left untouched.
        t.bank.exec(u"UPDATE tab_rule SET q = 9"_s);
        t.open();
    }
    // The expectation flags a key that matches no row or several; value(0) then yields a default
    // record rather than failing.
    QuestionRecord record(const QString& key)
    {
        const QVector<QuestionRecord> rows =
            t.dm->readQuestions({u"SELECT * FROM tab_answ WHERE A1 = ?"_s, {key}});
        EXPECT_EQ(rows.size(), 1);
        return rows.value(0);
    }
    // The stem, option count, answer and type all differ from what the fixture stored, so each
    // written column is visible; only the points vary between tests.
    QuestionEditor::Changes changes(const QStringList& points)
    {
        QuestionEditor::Changes c;
        c.stem = u"新题干"_s;
        c.options = 5;
        c.answer = u"D"_s;
        c.type = 65;
        c.points = points;
        return c;
    }
    qint64 q(const QString& code)
    {
        return t.bank.integer(u"SELECT q FROM tab_rule WHERE ftid = ?"_s, {code});
    }

    TestContext t;
};

} // namespace

// The record handed to save is updated as well as the table, so both show one edit per save.
TEST_F(QuestionEditorStore, savingTwiceCountsTwoEdits)
{
    QuestionRecord row = record(u"Q001"_s);
    QuestionEditor editor(*t.dm);
    editor.save(row, changes({u"AA0101000001"_s}));
    editor.save(row, changes({u"AA0101000001"_s}));
    EXPECT_EQ(t.bank.integer(u"SELECT ecount FROM tab_answ WHERE A1 = 'Q001'"_s), 2);
    EXPECT_EQ(row.ecount, 2);
    // Answer D, option count 5 and type 65 joined give D565.
    EXPECT_EQ(t.bank.text(u"SELECT A2 || A2_1 || A13 FROM tab_answ WHERE A1 = 'Q001'"_s), u"D565"_s);
    EXPECT_EQ(t.bank.text(u"SELECT A15 FROM tab_exer WHERE A1 = 'Q001'"_s), u"新题干"_s);
    EXPECT_EQ(row.A2, u"D"_s);
    EXPECT_EQ(row.A13, 65);
}

TEST_F(QuestionEditorStore, thePointsAreRecountedFromTheQuestions)
{
    QuestionRecord row = record(u"Q001"_s);
    // AA..01 is held by this question and by Q002; AA..02 is taken off; BB..01 is new.
    QuestionEditor(*t.dm).save(row, changes({u"AA0101000001"_s, u"BB0101000001"_s}));
    // Recounted, not adjusted: AA..01 falls from 9 to 2, BB..01 to 1, AA..02 to 0.
    EXPECT_EQ(q(u"AA0101000001"_s), 2);
    EXPECT_EQ(q(u"BB0101000001"_s), 1);
    EXPECT_EQ(q(u"AA0101000002"_s), 0);
    // The points fill K3 onward in the given order, and the slot after the last one is null.
    EXPECT_EQ(t.bank.text(
                  u"SELECT K3 || '|' || K4 || '|' || coalesce(K5, 'null') FROM tab_answ WHERE A1 = 'Q001'"_s),
              u"AA0101000001|BB0101000001|null"_s);
    // The record's K field yields the same two codes as the table.
    EXPECT_EQ(CodeSchemes::citedPoints(row.K), (QStringList{u"AA0101000001"_s, u"BB0101000001"_s}));
}

TEST_F(QuestionEditorStore, removingEveryPointEmptiesTheColumns)
{
    QuestionRecord row = record(u"Q002"_s);
    QuestionEditor(*t.dm).save(row, changes({}));
    EXPECT_EQ(
        t.bank.integer(u"SELECT count(*) FROM tab_answ WHERE A1 = 'Q002' AND coalesce(K3, K4, K5, K6, K7,"
                       u" K8, K9, K10, K11, K12) IS NULL"_s),
        1);
    // With Q002 cleared, only Q001 still cites AA..01, so its counter becomes 1.
    EXPECT_EQ(q(u"AA0101000001"_s), 1);
}

TEST_F(QuestionEditorStore, theSharedStemIsWrittenOnlyForKeysWithADash)
{
    QuestionRecord own = record(u"Q002"_s);
    QuestionEditor::Changes c = changes({});
    c.sharedStem = u"不该写入"_s;
    QuestionEditor(*t.dm).save(own, c);
    // Q002 has no dash, so its shared stem text is ignored and the fixture's stem row stays as it
    // was.
    EXPECT_EQ(t.bank.text(u"SELECT A15 FROM tab_title"_s), u"共用题干"_s);

    QuestionRecord part = record(u"C000000000000001-01"_s);
    c.sharedStem = u"改过的共用题干"_s;
    QuestionEditor(*t.dm).save(part, c);
    // The part of the key before the dash names the tab_title row that receives the shared stem.
    EXPECT_EQ(t.bank.text(u"SELECT A15 FROM tab_title WHERE A1 = 'C000000000000001'"_s), u"改过的共用题干"_s);
}

TEST_F(QuestionEditorStore, aFailureLeavesTheQuestionAsItWas)
{
    // The trigger makes the counter update fail after the edit has begun. Every column checked
    // here, in the table and in the record, must keep its earlier value.
    t.bank.exec(
        u"CREATE TRIGGER refuse BEFORE UPDATE OF q ON tab_rule BEGIN SELECT RAISE(ABORT, 'locked'); END"_s);
    QuestionRecord row = record(u"Q001"_s);
    EXPECT_THROW(QuestionEditor(*t.dm).save(row, changes({u"BB0101000001"_s})), StoreError);
    EXPECT_EQ(t.bank.text(u"SELECT A2 || ecount || K3 FROM tab_answ WHERE A1 = 'Q001'"_s),
              u"B0AA0101000001"_s);
    EXPECT_EQ(t.bank.text(u"SELECT A15 FROM tab_exer WHERE A1 = 'Q001'"_s), u"题干 Q001"_s);
    EXPECT_EQ(row.A2, u"B"_s);
    EXPECT_EQ(row.ecount, 0);
}

TEST_F(QuestionEditorStore, aPointAfterAnEmptySlotIsRecountedWhenTakenOff)
{
    // Emptying K3 and moving the point to K4 means the old points must be read past the first null
    // slot. Otherwise AA..02 would keep its counter of 9.
    t.bank.exec(u"UPDATE tab_answ SET K3 = NULL, K4 = 'AA0101000002' WHERE A1 = 'Q001'"_s);
    QuestionRecord row = record(u"Q001"_s);
    QuestionEditor(*t.dm).save(row, changes({}));
    EXPECT_EQ(q(u"AA0101000002"_s), 0);
}

// A question whose content row (or shared stem row) is missing is refused, and nothing is written.
TEST_F(QuestionEditorStore, aQuestionWithoutItsTextRowIsRefused)
{
    struct Case
    {
        const char* name;
        QString key;
        QString removal;
    };
    const Case cases[] = {
        {"no content row", u"Q001"_s, u"DELETE FROM tab_exer WHERE A1 = 'Q001'"_s},
        {"no shared stem row", u"C000000000000001-01"_s, u"DELETE FROM tab_title"_s},
    };
    // Both cases run on the same fixture; each deletes a different row and saves a different key.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.bank.exec(c.removal);
        QuestionRecord row = record(c.key);
        QuestionEditor::Changes edit = changes({u"BB0101000001"_s});
        edit.sharedStem = u"改过的共用题干"_s;
        try {
            QuestionEditor(*t.dm).save(row, edit);
            ADD_FAILURE() << "saved without a text row";
        } catch (const StoreError& error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(u"无法保存"_s)) << error.what();
        }
        // Nothing was written: the edit count stays 0, no row took answer D, and BB..01 keeps the
        // fixture's 9.
        EXPECT_EQ(t.bank.integer(u"SELECT ecount FROM tab_answ WHERE A1 = ?"_s, {c.key}), 0);
        EXPECT_EQ(t.bank.integer(u"SELECT count(*) FROM tab_answ WHERE A2 = 'D'"_s), 0);
        EXPECT_EQ(q(u"BB0101000001"_s), 9);
        EXPECT_EQ(row.ecount, 0);
    }
}

TEST_F(QuestionEditorStore, anEditedQuestionIsFoundByItsNewText)
{
    struct Case
    {
        QString key;
        std::optional<QString> sharedStem;
        QString phrase;
    };
    // For the dashed key, the phrase comes from the new shared stem, so the search must see
    // tab_title text too.
    for (const Case& k : {Case{u"Q001"_s, std::nullopt, u"新题干"_s},
                          Case{u"C000000000000001-01"_s, u"改过的共用题干"_s, u"改过的共用"_s}}) {
        SCOPED_TRACE(k.key.toStdString());
        QuestionRecord row = record(k.key);
        QuestionEditor::Changes c = changes({});
        c.sharedStem = k.sharedStem;
        QuestionEditor(*t.dm).save(row, c);
        QStringList found;
        for (const QuestionSearch::Hit& hit : QuestionSearch(*t.dm).find(k.phrase))
            found.append(hit.A1);
        EXPECT_TRUE(found.contains(k.key)) << found.join(u' ').toStdString();
    }
}

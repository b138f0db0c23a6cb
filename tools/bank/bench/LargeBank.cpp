/*
 * Builds a benchmark bank in SQLite through SQLiteCpp. generate creates the schema, then chapters,
 * knowledge points, questions that cite both, type tables and papers, all in one transaction, and
 * then builds the question search index. folder makes that bank once per run, or reuses it from
 * VELMARIN_BENCH_FOLDER, and freshCopy gives each caller a numbered copy of it. leaveRunAnswers
 * and answerHalf change a bank in place through connections of their own, and generateUpgrade
 * writes a separate file that keeps only the upgrade tables, filled with a new subject 6. Codes
 * are zero-padded decimals, so every child code begins with its parent's code.
 */
#include "LargeBank.h"

#include "store/BankSchema.h"
#include "store/QuestionSearch.h"
#include "store/TDM1.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

using namespace Qt::Literals::StringLiterals;

namespace LargeBank {

namespace {

// Zero-padded decimal of at least width digits: digits(7, 2) gives "07", while digits(123, 2)
// gives "123". Fixed widths keep child codes prefix-matching and sorting under their parents.
QString digits(int value, int width)
{
    return u"%1"_s.arg(value, width, 10, QChar(u'0'));
}

// Inserts subjects "1".."5", each with four 2-character parts, ten 4-character sections per part
// and nine 6-character leaves per section, which is 5 + 20 + 200 + 1,800 = 2,025 rows. Only the
// 1,800 leaf codes are returned, in insertion order, so the first 90 are the leaves under part
// "10".
QStringList leafChapters(SQLite::Database& db)
{
    // One prepared statement is reused for every row; reset lets it run again with the new
    // bindings.
    SQLite::Statement chapter(db, "INSERT INTO tab_kmmc (C1, C1_1, C2, C7, bh) VALUES (?, ?, ?, '0', ?)");
    QStringList leaves;
    auto add = [&](const QString& code) {
        chapter.bind(1, code.toStdString());
        chapter.bind(2, (u"章节 "_s + code).toStdString());
        chapter.bind(3, (u"第 "_s + code + u" 章"_s).toStdString());
        chapter.bind(4, code.toStdString());
        chapter.exec();
        chapter.reset();
    };
    // Example: s = 1, a = 0, b = 3, c = 8 gives part "10", section "1003" and leaf "100308".
    for (int s = 1; s <= 5; ++s) {
        const QString subject = QString::number(s);
        add(subject);
        for (int a = 0; a < 4; ++a) {
            const QString part = subject + QString::number(a);
            add(part);
            for (int b = 0; b < 10; ++b) {
                const QString section = part + digits(b, 2);
                add(section);
                for (int c = 0; c < 9; ++c) {
                    add(section + digits(c, 2));
                    leaves.append(section + digits(c, 2));
                }
            }
        }
    }
    return leaves;
}

// Inserts 20 top nodes "01".."20" and 50 six-character nodes under each, such as "010049". Under
// each of those it inserts 20 twelve-character points, 20,000 in all, each naming its node in id
// and carrying a short HTML text in n. The point codes are returned in insertion order.
QStringList points(SQLite::Database& db)
{
    SQLite::Statement node(db, "INSERT INTO tab_fgmc (id, n, bh) VALUES (?, ?, ?)");
    SQLite::Statement point(db, "INSERT INTO tab_rule (ftid, id, sn, n) VALUES (?, ?, ?, ?)");
    auto addNode = [&](const QString& id) {
        node.bind(1, id.toStdString());
        node.bind(2, (u"节点 "_s + id).toStdString());
        node.bind(3, id.toStdString());
        node.exec();
        node.reset();
    };
    QStringList codes;
    for (int top = 1; top <= 20; ++top) {
        const QString id2 = digits(top, 2);
        addNode(id2);
        for (int mid = 0; mid < 50; ++mid) {
            const QString id6 = id2 + digits(mid, 4);
            addNode(id6);
            for (int p = 0; p < 20; ++p) {
                const QString code = id6 + digits(p, 6);
                point.bind(1, code.toStdString());
                point.bind(2, id6.toStdString());
                point.bind(3, (u"考点 "_s + code).toStdString());
                point.bind(4, (u"<p>考点 "_s + code + u" 的内容。</p>"_s).toStdString());
                point.exec();
                point.reset();
                codes.append(code);
            }
        }
    }
    return codes;
}

// Inserts Questions rows into tab_answ, each with a tab_exer row holding an HTML stem and
// explanation under the same key. Afterwards each chapter's C3 is set to the number of questions
// whose A10 begins with its C1.
void questions(SQLite::Database& db, const QStringList& leaves, const QStringList& pointCodes)
{
    SQLite::Statement answ(db, "INSERT INTO tab_answ (A1, A2, A2_1, A10, A13, xx, K3, K4, K5) "
                               "VALUES (?, ?, 4, ?, ?, ?, ?, ?, ?)");
    SQLite::Statement exer(db, "INSERT INTO tab_exer (A1, A15, jx) VALUES (?, ?, ?)");
    // types and answers are indexed by the same i % 4, so type 61 always gets a one-letter answer,
    // and 65 and 66 get several letters.
    const int types[] = {61, 65, 66, 61};
    const char* answers[] = {"B", "ACD", "AB", "C"};
    // 100,000 questions over 1,800 leaves; the 2-character part "10" has 90 leaves and gets 5,000.
    for (int i = 0; i < Questions; ++i) {
        const int part = i / 5000;     // 20 parts of 5,000 questions
        const int leafInPart = i % 90; // 90 leaves per part
        // Example: i = 5,123 gives part 1 and leafInPart 83, so leaves[173], a leaf under part
        // "11".
        const QString leaf = leaves[part * 90 + leafInPart];
        // The six-digit i makes each key unique; for example i = 0 in leaf "100000" gives
        // "Q100000000000".
        const QString key = u"Q"_s + leaf + digits(i, 6);
        answ.bind(1, key.toStdString());
        answ.bind(2, answers[i % 4]);
        answ.bind(3, leaf.toStdString());
        answ.bind(4, types[i % 4]);
        answ.bind(5, i);
        // Question i cites i % 3 + 1 points in K3..K5; for example, i = 5 cites point indexes 35,
        // 48 and 61. Unused columns are bound to NULL explicitly, because reset keeps the previous
        // question's bindings.
        for (int k = 0; k < 3; ++k) {
            if (k <= i % 3)
                answ.bind(6 + k, pointCodes[(i * 7 + k * 13) % pointCodes.size()].toStdString());
            else
                answ.bind(6 + k);
        }
        answ.exec();
        answ.reset();
        exer.bind(1, key.toStdString());
        exer.bind(2,
                  (u"<p>第 "_s + QString::number(i) + u" 题的题干，选项 A、B、C、D。</p>"_s).toStdString());
        exer.bind(3, (u"<p>解析 "_s + QString::number(i) + u"</p>"_s).toStdString());
        exer.exec();
        exer.reset();
    }
    // The prefix match counts sub-chapters too: "10" gets 5,000, subject "1" gets its four parts'
    // 20,000, and a leaf of part "10" gets 55 or 56.
    db.exec(
        "UPDATE tab_kmmc SET C3 = (SELECT count(*) FROM tab_answ WHERE substr(A10, 1, length(tab_kmmc.C1)) = "
        "tab_kmmc.C1)");
}

// Each subject's type table gets the three type codes used in questions, with their names. Then
// 200 papers tab_exam1..tab_exam200 are inserted, with A3_1 holding n.
void typesAndPapers(SQLite::Database& db)
{
    for (int s = 1; s <= 5; ++s) {
        db.exec(
            (u"INSERT INTO "_s + BankSchema::typeTableName(s) +
             u" (A1, B1, B2, B3, time) VALUES (61, '单项选择题', 30, 1, 1), (65, '多项选择题', 40, 1, 1.5),"
             u" (66, '不定项选择题', 30, 1, 1.5)"_s)
                .toStdString());
    }
    SQLite::Statement paper(
        db, "INSERT INTO tab_cj (A1, A3, A3_1, D1, A6, D2) VALUES (?, ?, ?, '2026-11-01', 80, "
            "'1:10:00')");
    for (int n = 1; n <= 200; ++n) {
        const QString name = u"tab_exam"_s + QString::number(n);
        paper.bind(1, name.toStdString());
        paper.bind(2, (u"2026年11月01日Velmaret["_s + QString::number(n) + u"]"_s).toStdString());
        paper.bind(3, n);
        paper.exec();
        paper.reset();
    }
}

// Fills an upgrade file with subject 6. Chapters "6", "60" and "6000" carry count in C3, and 100
// leaves "600000".."600099" carry count / 100; bh is each code behind a leading 9. It adds nodes
// "90" and "900000" with 2,000 points, then count questions spread over the leaves in turn, each
// citing one point, with stems that include an image.
void upgradeContent(SQLite::Database& db, int count)
{
    SQLite::Statement chapter(db,
                              "INSERT INTO tab_kmmc (C1, C1_1, C2, C3, C7, bh) VALUES (?, ?, ?, ?, '0', ?)");
    auto addChapter = [&](const QString& code, int questions) {
        chapter.bind(1, code.toStdString());
        chapter.bind(2, (u"升级 "_s + code).toStdString());
        chapter.bind(3, (u"升级章节 "_s + code).toStdString());
        chapter.bind(4, questions);
        chapter.bind(5, (u"9"_s + code).toStdString());
        chapter.exec();
        chapter.reset();
    };
    constexpr int Leaves = 100;
    addChapter(u"6"_s, count);
    addChapter(u"60"_s, count);
    addChapter(u"6000"_s, count);
    // Leaves get count / 100 by integer division, for example 10 each when count = 1,000.
    for (int leaf = 0; leaf < Leaves; ++leaf)
        addChapter(u"6000"_s + digits(leaf, 2), count / Leaves);

    SQLite::Statement node(db, "INSERT INTO tab_fgmc (id, n, bh) VALUES (?, ?, ?)");
    SQLite::Statement point(db, "INSERT INTO tab_rule (ftid, id, sn, n, q) VALUES (?, ?, ?, ?, 5)");
    for (const QString& id : {u"90"_s, u"900000"_s}) {
        node.bind(1, id.toStdString());
        node.bind(2, (u"升级节点 "_s + id).toStdString());
        node.bind(3, id.toStdString());
        node.exec();
        node.reset();
    }
    for (int p = 0; p < 2000; ++p) {
        const QString code = u"900000"_s + digits(p, 6);
        point.bind(1, code.toStdString());
        point.bind(2, u"900000"_s.toStdString());
        point.bind(3, (u"升级考点 "_s + code).toStdString());
        point.bind(4, (u"<p>升级考点 "_s + code + u" 的<b>内容</b>。</p>"_s).toStdString());
        point.exec();
        point.reset();
    }

    SQLite::Statement answ(
        db, "INSERT INTO tab_answ (A1, A2, A2_1, A10, A13, xx, K3) VALUES (?, 'B', 4, ?, 61, ?, ?)");
    SQLite::Statement exer(db, "INSERT INTO tab_exer (A1, A15, jx) VALUES (?, ?, ?)");
    // Example: i = 2,345 goes to leaf "600045" with key "Q600045002345" and cites point
    // "900000000345".
    for (int i = 0; i < count; ++i) {
        const QString leaf = u"6000"_s + digits(i % Leaves, 2);
        const QString key = u"Q"_s + leaf + digits(i, 6);
        answ.bind(1, key.toStdString());
        answ.bind(2, leaf.toStdString());
        answ.bind(3, i);
        answ.bind(4, (u"900000"_s + digits(i % 2000, 6)).toStdString());
        answ.exec();
        answ.reset();
        exer.bind(1, key.toStdString());
        exer.bind(2, (u"<p>升级第 "_s + QString::number(i) +
                      u" 题的题干：<img src=\"pic/figure.png\"> 选项 A、B、C、D。</p>"_s)
                         .toStdString());
        exer.bind(3, (u"<p>升级解析 "_s + QString::number(i) + u"</p>"_s).toStdString());
        exer.exec();
        exer.reset();
    }
    // This tab_sj row differs from the one generate writes, ('BENCH', 'BENCH').
    db.exec("INSERT INTO tab_sj VALUES ('BENCH-UP1', 'BENCH')");
}

} // namespace

// Removes any old file, creates the full schema, then drops the tables an upgrade does not carry
// before filling it. Everything runs in one transaction, so an exception before commit lets
// SQLiteCpp's Transaction roll back, and the many inserts are not committed one by one.
void generateUpgrade(const QString& path, int questions)
{
    QFile::remove(path);
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    SQLite::Transaction transaction(db);
    BankSchema::create(db);
    for (const QString& table : BankSchema::nonUpgradeTables())
        db.exec("DROP TABLE " + table.toStdString());
    upgradeContent(db, questions);
    transaction.commit();
}

// Order matters: chapters and point codes must exist before questions refers to them, and the
// search index is built after the questions so that it covers them.
void generate(const QString& folder)
{
    QDir(folder).mkpath(u"data"_s);
    const QString path = TDM1::bankPathIn(folder);
    QFile::remove(path);
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // This is set before the transaction opens, because SQLite does not switch into WAL mode
    // inside a transaction.
    db.exec("PRAGMA journal_mode=WAL");
    SQLite::Transaction transaction(db);
    BankSchema::create(db);
    db.exec("INSERT INTO tab_plan VALUES (0, 50, 60, '2027-06-19', 60, 7200)");
    db.exec("INSERT INTO tab_sj VALUES ('BENCH', 'BENCH')");
    const QStringList leaves = leafChapters(db);
    const QStringList codes = points(db);
    questions(db, leaves, codes);
    typesAndPapers(db);
    QuestionSearch::buildIndex(db);
    transaction.commit();
    // ANALYZE runs after the commit, so its statistics describe the full bank.
    db.exec("ANALYZE");
}

// This uses the same prefix test as the C3 count, so a chapter's set holds C3 rows. ?1 is bound
// once and used twice.
PracticeStatement questionsUnder(const QString& chapter)
{
    return {u"SELECT * FROM tab_answ WHERE substr(A10, 1, length(?1)) = ?1 ORDER BY A1"_s, {chapter}};
}

// Matches A10 exactly, so only that leaf's questions change, not those of chapters above it.
void leaveRunAnswers(const QString& folder, const QString& leafChapter)
{
    SQLite::Database db(TDM1::bankPathIn(folder).toStdString(), SQLite::OPEN_READWRITE);
    SQLite::Statement update(db, "UPDATE tab_answ SET E2_1 = 'A' WHERE A10 = ?");
    update.bind(1, leafChapter.toStdString());
    update.exec();
}

// Example: rowid 20 gets E1 21 days before today, E3 = 7, E2 = 'A' and E4 = -3. Rowid 22 gets E1
// 23 days back, E3 = 2, E2 = A2 and E4 = 0. 'A' equals none of the four A2 values generate stores,
// so every tenth row ends with E2 differing from A2.
void answerHalf(const QString& folder, const QDate& today)
{
    SQLite::Database db(TDM1::bankPathIn(folder).toStdString(), SQLite::OPEN_READWRITE);
    SQLite::Transaction transaction(db);
    // Keys are numbered, so rowid parity picks every second question across all chapters.
    SQLite::Statement answer(db, "UPDATE tab_answ SET E1 = date(?1, '-' || (1 + rowid % 120) || ' days'),"
                                 " E3 = 1 + rowid % 7, E2 = CASE WHEN rowid % 10 = 0 THEN 'A' ELSE A2 END,"
                                 " E4 = CASE WHEN rowid % 10 = 0 THEN -3 ELSE 0 END WHERE rowid % 2 = 0");
    answer.bind(1, today.toString(Qt::ISODate).toStdString());
    answer.exec();
    transaction.commit();
}

// The bank is made on the first call only, and later calls return the same path, which ends with a
// slash. If VELMARIN_BENCH_FOLDER is set and its bank file exists, that bank is reused as is.
// Otherwise the bank is generated there, or in a temporary directory that lives until the program
// exits.
const QString& folder()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString kept = qEnvironmentVariable("VELMARIN_BENCH_FOLDER");
        const QString where = kept.isEmpty() ? dir.path() + u'/' : kept + u'/';
        if (kept.isEmpty() || !QFile::exists(TDM1::bankPathIn(where)))
            generate(where);
        return where;
    }();
    return path;
}

QString freshCopy()
{
    // Each call makes a new numbered folder "1/", "2/", ... under one temporary directory, so
    // copies never collide. Calling folder() first makes sure the source bank exists.
    static QTemporaryDir copies;
    static int next = 0;
    const QString copy = copies.path() + u"/"_s + QString::number(++next) + u"/"_s;
    QDir(copy).mkpath(u"data"_s);
    QFile::copy(TDM1::bankPathIn(folder()), TDM1::bankPathIn(copy));
    return copy;
}

} // namespace LargeBank

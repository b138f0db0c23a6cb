// Merging upgrade files made by the bank builder, and hostile variants of them
// made by hand: each refusal leaves the bank exactly as it was.
#include "BankCommand.h"
#include "FakeClock.h"
#include "SourceFolder.h"

#include "store/QuestionSearch.h"
#include "store/StatementBinding.h"
#include "store/TDM1.h"
#include "store/UpgradeMerge.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Base bank: two questions. Only Q1 has options and a point reference, 010101000001, which the
// upgrade's Q101 refers to again.
const char16_t* const BaseQuestions = uR"json(
  { "A1": "Q1", "A10": "100101", "A13": 61, "stem": "甲", "options": ["一", "二"], "A2": "A", "K": ["010101000001"] },
  { "A1": "Q2", "A10": "100102", "A13": 62, "stem": "乙", "A2": "B" }
)json";

// Upgrade source: one new chapter, catalogue node and point, and three questions. Q101 and Q102
// sit in the new chapter, and Q103 is added to the base chapter 100101.
const char16_t* const Upgrade = uR"json({
  "product": { "cpbs": "TEST-PRODUCT", "sjbs": "TEST-PRODUCT-UP1" },
  "chapters": [ { "C1": "100103", "C2": "新增章节", "C7": "0", "bh": "045" } ],
  "catalogue": [ { "id": "010103", "n": "新增节点", "bh": "035" } ],
  "points": [ { "ftid": "010103000001", "sn": "新增考点", "n": "新增考点的<b>内容</b>" } ],
  "questions": [
    { "A1": "Q101", "A10": "100103", "A13": 61, "stem": "鹦鹉螺的壳", "options": ["一", "二", "三"], "A2": "C",
      "K": ["010103000001", "010101000001"], "jx": "解析<img src=\"pic/ok.png\">" },
    { "A1": "Q102", "A10": "100103", "A13": 65, "stem": "新题二", "options": ["一", "二", "三"], "A2": "AC",
      "K": ["010103000001"] },
    { "A1": "Q103", "A10": "100101", "A13": 62, "stem": "新题三", "A2": "A", "K": ["010101000002"] }
  ]
})json";

// A non-success exit fails the current test and prints the errors the command wrote, but the code
// is still returned so callers can assert on it.
int build(const QStringList& arguments)
{
    QString errors;
    QTextStream stream(&errors);
    const int exitCode = BankCommand::run(arguments, stream);
    EXPECT_EQ(exitCode, BankCommand::Success) << errors.toStdString();
    return exitCode;
}

// Opens its own read-write connection, so several semicolon-separated statements can run on a file
// outside TDM1.
void exec(const QString& file, const QString& sql)
{
    SQLite::Database db(file.toStdString(), SQLite::OPEN_READWRITE);
    db.exec(sql.toStdString());
}

// The same upgrade file rewritten in UTF-16: every table and row copied into a new file.
void rewriteAsUtf16(const QString& file)
{
    // Writes to a side file, which replaces the original only after both connections close at the
    // end of the inner block.
    const QString copy = file + u".utf16"_s;
    {
        SQLite::Database from(file.toStdString(), SQLite::OPEN_READONLY);
        SQLite::Database to(copy.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // SQLite only accepts a new encoding before the database has any content, so this must
        // come before the first table is created.
        to.exec("PRAGMA encoding = 'UTF-16le'");
        SQLite::Statement tables(from, "SELECT name, sql FROM sqlite_master WHERE type = 'table'");
        while (tables.executeStep()) {
            const std::string name = tables.getColumn(0).getString();
            // Each table is recreated from its stored CREATE statement, keeping its columns and
            // constraints.
            to.exec(tables.getColumn(1).getString());
            SQLite::Statement rows(from, "SELECT * FROM \"" + name + "\"");
            // One placeholder per column of the source table.
            std::string list = "?";
            for (int i = 1; i < rows.getColumnCount(); ++i)
                list += ", ?";
            SQLite::Statement insert(to, "INSERT INTO \"" + name + "\" VALUES (" + list + ")");
            while (rows.executeStep()) {
                for (int i = 0; i < rows.getColumnCount(); ++i) {
                    const SQLite::Column value = rows.getColumn(i);
                    // NULLs stay NULL and every other value is bound as text.
                    if (value.isNull())
                        insert.bind(i + 1);
                    else
                        insert.bind(i + 1, value.getString());
                }
                insert.exec();
                // Reset so the same insert can bind the next row.
                insert.reset();
            }
        }
    }
    QFile::remove(file);
    QFile::rename(copy, file);
}

// An unreadable or missing file gives an empty digest.
QByteArray digest(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(in.readAll(), QCryptographicHash::Sha256)
                                        : QByteArray();
}

// Builds a base bank into program/data, builds an upgrade file against that bank, and opens a TDM1
// on the bank before each test.
class Merge : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_base.header().questions(u"10-questions.json"_s, QString::fromUtf16(BaseQuestions));
        QDir(m_base.outPath(u"program"_s)).mkpath(u"data"_s);
        m_bankPath = TDM1::bankPathIn(m_base.outPath(u"program"_s));
        ASSERT_EQ(build({u"build"_s, m_base.path(), m_bankPath}), BankCommand::Success);
        m_upgrade.file(u"upgrade.json"_s, QString::fromUtf16(Upgrade));
        m_file = upgradeFile(u"upgrade.mdb"_s);
        m_dm = std::make_unique<TDM1>(m_base.outPath(u"program"_s), m_bankPath, m_clock);
        // A failed open reports TDM1's own error text.
        ASSERT_EQ(m_dm->successFlag(), 1) << m_dm->openError().toStdString();
    }

    // A fresh upgrade file made by the builder against the bank.
    QString upgradeFile(const QString& name)
    {
        const QString out = m_upgrade.outPath(name);
        // --base ties the upgrade to this bank, and --force overwrites an existing output file.
        build({u"upgrade"_s, m_upgrade.path(), out, u"--base"_s, m_bankPath, u"--force"_s});
        return out;
    }

    UpgradeMerge::Result merge(const QString& path) { return UpgradeMerge::run(*m_dm, path); }

    // A separate read-only connection per query sees only what the merge has committed. "<no row>"
    // marks an empty result.
    QString bankText(const QString& sql)
    {
        SQLite::Database db(m_bankPath.toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement statement(db, sql.toStdString());
        return statement.executeStep() ? StatementBinding::text(statement, 0) : u"<no row>"_s;
    }

    // Every table the merge writes, by its rows: what "exactly as before" is compared on.
    QString bankState()
    {
        QStringList parts;
        for (const char* table :
             {"tab_kmmc", "tab_exer", "tab_answ", "tab_rule", "tab_fgmc", "tab_sj", "question_search_key"})
            parts.append(bankText(u"SELECT count(*) FROM "_s + QString::fromLatin1(table)));
        parts.append(bankText(u"SELECT group_concat(C1 || ':' || C3) FROM tab_kmmc"_s));
        return parts.join(u' ');
    }

    FakeClock m_clock;
    SourceFolder m_base;
    SourceFolder m_upgrade;
    QString m_bankPath;
    QString m_file;
    std::unique_ptr<TDM1> m_dm;
};

TEST_F(Merge, appendsEveryRowRecordsTheUpgradeAndRefusesTheSameFileAfterwards)
{
    // Taken before the merge to show later that the file was only read.
    const QByteArray fileBefore = digest(m_file);
    const UpgradeMerge::Result merged = merge(m_file);
    ASSERT_EQ(merged.outcome, UpgradeMerge::Outcome::Merged) << merged.message.toStdString();
    EXPECT_TRUE(merged.message.startsWith(u"升级成功！\n"_s));
    // The three questions of the upgrade.
    EXPECT_EQ(merged.questions, 3);

    // The backup was taken before the merge: a sound bank without the new rows.
    ASSERT_TRUE(QFileInfo(merged.backupPath).isFile());
    EXPECT_TRUE(merged.message.contains(merged.backupPath));
    {
        SQLite::Database backup(merged.backupPath.toStdString(), SQLite::OPEN_READONLY);
        // The backup holds only the two base questions.
        EXPECT_EQ(backup.execAndGet("SELECT count(*) FROM tab_answ").getInt(), 2);
    }

    // tab_exer, tab_answ and question_search_key each hold 5 rows, two base plus three merged, and
    // tab_sj gains the upgrade's record.
    EXPECT_TRUE(bankState().startsWith(u"10 5 5 4 4 2 5 "_s)) << bankState().toStdString();
    EXPECT_EQ(bankText(u"SELECT A10 || ' ' || A13 || ' ' || A2 || ' ' || K3 || ' ' || K4 FROM tab_answ"
                       u" WHERE A1 = 'Q101'"_s),
              u"100103 61 C 010103000001 010101000001"_s);
    EXPECT_EQ(
        bankText(u"SELECT group_concat(sjbs || '/' || cpbs) FROM tab_sj WHERE sjbs = 'TEST-PRODUCT-UP1'"_s),
        u"TEST-PRODUCT-UP1/TEST-PRODUCT"_s);
    // Counters of rows already in the bank are not raised; the new chapter brings its own.
    EXPECT_EQ(bankText(u"SELECT C3 FROM tab_kmmc WHERE C1 = '1001'"_s), u"2"_s);
    EXPECT_EQ(bankText(u"SELECT C3 FROM tab_kmmc WHERE C1 = '100103'"_s), u"2"_s);
    // The search finds a merged question by its stem.
    const QVector<QuestionSearch::Hit> hits = QuestionSearch(*m_dm).find(u"鹦鹉螺"_s);
    ASSERT_EQ(hits.size(), 1);
    EXPECT_EQ(hits[0].A1, u"Q101"_s);

    // Nothing was written into or beside the file.
    EXPECT_EQ(digest(m_file), fileBefore);
    // No journal or other side file named after the upgrade file was left beside it.
    EXPECT_EQ(QDir(QFileInfo(m_file).absolutePath()).entryList({u"upgrade.mdb*"_s}, QDir::Files),
              QStringList{u"upgrade.mdb"_s});

    const QString after = bankState();
    // Checked twice, so a refusal also leaves nothing that would change the next attempt.
    for (int again = 0; again < 2; ++again) {
        const UpgradeMerge::Result refused = merge(m_file);
        EXPECT_EQ(refused.outcome, UpgradeMerge::Outcome::AlreadyMerged);
        EXPECT_EQ(refused.message, u"您已升级过了！"_s);
        EXPECT_EQ(bankState(), after);
    }
}

TEST_F(Merge, aPathWithQuotesBlanksAndChineseWorks)
{
    // Blanks, quotes, a percent escape, '#' and '?' all need quoting or escaping if the path is
    // passed on as text.
    const QString folder = m_upgrade.outPath(u"下载 的 'files' %20"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + u"/题库 升级's #1?.mdb"_s;
    ASSERT_TRUE(QFile::copy(m_file, path));
    const UpgradeMerge::Result merged = merge(path);
    EXPECT_EQ(merged.outcome, UpgradeMerge::Outcome::Merged) << merged.message.toStdString();
    EXPECT_EQ(bankText(u"SELECT count(*) FROM tab_answ"_s), u"5"_s);
}

// A bank whose search index could not be built still takes the upgrade.
TEST_F(Merge, aBankWithoutTheSearchIndexStillMerges)
{
    // Both search tables are removed, so the merge must not depend on them.
    exec(m_bankPath, u"DROP TABLE question_search; DROP TABLE question_search_key"_s);
    const UpgradeMerge::Result merged = merge(m_file);
    EXPECT_EQ(merged.outcome, UpgradeMerge::Outcome::Merged) << merged.message.toStdString();
    EXPECT_EQ(bankText(u"SELECT count(*) FROM tab_answ"_s), u"5"_s);
}

TEST_F(Merge, columnsAreCopiedByNameWhateverTheirOrderInTheFile)
{
    // The same rows, the table declared with its columns in reverse order.
    exec(m_file, u"ALTER TABLE tab_exer RENAME TO old_exer;"
                 u"CREATE TABLE tab_exer (jx TEXT, A15 TEXT, A1 TEXT PRIMARY KEY);"
                 u"INSERT INTO tab_exer (jx, A15, A1) SELECT jx, A15, A1 FROM old_exer;"
                 u"DROP TABLE old_exer;"_s);
    const UpgradeMerge::Result merged = merge(m_file);
    ASSERT_EQ(merged.outcome, UpgradeMerge::Outcome::Merged) << merged.message.toStdString();
    EXPECT_TRUE(bankText(u"SELECT A15 FROM tab_exer WHERE A1 = 'Q101'"_s).contains(u"鹦鹉螺"_s));
    EXPECT_TRUE(bankText(u"SELECT jx FROM tab_exer WHERE A1 = 'Q101'"_s).contains(u"解析"_s));
}

// One hostile upgrade file: name picks how the file is spoiled, and the rest is the outcome and
// message the merge must give.
struct HostileFile
{
    const char* name;
    // Applied to a valid upgrade file; empty for the cases that replace the file.
    QString sql;
    UpgradeMerge::Outcome outcome;
    QString headline;
    QString detail; // a part of the second line
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const HostileFile& c, std::ostream* os)
{
    *os << c.name;
}

// Reuses the Merge fixture with a HostileFile parameter for each instance.
class Refusal : public Merge, public ::testing::WithParamInterface<HostileFile>
{
};

TEST_P(Refusal, leavesTheBankExactlyAsItWas)
{
    const HostileFile& c = GetParam();
    const QString name = QString::fromLatin1(c.name);
    // Five names replace or rewrite the file itself. Every other case runs its SQL on a valid
    // upgrade file.
    if (name == u"notADatabase"_s) {
        QFile text(m_file);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Writes plain text, with no database header, over the whole file.
        text.write(QByteArray("这不是数据库。").repeated(400));
    } else if (name == u"damagedPages"_s) {
        QFile file(m_file);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The file needs more than three 4096-byte blocks so that the damage lands inside it and
        // not at its end.
        ASSERT_GT(file.size(), 3 * 4096);
        // Overwrites 3000 bytes starting 8 bytes past the 4096th byte, well after the 100-byte
        // SQLite header, so the file still opens as a database.
        file.seek(4096 + 8);
        file.write(QByteArray(3000, '\xA5'));
    } else if (name == u"missingFile"_s) {
        QFile::remove(m_file);
    } else if (name == u"pipe"_s) {
        QFile::remove(m_file);
        // A named pipe at the same path is opened without being deleted first.
        ASSERT_EQ(::mkfifo(QFile::encodeName(m_file).constData(), 0600), 0);
    } else if (name == u"utf16"_s) {
        rewriteAsUtf16(m_file);
    } else {
        exec(m_file, c.sql);
    }
    const QString before = bankState();
    // Counts the backup folder before the merge, for the comparison after it.
    const int backupsBefore =
        int(QDir(QFileInfo(m_bankPath).absolutePath() + u"/backup"_s).entryList(QDir::Files).size());

    const UpgradeMerge::Result result = merge(m_file);
    EXPECT_EQ(result.outcome, c.outcome) << result.message.toStdString();
    EXPECT_TRUE(result.message.startsWith(c.headline)) << result.message.toStdString();
    EXPECT_TRUE(result.message.contains(c.detail)) << result.message.toStdString();
    // Every refusal leaves all rows the merge writes exactly as they were.
    EXPECT_EQ(bankState(), before);
    // Only a refusal found while appending has cost a backup.
    if (result.backupPath.isEmpty()) {
        EXPECT_EQ(
            int(QDir(QFileInfo(m_bankPath).absolutePath() + u"/backup"_s).entryList(QDir::Files).size()),
            backupsBefore);
    }
}

using O = UpgradeMerge::Outcome;

// The cases run in the order a merge would meet them: opening the file, checking its product and
// upgrade id, then the content checks while appending, which end in Failed. The name lambda makes
// each case's name its test name.
INSTANTIATE_TEST_SUITE_P(
    HostileFiles, Refusal,
    ::testing::Values(
        HostileFile{"missingFile", {}, O::CannotOpen, u"无法打开升级文件！\n"_s, u"文件不存在"_s},
        HostileFile{"notADatabase", {}, O::CannotOpen, u"无法打开升级文件！\n"_s, u"upgrade.mdb"_s},
        // Would block the open for ever.
        HostileFile{"pipe", {}, O::CannotOpen, u"无法打开升级文件！\n"_s, u"不是普通文件"_s},
        // Its texts would be copied as UTF-16 bytes into a UTF-8 bank, unseen by the picture rule.
        HostileFile{"utf16", {}, O::CannotOpen, u"无法打开升级文件！\n"_s, u"UTF-16le"_s},
        HostileFile{"damagedPages", {}, O::CannotOpen, u"无法打开升级文件！\n"_s, u"upgrade.mdb"_s},
        HostileFile{"withoutSj", u"DROP TABLE tab_sj"_s, O::CannotOpen, u"无法打开升级文件！\n"_s,
                    u"缺少数据表 tab_sj"_s},
        HostileFile{"sjIsAView",
                    u"DROP TABLE tab_sj; CREATE VIEW tab_sj AS SELECT 'X' AS sjbs, 'TEST-PRODUCT' AS cpbs"_s,
                    O::CannotOpen, u"无法打开升级文件！\n"_s, u"view"_s},
        HostileFile{"otherProduct",
                    u"UPDATE tab_sj SET cpbs = 'OTHER-PRODUCT'"_s,
                    O::Foreign,
                    u"升级文件不属于本软件！"_s,
                    {}},
        HostileFile{"emptySj", u"DELETE FROM tab_sj"_s, O::Foreign, u"升级文件不属于本软件！"_s, {}},
        HostileFile{"blankUpgradeId",
                    u"UPDATE tab_sj SET sjbs = '  '"_s,
                    O::Foreign,
                    u"升级文件不属于本软件！"_s,
                    {}},
        HostileFile{"baseUpgradeId",
                    u"UPDATE tab_sj SET sjbs = 'test-product-base'"_s,
                    O::AlreadyMerged,
                    u"您已升级过了！"_s,
                    {}},
        // tab_kmmc and tab_exer are appended before the duplicate in tab_answ stops the merge.
        HostileFile{"duplicateQuestionKey",
                    u"UPDATE tab_answ SET A1 = 'Q2' WHERE A1 = 'Q103';"
                    u"UPDATE tab_exer SET A1 = 'Q2x' WHERE A1 = 'Q103'"_s,
                    O::Failed, u"升级失败！\n"_s, u"tab_answ 中的“Q2”在题库中已有"_s},
        HostileFile{"catalogueNodeInBank", u"UPDATE tab_fgmc SET id = '01'"_s, O::Failed, u"升级失败！\n"_s,
                    u"tab_fgmc 中的“01”在题库中已有"_s},
        HostileFile{"pointsAreAView",
                    u"DROP TABLE tab_rule; CREATE VIEW tab_rule (ftid, id, sn, n, q, q1, q2, q4) AS"
                    u" SELECT 'x', 'x', 'x', 'x', 0, 0, 0, 0"_s,
                    O::Failed, u"升级失败！\n"_s, u"tab_rule 不是普通的数据表（view）"_s},
        HostileFile{"triggerOnChapters",
                    u"CREATE TRIGGER t AFTER INSERT ON tab_kmmc BEGIN DELETE FROM tab_exer; END"_s, O::Failed,
                    u"升级失败！\n"_s, u"tab_kmmc 不是普通的数据表（trigger）"_s},
        HostileFile{"missingContentTable", u"DROP TABLE tab_fgmc"_s, O::Failed, u"升级失败！\n"_s,
                    u"缺少数据表 tab_fgmc"_s},
        HostileFile{"extraColumn", u"ALTER TABLE tab_answ ADD COLUMN extra TEXT"_s, O::Failed,
                    u"升级失败！\n"_s, u"数据表 tab_answ 的列与题库不符"_s},
        HostileFile{
            "foreignPicture",
            u"UPDATE tab_exer SET jx = '<p>见图<img width=\"1\" src=\"/etc/passwd\"></p>' WHERE A1 = 'Q102'"_s,
            O::Failed, u"升级失败！\n"_s, u"“/etc/passwd”"_s},
        HostileFile{"oversizedValue", u"UPDATE tab_exer SET jx = randomblob(17000000) WHERE A1 = 'Q101'"_s,
                    O::Failed, u"升级失败！\n"_s, u"too big"_s},
        HostileFile{"pictureAsBlob", u"UPDATE tab_rule SET n = CAST('<img src=''file:///x''>' AS BLOB)"_s,
                    O::Failed, u"升级失败！\n"_s, u"“file:///x”"_s}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace

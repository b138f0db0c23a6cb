// An upgrade file holds exactly the merged tables with the bank's columns, its
// own identity row and counters of its own rows, and merges into a bank of the
// same source family column for column.
#include "BankCommand.h"
#include "BankWriter.h"
#include "SourceFolder.h"

#include "store/BankSchema.h"
#include "store/StatementBinding.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// Builds a base bank from two questions, runs the upgrade subcommand on an upgrade JSON against
// it, and inspects the written file with SQLite. The UpgradeFile fixture builds the base bank in
// SetUp and places the upgrade source. writeUpgrade runs upgrade with --base pointing at that
// bank, and columnsOf and text read schema and single values back. The parameterised suites reuse
// the fixture: UpgradeRefusal swaps in bad JSON and checks the named entry and its message.
// UpgradeGuard prepares files around the bank or the output and checks that a refused command
// leaves every file under both folders byte for byte as it was.
const char16_t* const BaseQuestions = uR"json(
  { "A1": "Q1", "A10": "100101", "A13": 61, "stem": "甲", "options": ["一", "二"], "A2": "A", "K": ["010101000001"] },
  { "A1": "Q2", "A10": "100102", "A13": 62, "stem": "乙", "A2": "B" }
)json";

// A new leaf under the existing section 1001, a new node and point, and questions
// citing new and existing points, one of them filed under an existing chapter.
const char16_t* const Upgrade = uR"json({
  "product": { "cpbs": "TEST-PRODUCT", "sjbs": "TEST-PRODUCT-UP1" },
  "chapters": [ { "C1": "100103", "C2": "新增章节", "C7": "0", "bh": "045" } ],
  "catalogue": [ { "id": "010103", "n": "新增节点", "bh": "035" } ],
  "points": [ { "ftid": "010103000001", "sn": "新增考点", "n": "新增考点的<b>内容</b>" } ],
  "questions": [
    { "A1": "Q101", "A10": "100103", "A13": 61, "stem": "新题一", "options": ["一", "二", "三"], "A2": "C",
      "K": ["010103000001", "010101000001"], "jx": "解析" },
    { "A1": "Q102", "A10": "100103", "A13": 65, "stem": "新题二", "options": ["一", "二", "三"], "A2": "AC",
      "K": ["010103000001"] },
    { "A1": "Q103", "A10": "100101", "A13": 62, "stem": "新题三", "A2": "A", "K": ["010101000002"] }
  ]
})json";

// Runs one subcommand with a single message stream, stores the exit code through the pointer and
// returns the messages.
QString run(const QStringList& arguments, int* exitCode)
{
    QString errors;
    QTextStream stream(&errors);
    *exitCode = BankCommand::run(arguments, stream);
    return errors;
}

class UpgradeFile : public ::testing::Test
{
protected:
    // The base bank goes into the base source's output folder as KX50418.mdb. The upgrade JSON
    // goes into a separate source whose output folder receives upgrade.mdb, so the bank and the
    // output live in different folders.
    void SetUp() override
    {
        m_base.header().questions(u"10-questions.json"_s, QString::fromUtf16(BaseQuestions));
        m_bank = m_base.outPath(u"KX50418.mdb"_s);
        int exitCode = -1;
        const QString errors = run({u"build"_s, m_base.path(), m_bank}, &exitCode);
        ASSERT_EQ(exitCode, BankCommand::Success) << errors.toStdString();
        m_upgrade.file(u"upgrade.json"_s, QString::fromUtf16(Upgrade));
        m_out = m_upgrade.outPath(u"upgrade.mdb"_s);
    }

    // Writes the upgrade file against the base bank; messages are handed back only when a pointer
    // is given.
    int writeUpgrade(QString* errors = nullptr)
    {
        int exitCode = -1;
        const QString message = run({u"upgrade"_s, m_upgrade.path(), m_out, u"--base"_s, m_bank}, &exitCode);
        if (errors)
            *errors = message;
        return exitCode;
    }

    static QStringList columnsOf(SQLite::Database& db, const QString& schema, const QString& table)
    {
        SQLite::Statement info(db, "SELECT name || ' ' || type FROM pragma_table_info(?, ?)");
        StatementBinding::bindText(info, 1, table);
        StatementBinding::bindText(info, 2, schema);
        QStringList columns;
        while (info.executeStep())
            columns.append(StatementBinding::text(info, 0));
        return columns;
    }

    // Returns the first column of the first row as text, or <no row> so that an empty result shows
    // up in a failed comparison.
    static QString text(SQLite::Database& db, const char* sql)
    {
        SQLite::Statement statement(db, sql);
        return statement.executeStep() ? StatementBinding::text(statement, 0) : u"<no row>"_s;
    }

    SourceFolder m_base;
    SourceFolder m_upgrade;
    QString m_bank;
    QString m_out;
};

TEST_F(UpgradeFile, HoldsExactlyTheMergedTablesAndItsIdentity)
{
    QString errors;
    ASSERT_EQ(writeUpgrade(&errors), BankCommand::Success) << errors.toStdString();
    SQLite::Database up(m_out.toStdString(), SQLite::OPEN_READONLY);
    // The sorted table names must be exactly these six, so the upgrade file carries no other
    // table.
    EXPECT_EQ(text(up,
                   "SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master WHERE type = 'table'"
                   " ORDER BY name)"),
              u"tab_answ,tab_exer,tab_fgmc,tab_kmmc,tab_rule,tab_sj"_s);
    // One identity row joining the upgrade's sjbs to the product's cpbs, both taken from the JSON
    // product entry.
    EXPECT_EQ(text(up, "SELECT group_concat(sjbs || '/' || cpbs) FROM tab_sj"),
              u"TEST-PRODUCT-UP1/TEST-PRODUCT"_s);
    // The file is left in rollback-journal mode with no -wal file beside it.
    EXPECT_EQ(text(up, "PRAGMA journal_mode"), u"delete"_s);
    EXPECT_FALSE(QFileInfo::exists(m_out + u"-wal"_s));

    SQLite::Database bank(m_bank.toStdString(), SQLite::OPEN_READONLY);
    // Every table in upgradeTables must have the same columns and types, in the same order, as in
    // the base bank.
    for (const QString& table : BankSchema::upgradeTables())
        EXPECT_EQ(columnsOf(up, u"main"_s, table), columnsOf(bank, u"main"_s, table)) << table.toStdString();
}

TEST_F(UpgradeFile, CountersCountTheUpgradesOwnQuestions)
{
    ASSERT_EQ(writeUpgrade(), BankCommand::Success);
    SQLite::Database up(m_out.toStdString(), SQLite::OPEN_READONLY);
    // Only the new chapter 100103 has a row, with C3 at 2 for Q101 and Q102. Q103 is filed under
    // the base chapter 100101, which gets no row here.
    EXPECT_EQ(text(up, "SELECT group_concat(C1 || ':' || C3 || ':' || C6) FROM tab_kmmc"), u"100103:2:0"_s);
    // Only the new point gets a rule row, counting 2 because Q101 and Q102 cite it; the other
    // points Q101 and Q103 cite get none.
    EXPECT_EQ(text(up, "SELECT group_concat(ftid || ':' || id || ':' || q) FROM tab_rule"),
              u"010103000001:010103:2"_s);
    // The new node 010103 likewise counts its 2 questions.
    EXPECT_EQ(text(up, "SELECT group_concat(id || ':' || q) FROM tab_fgmc"), u"010103:2"_s);
    // A2_1 is 3 for the two questions with three options and 2 for Q103, which lists none.
    EXPECT_EQ(
        text(up, "SELECT group_concat(A1 || ':' || A2_1, ',') FROM (SELECT * FROM tab_answ ORDER BY A1)"),
        u"Q101:3,Q102:3,Q103:2"_s);
    // Each of the three tab_exer rows holds text containing qrichtext.
    EXPECT_EQ(text(up, "SELECT count(*) FROM tab_exer WHERE A15 LIKE '%qrichtext%'"), u"3"_s);
}

TEST_F(UpgradeFile, MergesIntoTheBankColumnForColumn)
{
    ASSERT_EQ(writeUpgrade(), BankCommand::Success);
    SQLite::Database bank(m_bank.toStdString(), SQLite::OPEN_READWRITE);
    // The upgrade file is attached as up, and five tables are copied with SELECT *. That copy only
    // puts values in the right columns if both files have the same columns in the same order.
    SQLite::Statement attach(bank, "ATTACH DATABASE ? AS up");
    StatementBinding::bindText(attach, 1, m_out);
    attach.exec();
    {
        SQLite::Transaction merge(bank);
        for (const char* table : {"tab_kmmc", "tab_exer", "tab_answ", "tab_rule", "tab_fgmc"})
            bank.exec(std::string("INSERT INTO main.") + table + " SELECT * FROM up." + table);
        // tab_sj is copied by its named columns only.
        bank.exec("INSERT INTO main.tab_sj (sjbs, cpbs) SELECT sjbs, cpbs FROM up.tab_sj");
        merge.commit();
    }
    // 2 base questions plus 3 upgrade questions.
    EXPECT_EQ(text(bank, "SELECT count(*) FROM tab_answ"), u"5"_s);
    EXPECT_EQ(text(bank, "SELECT count(*) FROM tab_exer"), u"5"_s);
    // Q101's values landed in the expected columns, with its two points in K3 and K4.
    EXPECT_EQ(text(bank, "SELECT A10 || ' ' || A13 || ' ' || A2 || ' ' || K3 || ' ' || K4 FROM tab_answ"
                         " WHERE A1 = 'Q101'"),
              u"100103 61 C 010103000001 010101000001"_s);
    // The new chapter keeps its count of 2 after the merge.
    EXPECT_EQ(text(bank, "SELECT C2 || ' ' || C3 FROM tab_kmmc WHERE C1 = '100103'"), u"新增章节 2"_s);
    // The base identity row plus the upgrade's.
    EXPECT_EQ(text(bank, "SELECT count(*) FROM tab_sj"), u"2"_s);
}

TEST_F(UpgradeFile, WithoutBaseNothingOfTheBankIsKnown)
{
    int exitCode = -1;
    // Without --base, the top node 01 of point 010103000001 cannot be found, so the upgrade is
    // refused and no output file is left.
    const QString errors = run({u"upgrade"_s, m_upgrade.path(), m_out}, &exitCode);
    EXPECT_EQ(exitCode, BankCommand::Refused);
    // The new point's top node is the bank's.
    EXPECT_TRUE(errors.contains(u"upgrade.json: points[0] \"010103000001\": 考点的目录节点 \"01\" 不存在"_s))
        << errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(m_out));
}

// One refused upgrade: a label for gtest, the JSON to write, the entry the message must name after
// "upgrade.json: ", and the problem text it must contain.
struct UpgradeCase
{
    const char* name;
    QString json;
    QString entry;
    QString problem;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const UpgradeCase& c, std::ostream* os)
{
    *os << c.name;
}

// Runs the UpgradeFile fixture once per UpgradeCase.
class UpgradeRefusal : public UpgradeFile, public ::testing::WithParamInterface<UpgradeCase>
{
};

// SetUp has already written the good upgrade.json; this overwrites it with the case's JSON, and a
// refusal must leave no output file behind.
TEST_P(UpgradeRefusal, NamesFileAndEntry)
{
    m_upgrade.file(u"upgrade.json"_s, GetParam().json);
    QString errors;
    EXPECT_EQ(writeUpgrade(&errors), BankCommand::Refused);
    EXPECT_TRUE(errors.contains(u"upgrade.json: "_s + GetParam().entry)) << errors.toStdString();
    EXPECT_TRUE(errors.contains(GetParam().problem)) << errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(m_out));
}

// Product entry shared by every case except the two that test the product entry itself.
const QString Product = u"\"product\": { \"cpbs\": \"TEST-PRODUCT\", \"sjbs\": \"TEST-PRODUCT-UP1\" }"_s;

// The cases cover a key, chapter or point already in the base bank, and a chapter found in neither
// file. They also cover another product, the base's own upgrade identity, and stems or a plan,
// which the upgrade file refuses to carry. The last argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Upgrades, UpgradeRefusal,
    ::testing::Values(
        UpgradeCase{
            "KeyAlreadyInBank",
            u"{ "_s + Product +
                u", \"questions\": [ { \"A1\": \"Q2\", \"A10\": \"100101\", \"A13\": 62, \"stem\": \"重\","
                u" \"A2\": \"A\" } ] }"_s,
            u"questions[0] \"Q2\""_s, u"试题编号 \"Q2\" 已在题库"_s},
        UpgradeCase{"ChapterAlreadyInBank",
                    u"{ "_s + Product + u", \"chapters\": [ { \"C1\": \"100102\", \"C2\": \"重\" } ] }"_s,
                    u"chapters[0] \"100102\""_s, u"章节 \"100102\" 已在题库"_s},
        UpgradeCase{"PointAlreadyInBank",
                    u"{ "_s + Product +
                        u", \"points\": [ { \"ftid\": \"010101000001\", \"sn\": \"重\" } ] }"_s,
                    u"points[0] \"010101000001\""_s, u"考点 \"010101000001\" 已在题库"_s},
        UpgradeCase{
            "ChapterInNeither",
            u"{ "_s + Product +
                u", \"questions\": [ { \"A1\": \"Q9\", \"A10\": \"100109\", \"A13\": 62, \"stem\": \"新\","
                u" \"A2\": \"A\" } ] }"_s,
            u"questions[0] \"Q9\""_s, u"章节 \"100109\" 不存在"_s},
        UpgradeCase{"OtherProduct", u"{ \"product\": { \"cpbs\": \"OTHER\", \"sjbs\": \"OTHER-UP1\" } }"_s,
                    u"product"_s, u"不是题库"_s},
        UpgradeCase{"AlreadyApplied",
                    u"{ \"product\": { \"cpbs\": \"TEST-PRODUCT\", \"sjbs\": \"TEST-PRODUCT-BASE\" } }"_s,
                    u"product"_s, u"升级标识 \"TEST-PRODUCT-BASE\" 已在题库"_s},
        UpgradeCase{"CarriesStems",
                    u"{ "_s + Product +
                        u", \"stems\": [ { \"A1\": \"C200101000000002\", \"A15\": \"材料\" } ] }"_s,
                    u"stems[0] \"C200101000000002\""_s, u"升级文件不带共用题干"_s},
        UpgradeCase{"CarriesPlan",
                    u"{ "_s + Product +
                        u", \"plan\": { \"PlanMark\": 0, \"PlanAmount\": 50, \"PlanTime\": 60,"
                        u" \"ExamDate\": \"2027-06-19\", \"LeastMark\": 60, \"ExamTime\": 7200 } }"_s,
                    u"plan"_s, u"升级文件不带学习计划"_s}),
    [](const auto& test) { return std::string(test.param.name); });

// Every file under a folder with its bytes.
std::map<QString, QByteArray> filesUnder(const QString& folder)
{
    std::map<QString, QByteArray> files;
    // Walks subfolders and includes hidden files; a file that cannot be opened is left out of the
    // map.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            files[file.fileName()] = file.readAll();
    }
    return files;
}

QString copyOf(const QString& bank, const QString& name)
{
    // Places the copy beside the bank under the given name, so an altered base can be made without
    // touching the original.
    const QString copy = QFileInfo(bank).absolutePath() + u'/' + name;
    QFile::copy(bank, copy);
    return copy;
}

// Writes 4096 bytes of 'w' to the path with the suffix appended, leaving a non-empty -wal or -shm
// file next to a bank.
void writeBeside(const QString& path, const QString& suffix)
{
    QFile file(path + suffix);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(4096, 'w'));
}

// One guarded refusal: a label, a step that prepares files and builds the arguments, and the
// message expected.
struct GuardCase
{
    const char* name;
    // Given the bank, the upgrade source and the output path: prepares files, returns the arguments.
    std::function<QStringList(const QString& bank, const QString& source, const QString& out)> prepare;
    QString problem;
};

void PrintTo(const GuardCase& c, std::ostream* os)
{
    *os << c.name;
}

class UpgradeGuard : public UpgradeFile, public ::testing::WithParamInterface<GuardCase>
{
};

TEST_P(UpgradeGuard, RefusesAndChangesNoFile)
{
    const QStringList arguments = GetParam().prepare(m_bank, m_upgrade.path(), m_out);
    const QString bankFolder = QFileInfo(m_bank).absolutePath();
    const QString outFolder = QFileInfo(m_out).absolutePath();
    // The snapshots are taken after prepare, so the files it made are part of the expected state
    // and must match byte for byte after the command.
    const auto bankFiles = filesUnder(bankFolder);
    const auto outFiles = filesUnder(outFolder);

    int exitCode = -1;
    const QString errors = run(arguments, &exitCode);

    EXPECT_EQ(exitCode, BankCommand::Refused);
    EXPECT_TRUE(errors.contains(GetParam().problem)) << errors.toStdString();
    EXPECT_EQ(filesUnder(bankFolder), bankFiles);
    EXPECT_EQ(filesUnder(outFolder), outFiles);
}

INSTANTIATE_TEST_SUITE_P(
    Guards, UpgradeGuard,
    ::testing::Values(
        GuardCase{"OutIsTheBase",
                  [](const QString& bank, const QString& source, const QString&) {
                      // The output path is the base path itself; even --force must not let the
                      // upgrade overwrite its own base.
                      return QStringList{u"upgrade"_s, source, bank, u"--force"_s, u"--base"_s, bank};
                  },
                  u"这是基础题库本身"_s},
        GuardCase{"OutIsTheBaseSpeltOtherwise",
                  [](const QString& bank, const QString& source, const QString&) {
                      const QFileInfo bankFile(bank);
                      // The same file named through /./, so a plain string comparison with the
                      // base path would not match.
                      const QString other = bankFile.absolutePath() + u"/./"_s + bankFile.fileName();
                      return QStringList{u"upgrade"_s, source, other, u"--force"_s, u"--base"_s, bank};
                  },
                  u"这是基础题库本身"_s},
        GuardCase{"OutIsALinkToTheBase",
                  [](const QString& bank, const QString& source, const QString& out) {
                      // out is made a link to the bank, so the output name differs while the file
                      // it reaches is the base.
                      QFile::link(bank, out);
                      return QStringList{u"upgrade"_s, source, out, u"--force"_s, u"--base"_s, bank};
                  },
                  u"这是基础题库本身"_s},
        GuardCase{"OutHasALogBeside",
                  [](const QString& bank, const QString& source, const QString& out) {
                      // A copy of the bank stands at out with a non-empty -wal beside it; the
                      // upgrade must refuse to replace it even with --force.
                      QFile::copy(bank, out);
                      writeBeside(out, u"-wal"_s);
                      return QStringList{u"upgrade"_s, source, out, u"--force"_s, u"--base"_s, bank};
                  },
                  u"-wal，题库可能正在使用"_s},
        GuardCase{"BuildOverABankInUse",
                  [](const QString& bank, const QString&, const QString&) {
                      // A build over the bank itself with -wal and -shm beside it must be refused
                      // as a bank possibly in use.
                      writeBeside(bank, u"-wal"_s);
                      writeBeside(bank, u"-shm"_s);
                      const QString source = QFileInfo(bank).absolutePath() + u"/source"_s;
                      return QStringList{u"build"_s, source, bank, u"--force"_s};
                  },
                  u"-wal，题库可能正在使用"_s},
        GuardCase{"BaseFailsTheQuickCheck",
                  [](const QString& bank, const QString& source, const QString& out) {
                      const QString damaged = copyOf(bank, u"damaged.mdb"_s);
                      SQLite::Database db(damaged.toStdString(), SQLite::OPEN_READWRITE);
                      // Two tables on one root page: the file opens and reads, but its pages are wrong.
                      db.exec("PRAGMA writable_schema = ON");
                      db.exec("UPDATE sqlite_master SET rootpage = (SELECT rootpage FROM sqlite_master"
                              " WHERE name = 'tab_answ') WHERE name = 'tab_exer'");
                      // The damaged copy serves as the base, and the upgrade must reject it on the
                      // integrity check.
                      return QStringList{u"upgrade"_s, source, out, u"--base"_s, damaged};
                  },
                  u"完整性检查未通过"_s},
        GuardCase{"BaseWithAViewForATable",
                  [](const QString& bank, const QString& source, const QString& out) {
                      const QString viewed = copyOf(bank, u"viewed.mdb"_s);
                      SQLite::Database db(viewed.toStdString(), SQLite::OPEN_READWRITE);
                      // tab_kmmc is renamed and a view takes its name, so a lookup by name finds
                      // it but it is not a table.
                      db.exec("ALTER TABLE tab_kmmc RENAME TO old_kmmc");
                      db.exec("CREATE VIEW tab_kmmc AS SELECT * FROM old_kmmc");
                      return QStringList{u"upgrade"_s, source, out, u"--base"_s, viewed};
                  },
                  u"tab_kmmc 不是题库的数据表"_s}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace

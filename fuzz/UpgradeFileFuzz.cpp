/*
 * Writes each fuzz input as an upgrade file, merges it into a bank built once from the embedded
 * JSON source, and compares every compared table before and after. A Fixture builds the pristine
 * bank once, and an OpenBank copies it, opens it with the data module and takes its snapshot. If
 * the merge reports anything but Merged, the bank must equal that snapshot; if it reports Merged,
 * it must equal the snapshot plus the file's rows as expectedAfterMerge puts them. After a Merged
 * input the open bank is dropped, so the next input starts from a fresh copy. Any difference
 * aborts and names the tables that differ.
 */
#include "UpgradeFileFuzz.h"

#include "FuzzApplication.h"

#include "BankCommand.h"
#include "platform/SystemClock.h"
#include "store/BankSchema.h"
#include "store/StatementBinding.h"
#include "store/TDM1.h"
#include "store/UpgradeMerge.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Table name -> its rows, each row its columns quoted by SQLite and joined; rows sorted.
using Snapshot = std::map<QString, QStringList>;

// The bank source that the Fixture writes to source/bank.json and builds with BankCommand: one
// subject with chapters down to 100101, two questions in that chapter, and one point linked to the
// first question.
const char16_t* const Source = uR"json({
  "product": { "cpbs": "FUZZ-PRODUCT", "sjbs": "FUZZ-PRODUCT-BASE" },
  "plan": { "PlanMark": 0, "PlanAmount": 50, "PlanTime": 60, "ExamDate": "2027-06-19",
            "LeastMark": 60, "ExamTime": 7200 },
  "types": { "1": [ { "A1": 61, "B1": "单项选择题", "B2": 30, "B3": 1 },
                    { "A1": 62, "B1": "判断题", "B2": 30, "B3": 1 } ] },
  "chapters": [ { "C1": "1", "C2": "科目一" }, { "C1": "10", "C2": "第一章" },
                { "C1": "1001", "C2": "第一节" }, { "C1": "100101", "C2": "百分数" } ],
  "catalogue": [ { "id": "01", "n": "百分数" }, { "id": "010101", "n": "百分数的意义" } ],
  "points": [ { "ftid": "010101000001", "sn": "百分数的意义", "n": "<b>百分之几</b>" } ],
  "questions": [
    { "A1": "Q1", "A10": "100101", "A13": 61, "stem": "甲", "options": ["一", "二"], "A2": "A",
      "K": ["010101000001"] },
    { "A1": "Q2", "A10": "100101", "A13": 62, "stem": "乙", "A2": "B" } ]
})json";

[[noreturn]] void fault(const QString& what)
{
    std::fprintf(stderr, "upgrade merge fault: %s\n", what.toUtf8().constData());
    std::abort();
}

// The search index is derived from the questions; the merge may extend it.
bool compared(const QString& table)
{
    // Tables whose names start with sqlite_ or question_search are left out of every snapshot.
    return !table.startsWith(u"sqlite_"_s) && !table.startsWith(u"question_search"_s);
}

// Each row becomes one string of every column passed through SQLite's quote() and joined with '|',
// so text a and integer 1 give 'a'|1, and NULL stays distinct from empty text.
QStringList rowsOf(SQLite::Database& db, const QString& schema, const QString& table,
                   const QStringList& columns)
{
    QStringList quoted;
    for (const QString& column : columns)
        quoted.append(u"quote(\"%1\")"_s.arg(column));
    SQLite::Statement select(
        db, (u"SELECT "_s + quoted.join(u" || '|' || "_s) + u" FROM "_s + schema + u".\""_s + table + u'"')
                .toStdString());
    QStringList rows;
    while (select.executeStep())
        rows.append(StatementBinding::text(select, 0));
    return rows;
}

QStringList columnsOf(SQLite::Database& db, const QString& table)
{
    SQLite::Statement info(db, "SELECT name FROM pragma_table_info(?)");
    StatementBinding::bindText(info, 1, table);
    QStringList columns;
    while (info.executeStep())
        columns.append(StatementBinding::text(info, 0));
    return columns;
}

// Opens the bank read-only and sorts each table's rows, so row order in the file does not matter
// when snapshots are compared.
Snapshot snapshotOf(const QString& bank)
{
    SQLite::Database db(bank.toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement tables(db, "SELECT name FROM sqlite_master WHERE type = 'table'");
    Snapshot snapshot;
    while (tables.executeStep()) {
        const QString table = StatementBinding::text(tables, 0);
        if (compared(table)) {
            QStringList rows = rowsOf(db, u"main"_s, table, columnsOf(db, table));
            rows.sort();
            snapshot[table] = rows;
        }
    }
    return snapshot;
}

// What a merged bank must hold: the old rows, and the file's rows as the bank's own tables take
// them, put through empty temporary copies of those tables. The file is the main database here as
// it is in the merge, so that SQLite reads its header the same way.
Snapshot expectedAfterMerge(const Snapshot& before, const QString& bank, const QString& file)
{
    // Opens the file as main through a percent-encoded URI that leaves slashes unencoded,
    // read-only and marked immutable so SQLite treats the file as unchanging.
    SQLite::Database db(
        (u"file:"_s + QString::fromLatin1(QUrl::toPercentEncoding(file, "/")) + u"?mode=ro&immutable=1"_s)
            .toStdString(),
        SQLite::OPEN_READONLY | SQLite::OPEN_URI);
    // The bank is attached as "bank" so that the CREATE TABLE text of each upgrade table can be
    // read from it.
    SQLite::Statement attach(db, "ATTACH DATABASE ? AS bank");
    StatementBinding::bindText(attach, 1, bank);
    attach.exec();
    Snapshot expected = before;
    for (const QString& table : BankSchema::upgradeTables()) {
        SQLite::Statement create(db, "SELECT sql FROM bank.sqlite_master WHERE type = 'table' AND name = ?");
        StatementBinding::bindText(create, 1, table);
        if (!create.executeStep())
            fault(u"the bank lost its table "_s + table);
        QString sql = StatementBinding::text(create, 0);
        // Running the bank's CREATE TABLE statement as CREATE TEMP TABLE gives an empty table with
        // the same columns and constraints, which those constraints then apply to the file's rows.
        db.exec(sql.replace(u"CREATE TABLE"_s, u"CREATE TEMP TABLE"_s, Qt::CaseInsensitive).toStdString());
        const QStringList columns = columnsOf(db, table);
        // tab_sj does not take the file's rows as they stand: only the first row's sjbs and cpbs
        // go in, and a file with no row there is a fault, since the merge reported Merged.
        if (table == u"tab_sj"_s) {
            SQLite::Statement first(db, "SELECT sjbs, cpbs FROM main.tab_sj LIMIT 1");
            if (!first.executeStep())
                fault(u"merged a file without an identity"_s);
            SQLite::Statement insert(db, "INSERT INTO temp.tab_sj (sjbs, cpbs) VALUES (?, ?)");
            StatementBinding::bindText(insert, 1, StatementBinding::text(first, 0));
            StatementBinding::bindText(insert, 2, StatementBinding::text(first, 1));
            insert.exec();
        } else {
            QStringList quoted;
            for (const QString& column : columns)
                quoted.append(u"\"%1\""_s.arg(column));
            // Every other table copies the file's rows into its temp copy, column for column, by
            // the bank's column names.
            db.exec((u"INSERT INTO temp.\"%1\" (%2) SELECT %2 FROM main.\"%1\""_s.arg(table,
                                                                                      quoted.join(u", "_s)))
                        .toStdString());
        }
        // The temp rows are added to that table's old rows, which are then sorted again.
        QStringList& rows = expected[table];
        rows += rowsOf(db, u"temp"_s, table, columns);
        rows.sort();
    }
    return expected;
}

// Built once per process: writes the source, builds pristine.mdb in the temporary folder, and
// aborts with the build's error text if the build fails.
struct Fixture
{
    QTemporaryDir folder;
    QString pristine;

    Fixture()
    {
        QDir(folder.path()).mkpath(u"source"_s);
        QFile source(folder.filePath(u"source/bank.json"_s));
        if (!source.open(QIODevice::WriteOnly) || source.write(QString::fromUtf16(Source).toUtf8()) < 0)
            fault(u"cannot write the bank source"_s);
        source.close();
        pristine = folder.filePath(u"pristine.mdb"_s);
        QString errors;
        QTextStream stream(&errors);
        if (BankCommand::run({u"build"_s, folder.filePath(u"source"_s), pristine}, stream) !=
            BankCommand::Success)
            fault(u"cannot build the bank: "_s + errors);
    }
};

void check(const Snapshot& actual, const Snapshot& expected, const UpgradeMerge::Result& result)
{
    // Only tables present in expected are named, so a table that exists only in actual fails the
    // comparison without being named.
    if (actual == expected)
        return;
    QString difference;
    for (const auto& [table, rows] : expected) {
        const auto found = actual.find(table);
        if (found == actual.end() || found->second != rows)
            difference += u" "_s + table;
    }
    fault(u"outcome %1 (%2) but the bank differs in:%3"_s.arg(int(result.outcome))
              .arg(result.message, difference));
}

// The bank under test, opened by the data module as the program opens it. It is kept from one
// input to the next while it stays exactly as it was (which every input checks), and made again
// from the pristine copy after a merge: opening a bank costs more than most merges.
class OpenBank
{
public:
    // The program folder is removed and made again, the pristine bank is copied to the bank path
    // TDM1 gives for it, and the process aborts unless successFlag is 1.
    explicit OpenBank(const Fixture& fixture)
        : m_program(fixture.folder.filePath(u"program"_s)), m_bank(TDM1::bankPathIn(m_program))
    {
        QDir(m_program).removeRecursively();
        QDir(m_program).mkpath(u"data"_s);
        if (!QFile::copy(fixture.pristine, m_bank))
            fault(u"cannot copy the bank"_s);
        m_dm = std::make_unique<TDM1>(m_program, m_bank, m_clock);
        if (m_dm->successFlag() != 1)
            fault(u"the bank does not open: "_s + m_dm->openError());
        // The snapshot is taken after the data module has opened the bank, so anything the open
        // itself writes is part of the baseline.
        m_rows = snapshotOf(m_bank);
    }

    TDM1& dm() { return *m_dm; }
    const QString& path() const { return m_bank; }
    const Snapshot& rows() const { return m_rows; }

private:
    SystemClock m_clock;
    QString m_program;
    QString m_bank;
    std::unique_ptr<TDM1> m_dm;
    Snapshot m_rows;
};

} // namespace

void UpgradeFileFuzz::run(const std::uint8_t* data, std::size_t size)
{
    FuzzApplication::ensure();
    // These statics keep the fixture and the open bank across inputs, and the bank is made again
    // only after a Merged input has reset it.
    static const Fixture fixture;
    static std::unique_ptr<OpenBank> bank;
    if (!bank)
        bank = std::make_unique<OpenBank>(fixture);

    const QString file = fixture.folder.filePath(u"upgrade.mdb"_s);
    // The previous input's file is removed first, so each input gets a new file.
    QFile::remove(file);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        fault(u"cannot write the upgrade file"_s);
    out.close();

    const UpgradeMerge::Result result = UpgradeMerge::run(bank->dm(), file);
    const Snapshot after = snapshotOf(bank->path());
    // Any outcome but Merged must leave the bank identical to its snapshot, and the same open bank
    // then serves the next input.
    if (result.outcome != UpgradeMerge::Outcome::Merged) {
        check(after, bank->rows(), result);
        return;
    }
    check(after, expectedAfterMerge(bank->rows(), bank->path(), file), result);
    // After a merge the bank holds the file's rows, so it is dropped and the next input opens a
    // fresh copy.
    bank.reset();
}

/*
 * Merges an upgrade file into the bank in two stages: checks that change nothing, then one
 * transaction of appends. run() wraps checkAndMerge() so that an escaping exception still becomes
 * a Failed Result. checkAndMerge() opens and checks the file, compares its identity with the
 * bank's tab_sj, validates the content tables and takes a backup. Then appendAll() copies each
 * upgrade table but tab_sj through appendTable(), records the identity and indexes the new
 * questions. A CopyRefusal carries a reason for the user out of appendTable() and the transaction.
 */
#include "UpgradeMerge.h"

#include "AutoBackup.h"
#include "BankSchema.h"
#include "PictureSource.h"
#include "QuestionSearch.h"
#include "SqlGuard.h"
#include "StatementBinding.h"
#include "StatementReader.h"
#include "StoreConnection.h"
#include "TDM1.h"
#include "UpgradeSourceFile.h"

#include <QStringList>

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>

#include <cstring>

#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

using Outcome = UpgradeMerge::Outcome;
using Result = UpgradeMerge::Result;

namespace {

// The headlines open every message; Unchanged follows each failure detail on its own line.
const QString Merged = u"升级成功！"_s;
const QString CannotOpen = u"无法打开升级文件！"_s;
const QString Foreign = u"升级文件不属于本软件！"_s;
const QString AlreadyMerged = u"您已升级过了！"_s;
const QString Failed = u"升级失败！"_s;
const QString Unchanged = u"题库没有改动。"_s;

// Why the appends stop; everything before is rolled back.
struct CopyRefusal
{
    QString reason;
};

Result result(Outcome outcome, const QString& headline, const QString& detail = {})
{
    Result r;
    r.outcome = outcome;
    // An empty detail gives the headline alone; otherwise a newline joins the two.
    r.message = detail.isEmpty() ? headline : headline + u'\n' + detail;
    return r;
}

bool bankHasIdentity(TDM1& dm, const QString& column, const QString& value)
{
    // True when any tab_sj row of the bank holds value in column; callers pass only the fixed
    // names cpbs and sjbs, and the value is bound, not spliced into the SQL.
    return sqlGuarded([&] {
        StatementReader find(dm, u"SELECT 1 FROM tab_sj WHERE "_s + column + u" = ?"_s);
        StatementBinding::bindText(*find, 1, value);
        return find->executeStep();
    });
}

// Column names come from the bank's own schema, never from the file.
QString columnList(const QStringList& columns)
{
    // Each name is double-quoted, so a and b give "a", "b".
    return u'"' + columns.join(u"\", \""_s) + u'"';
}

QString placeholders(qsizetype count)
{
    // One mark per column: 3 gives "?, ?, ?" and 0 an empty string.
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks.append(u"?"_s);
    return marks.join(u", "_s);
}

// The value exactly as the file holds it: its type and every byte.
void bindCopy(SQLite::Statement& insert, int index, const SQLite::Column& value)
{
    // Integers go through 64 bits so wide values are kept, and any other type, such as NULL, binds
    // NULL.
    switch (value.getType()) {
    case SQLITE_INTEGER:
        insert.bind(index, value.getInt64());
        break;
    case SQLITE_FLOAT:
        insert.bind(index, value.getDouble());
        break;
    case SQLITE_TEXT:
        insert.bind(index, value.getString());
        break;
    case SQLITE_BLOB: {
        // An empty blob has no pointer; a null one would bind NULL instead.
        static const char empty = 0;
        insert.bind(index, value.getBytes() > 0 ? value.getBlob() : &empty, value.getBytes());
        break;
    }
    default:
        insert.bind(index);
    }
}

// The first picture source of a value that the bank does not allow; null when there is none.
QString foreignPicture(const SQLite::Column& value)
{
    if (value.getType() != SQLITE_TEXT && value.getType() != SQLITE_BLOB)
        return {};
    const char* bytes = static_cast<const char*>(value.getBlob());
    const int size = value.getBytes();
    // Only markup can name a picture; most values hold none.
    if (size == 0 || std::memchr(bytes, '<', size_t(size)) == nullptr)
        return {};
    return PictureSource::firstForeign(QString::fromUtf8(bytes, size));
}

QString keyText(const SQLite::Column& key)
{
    return QString::fromUtf8(static_cast<const char*>(key.getBlob()), key.getBytes());
}

CopyRefusal insertRefusal(const SQLite::Exception& e, const QString& table, const QString& key)
{
    // The extended code sets a duplicate primary or unique key apart, with its own message naming
    // table and key; any other failure adds SQLite's own text.
    const int code = e.getExtendedErrorCode();
    if (code == SQLITE_CONSTRAINT_PRIMARYKEY || code == SQLITE_CONSTRAINT_UNIQUE)
        return {u"%1 中的“%2”在题库中已有。"_s.arg(table, key)};
    return {u"%1 中的“%2”无法加入题库：%3"_s.arg(table, key, QString::fromUtf8(e.what()))};
}

// Appends every row of one table; the key (first column) of each row goes to keys when asked.
void appendTable(UpgradeSourceFile& file, TDM1& dm, const QString& table, QStringList* keys)
{
    const QStringList columns = BankSchema::columns(table);
    const QString list = columnList(columns);
    // Both statements use the same bank column list, so value i of the read binds placeholder i +
    // 1 whatever order the file stores its columns in.
    SQLite::Statement read(file.db(), (u"SELECT "_s + list + u" FROM "_s + table).toStdString());
    SQLite::Statement insert(
        StoreConnection::db(dm),
        (u"INSERT INTO "_s + table + u" ("_s + list + u") VALUES ("_s + placeholders(columns.size()) + u")"_s)
            .toStdString());
    while (read.executeStep()) {
        const QString key = keyText(read.getColumn(0));
        for (int i = 0; i < int(columns.size()); ++i) {
            const SQLite::Column value = read.getColumn(i);
            const QString picture = foreignPicture(value);
            // One foreign picture in any column stops the whole merge; nothing is stripped or
            // skipped.
            if (!picture.isNull()) {
                throw CopyRefusal{
                    u"%1 中的“%2”引用了 pic/ 文件夹以外的图片“%3”。"_s.arg(table, key, picture)};
            }
            bindCopy(insert, i + 1, value);
        }
        try {
            insert.exec();
        } catch (const SQLite::Exception& e) {
            throw insertRefusal(e, table, key);
        }
        insert.reset();
        insert.clearBindings();
        // A key is kept only after its row went in, so only appended questions reach the search
        // index.
        if (keys)
            keys->append(key);
    }
}

// The five appends and the identity row, in this order, then the search entries of the new questions.
int appendAll(UpgradeSourceFile& file, TDM1& dm, const UpgradeSourceFile::Identity& identity)
{
    QStringList questions;
    // Every append, the identity row and the indexing run inside the one dm.inTransaction call;
    // the loop skips tab_sj because only the identity row, not the file's rows, goes into it.
    dm.inTransaction([&] {
        for (const QString& table : BankSchema::upgradeTables()) {
            if (table != u"tab_sj"_s)
                appendTable(file, dm, table, table == u"tab_answ"_s ? &questions : nullptr);
        }
        // The identity goes in after the content, so a later merge of the same file finds its sjbs
        // and is refused as AlreadyMerged.
        StatementReader record(dm, u"INSERT INTO tab_sj (sjbs, cpbs) VALUES (?, ?)"_s);
        StatementBinding::bindText(*record, 1, identity.sjbs);
        StatementBinding::bindText(*record, 2, identity.cpbs);
        record->exec();
        QuestionSearch search(dm);
        for (const QString& key : questions)
            search.indexQuestion(key);
    });
    return int(questions.size());
}

Result failedAfterBackup(const QString& reason, const BackupResult& backup)
{
    Result failed = result(Outcome::Failed, Failed, reason + u'\n' + Unchanged);
    failed.backupPath = backup.path;
    return failed;
}

QString sjTableProblem(UpgradeSourceFile& file)
{
    // tab_sj is checked alone first because the identity is read from it before the content tables
    // are checked.
    return file.tableProblem(u"tab_sj"_s, BankSchema::columns(u"tab_sj"_s));
}

QString contentTablesProblem(UpgradeSourceFile& file)
{
    for (const QString& table : BankSchema::upgradeTables()) {
        const QString problem = file.tableProblem(table, BankSchema::columns(table));
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

Result checkAndMerge(TDM1& dm, const QString& path)
{
    // Created inside the try so that an open failure becomes CannotOpen, and held by pointer so
    // that it outlives that block.
    std::unique_ptr<UpgradeSourceFile> file;
    UpgradeSourceFile::Identity identity;
    try {
        file = std::make_unique<UpgradeSourceFile>(path);
        if (const QString problem = sjTableProblem(*file); !problem.isEmpty())
            return result(Outcome::CannotOpen, CannotOpen, path + u"："_s + problem);
        identity = file->identity();
    } catch (const StoreError& e) {
        return result(Outcome::CannotOpen, CannotOpen, path + u"："_s + e.message());
    }
    // A blank upgrade id identifies no upgrade: it could never be refused as merged.
    if (identity.sjbs.trimmed().isEmpty() || !bankHasIdentity(dm, u"cpbs"_s, identity.cpbs))
        return result(Outcome::Foreign, Foreign);
    if (bankHasIdentity(dm, u"sjbs"_s, identity.sjbs))
        return result(Outcome::AlreadyMerged, AlreadyMerged);
    if (const QString problem = contentTablesProblem(*file); !problem.isEmpty())
        return result(Outcome::Failed, Failed, problem + u'\n' + Unchanged);

    // The backup is taken only after every check has passed, so a refused file costs no backup.
    const BackupResult backup = dm.autoBackup().takeNow();
    if (!backup.ok())
        return result(Outcome::Failed, Failed, u"升级前无法备份题库："_s + backup.error + u'\n' + Unchanged);
    try {
        const int questions = appendAll(*file, dm, identity);
        Result merged =
            result(Outcome::Merged, Merged,
                   u"新增试题 %1 道。升级前的题库已备份到：\n%2"_s.arg(questions).arg(backup.path));
        merged.backupPath = backup.path;
        merged.questions = questions;
        return merged;
    } catch (const CopyRefusal& refusal) {
        // Both failures after the backup report its path; other exceptions carry their what()
        // text.
        return failedAfterBackup(refusal.reason, backup);
    } catch (const std::exception& e) {
        return failedAfterBackup(QString::fromUtf8(e.what()), backup);
    }
}

} // namespace

Result UpgradeMerge::run(TDM1& dm, const QString& path)
{
    try {
        // Exceptions from steps outside checkAndMerge's own try blocks, such as bankHasIdentity,
        // the content-table checks or the backup, end here as Failed.
        return checkAndMerge(dm, path);
    } catch (const StoreError& e) {
        return result(Outcome::Failed, Failed, e.message() + u'\n' + Unchanged);
    } catch (const std::exception& e) {
        return result(Outcome::Failed, Failed, QString::fromUtf8(e.what()) + u'\n' + Unchanged);
    }
}

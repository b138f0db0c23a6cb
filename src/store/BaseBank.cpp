/*
 * Reads a base bank file into case-folded sets of its key values and a set of its type ids. The
 * file is opened read-only, must pass quick_check and must hold each expected object as a plain
 * table before any row is read. Every StoreError raised on the way is rethrown as one carrying the
 * path.
 */
#include "BaseBank.h"

#include "BankConnection.h"
#include "BankSchema.h"
#include "SqlGuard.h"
#include "StatementBinding.h"

#include <QFileInfo>

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

QSet<QString> foldedTexts(SQLite::Database& db, const char* sql)
{
    QSet<QString> texts;
    SQLite::Statement statement(db, sql);
    while (statement.executeStep()) {
        const QString text = StatementBinding::text(statement, 0);
        // NULL keys are skipped and the rest case-folded, so "AB" and "ab" count as one key, as in
        // the NOCASE columns.
        if (!text.isNull())
            texts.insert(text.toCaseFolded());
    }
    return texts;
}

// The objects the reading goes through must be plain tables of the file: a view or a virtual
// table in their place would answer with whatever it is made to.
void requireTables(SQLite::Database& db)
{
    QStringList names{u"tab_kmmc"_s,  u"tab_fgmc"_s, u"tab_rule"_s,
                      u"tab_title"_s, u"tab_answ"_s, u"tab_sj"_s};
    for (int subject = 1; subject <= 5; ++subject)
        names.append(BankSchema::typeTableName(subject));
    // The name is compared without case and exactly one match must be a table whose SQL does not
    // begin with CREATE VIRTUAL.
    SQLite::Statement kind(db, "SELECT count(*) FROM sqlite_master WHERE name = ? COLLATE NOCASE"
                               " AND type = 'table' AND sql NOT LIKE 'CREATE VIRTUAL%'");
    for (const QString& name : names) {
        StatementBinding::bindText(kind, 1, name);
        // A missing name counts 0, so a missing table is refused as well as a view or a virtual
        // table.
        const bool table = kind.executeStep() && kind.getColumn(0).getInt() == 1;
        // Reset before the next name is bound, since the statement is reused for every name.
        kind.reset();
        if (!table)
            throw StoreError(u"%1 不是题库的数据表"_s.arg(name));
    }
}

} // namespace

BaseBank BaseBank::read(const QString& path)
{
    // A missing path or a folder is refused before any connection is tried.
    if (!QFileInfo(path).isFile())
        throw StoreError(u"%1: 基础题库不存在"_s.arg(path));
    BaseBank base;
    base.m_path = path;
    try {
        sqlGuarded([&] {
            const std::unique_ptr<SQLite::Database> connection = BankConnection::openForReading(path);
            SQLite::Database& db = *connection;
            // The integrity check comes first, then the table kinds; no row is read from a file
            // that fails either.
            if (const QString finding = BankConnection::quickCheck(db); !finding.isEmpty())
                throw StoreError(u"完整性检查未通过（%1）"_s.arg(finding));
            requireTables(db);
            base.m_chapters = foldedTexts(db, "SELECT C1 FROM tab_kmmc");
            base.m_nodes = foldedTexts(db, "SELECT id FROM tab_fgmc");
            base.m_points = foldedTexts(db, "SELECT ftid FROM tab_rule");
            base.m_stems = foldedTexts(db, "SELECT A1 FROM tab_title");
            base.m_questions = foldedTexts(db, "SELECT A1 FROM tab_answ");
            base.m_products = foldedTexts(db, "SELECT cpbs FROM tab_sj");
            base.m_upgrades = foldedTexts(db, "SELECT sjbs FROM tab_sj");
            for (int subject = 1; subject <= 5; ++subject) {
                SQLite::Statement types(
                    db, (u"SELECT A1 FROM "_s + BankSchema::typeTableName(subject)).toStdString());
                while (types.executeStep())
                    base.m_types.insert(types.getColumn(0).getInt());
            }
        });
    } catch (const StoreError& e) {
        // The inner message is kept and prefixed with the path, whichever step raised it.
        throw StoreError(u"%1: 无法读取基础题库：%2"_s.arg(path, e.message()));
    }
    return base;
}

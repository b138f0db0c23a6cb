#include "UpgradeSourceFile.h"

#include "BankConnection.h"
#include "SqlGuard.h"
#include "StatementBinding.h"

#include <QFileInfo>
#include <QSet>

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QSet<QString> folded(const QStringList& names)
{
    QSet<QString> set;
    for (const QString& name : names)
        set.insert(name.toCaseFolded());
    return set;
}

// The largest value the merge reads from a file: far above any stem or picture, far below what
// would exhaust memory when one hostile value is copied.
constexpr int MaxValueBytes = 16 * 1024 * 1024;

// A pipe or a device would block the open or never end; only a file on disk is read.
const QString& regularFile(const QString& path)
{
    if (QFileInfo::exists(path) && !QFileInfo(path).isFile())
        throw StoreError(u"这不是普通文件"_s);
    return path;
}

} // namespace

UpgradeSourceFile::UpgradeSourceFile(const QString& path)
    : m_db(BankConnection::openUntrusted(regularFile(path)))
{
    sqlite3_limit(m_db->getHandle(), SQLITE_LIMIT_LENGTH, MaxValueBytes);
    const QString finding = BankConnection::quickCheck(*m_db);
    if (!finding.isEmpty())
        throw StoreError(u"文件不是有效的升级文件，或已损坏（%1）"_s.arg(finding));
    // Texts are copied byte for byte into the bank, which holds UTF-8.
    const QString encoding = sqlGuarded([&] {
        SQLite::Statement pragma(*m_db, "PRAGMA encoding");
        return pragma.executeStep() ? StatementBinding::text(pragma, 0) : QString();
    });
    if (encoding != u"UTF-8"_s)
        throw StoreError(u"文件的文字编码是 %1，升级文件必须是 UTF-8"_s.arg(encoding));
}

UpgradeSourceFile::~UpgradeSourceFile() = default;

QString UpgradeSourceFile::tableProblem(const QString& table, const QStringList& columns)
{
    return sqlGuarded([&]() -> QString {
        // Schema names compare without regard to case, as SQLite resolves them.
        SQLite::Statement kinds(*m_db, "SELECT type, coalesce(sql, '') FROM sqlite_master"
                                       " WHERE tbl_name = ?1 COLLATE NOCASE OR name = ?1 COLLATE NOCASE");
        StatementBinding::bindText(kinds, 1, table);
        bool isTable = false;
        while (kinds.executeStep()) {
            const QString type = StatementBinding::text(kinds, 0);
            const QString sql = StatementBinding::text(kinds, 1).simplified();
            if (type == u"table"_s && !sql.startsWith(u"CREATE VIRTUAL"_s, Qt::CaseInsensitive))
                isTable = true;
            else if (type != u"index"_s)
                return u"%1 不是普通的数据表（%2）"_s.arg(table, type);
        }
        if (!isTable)
            return u"缺少数据表 %1"_s.arg(table);

        SQLite::Statement info(*m_db, "SELECT name, hidden FROM pragma_table_xinfo(?)");
        StatementBinding::bindText(info, 1, table);
        QStringList found;
        while (info.executeStep()) {
            const QString name = StatementBinding::text(info, 0);
            if (info.getColumn(1).getInt() != 0)
                return u"数据表 %1 的列 %2 是计算列或隐藏列"_s.arg(table, name);
            found.append(name);
        }
        if (found.size() != columns.size() || folded(found) != folded(columns))
            return u"数据表 %1 的列与题库不符（%2）"_s.arg(table, found.join(u", "_s));
        return {};
    });
}

UpgradeSourceFile::Identity UpgradeSourceFile::identity()
{
    return sqlGuarded([&] {
        SQLite::Statement first(*m_db, "SELECT sjbs, cpbs FROM tab_sj LIMIT 1");
        Identity identity;
        if (first.executeStep()) {
            identity.sjbs = StatementBinding::text(first, 0);
            identity.cpbs = StatementBinding::text(first, 1);
        }
        return identity;
    });
}

/*
 * Writes a checked BankContent as a SQLite bank or upgrade file. Both go through writeFile, which
 * creates the full schema in a temporary file inside one transaction and lets the given fill add
 * the rows. Only after that does it rename the temporary file onto the target. An upgrade first
 * drops the tables it does not carry and writes no types, stems or plan. Question counts per
 * chapter and per cited point or node are worked out once in the constructor from every question,
 * then written into the chapter, catalogue and point rows.
 */
#include "BankWriter.h"

#include "RichText.h"
#include "store/AnswerFit.h"

#include "store/AnswerPage.h"
#include "store/BankSchema.h"
#include "store/CodeSchemes.h"
#include "store/QuestionSearch.h"
#include "store/SqlGuard.h"
#include "store/StatementBinding.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <cmath>
#include <filesystem>
#include <system_error>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int CitedPointColumns = CodeSchemes::MaxCitedPoints;

// Each question adds its chapter and its cited points, so the counts cover the whole content
// whichever tables are later written.
BankCounters countersOf(const QVector<BankContent::Question>& questions)
{
    BankCounters counters;
    for (const BankContent::Question& question : questions)
        counters.add(question.chapter, question.points);
    return counters;
}

void removeFile(const QString& path)
{
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw StoreError(u"%1: 无法删除"_s.arg(path));
}

// The files SQLite keeps beside a database; a stale one beside a new file would be replayed into it.
void removeDatabase(const QString& path)
{
    // The empty suffix removes the database file itself, followed by its journal, WAL and
    // shared-memory files.
    for (const QString& suffix : {u""_s, u"-journal"_s, u"-wal"_s, u"-shm"_s})
        removeFile(path + suffix);
}

QVariant numberValue(double number)
{
    // Whole numbers are stored as integers, so a time of 1.0 is written as 1 while 2.5 stays real.
    // The 1e15 bound keeps the cast well inside qlonglong range.
    if (std::floor(number) == number && std::abs(number) < 1e15)
        return QVariant(static_cast<qlonglong>(number));
    return QVariant(number);
}

QVariant nullableText(const QString& text)
{
    // A null text becomes an empty QVariant, the value used for SQL NULL, while an empty string
    // stays an empty string.
    return text.isNull() ? QVariant() : QVariant(text);
}

} // namespace

BankWriter::BankWriter(const BankContent& content)
    : m_content(content), m_counters(countersOf(content.questions))
{}

void BankWriter::writeBank(const QString& out, bool overwrite) const
{
    // The product row goes in after all other content, and the search index is built only after
    // every question has been written.
    writeFile(out, overwrite, false, [this](SQLite::Database& db) {
        writeTypes(db);
        writeChapters(db);
        writeCatalogue(db);
        writePoints(db);
        writeStems(db);
        writeQuestions(db);
        writePlan(db);
        writeProduct(db);
        QuestionSearch::buildIndex(db);
    });
}

void BankWriter::writeUpgrade(const QString& out, bool overwrite) const
{
    writeFile(out, overwrite, true, [this](SQLite::Database& db) {
        // The tables are dropped before any row is written. The check in keepOnlyUpgradeTables
        // throws if the tables left differ from the upgrade list.
        keepOnlyUpgradeTables(db);
        writeChapters(db);
        writeCatalogue(db);
        writePoints(db);
        writeQuestions(db);
        writeProduct(db);
    });
}

void BankWriter::writeFile(const QString& out, bool overwrite, bool upgrade, const Fill& fill) const
{
    const QFileInfo target(out);
    // All of these refusals come before any file is created or removed.
    if (target.isDir())
        throw StoreError(u"%1: 是一个文件夹"_s.arg(out));
    if (target.exists() && !overwrite)
        throw StoreError(u"%1: 文件已存在；要覆盖请加 --force"_s.arg(out));
    // A -wal holds a bank's latest writes while a program has it open (or after a crash): the
    // bank is in use or not yet whole, and deleting the log would lose those writes.
    if (QFileInfo::exists(out + u"-wal"_s))
        throw StoreError(u"%1: 旁边有 %1-wal，题库可能正在使用或尚未写完；不会替换它"_s.arg(out));
    // mkpath creates any missing parent folders and also returns true when the folder already
    // exists.
    if (!QDir().mkpath(target.absolutePath()))
        throw StoreError(u"%1: 无法建立文件夹"_s.arg(target.absolutePath()));

    // Rows are written to OUT.tmp, and leftovers of an earlier failed run are removed first. OUT
    // therefore only ever receives a finished file.
    const QString temporary = out + u".tmp"_s;
    removeDatabase(temporary);
    try {
        sqlGuarded([&] {
            // The default rollback journal: the finished bank is one file; the program switches it to WAL.
            SQLite::Database db(temporary.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            // The commit comes before VACUUM, because SQLite cannot VACUUM inside a transaction.
            // VACUUM also gives back the space of the tables an upgrade dropped.
            SQLite::Transaction transaction(db);
            BankSchema::create(db);
            fill(db);
            transaction.commit();
            if (upgrade)
                db.exec("VACUUM");
            else
                db.exec("ANALYZE"); // statistics, so the planner picks the practice-order index
        });
        // A journal left beside the old file would be rolled back into the new one.
        removeFile(out + u"-journal"_s);
        // A -wal file was refused above, so only -journal and -shm can remain beside OUT at this
        // point.
        removeFile(out + u"-shm"_s);
        std::error_code error;
        // rename replaces an existing OUT in one step. The error_code form turns a failure into a
        // StoreError carrying the system's message.
        std::filesystem::rename(temporary.toStdString(), out.toStdString(), error);
        if (error)
            throw StoreError(u"%1: 无法写入（%2）"_s.arg(out, QString::fromStdString(error.message())));
    } catch (...) {
        QFile::remove(temporary);
        QFile::remove(temporary + u"-journal"_s);
        throw;
    }
}

void BankWriter::keepOnlyUpgradeTables(SQLite::Database& db)
{
    // Fixed names from the schema only.
    for (const QString& table : BankSchema::nonUpgradeTables())
        db.exec("DROP TABLE " + table.toStdString());
    // Every remaining table is listed sorted by name and compared with the sorted upgrade list. A
    // schema table that belongs to neither list is therefore caught here.
    SQLite::Statement tables(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    QStringList names;
    while (tables.executeStep())
        names.append(StatementBinding::text(tables, 0));
    QStringList expected = BankSchema::upgradeTables();
    expected.sort();
    if (names != expected)
        throw StoreError(u"升级文件的表与题库结构不符：%1"_s.arg(names.join(u", "_s)));
}

void BankWriter::run(SQLite::Statement& statement, std::initializer_list<QVariant> values)
{
    // Values are bound to the ? placeholders from index 1 in order. reset and clearBindings let
    // the same statement serve the next row without carrying old values over.
    int index = 1;
    for (const QVariant& value : values)
        StatementBinding::bind(statement, index++, value);
    statement.exec();
    statement.reset();
    statement.clearBindings();
}

void BankWriter::writeTypes(SQLite::Database& db) const
{
    // Each subject gets its own statement, and each pass picks only that subject's types, so a
    // subject with no types leaves its table empty.
    for (int subject = 1; subject <= 5; ++subject) {
        SQLite::Statement insert(db, (u"INSERT INTO "_s + BankSchema::typeTableName(subject) +
                                      u" (A1, B1, B2, B3, time) VALUES (?, ?, ?, ?, ?)"_s)
                                         .toStdString());
        for (const BankContent::QuestionType& type : m_content.types) {
            if (type.subject == subject)
                run(insert, {type.code, type.name, type.b2, numberValue(type.b3), numberValue(type.time)});
        }
    }
}

void BankWriter::writeChapters(SQLite::Database& db) const
{
    // A new chapter row gets the number of its questions in C3, starts with C4, D1 and D2 at 0,
    // and has C6 set to '0'.
    SQLite::Statement insert(db, "INSERT INTO tab_kmmc (C1, C1_1, C2, C3, C4, D1, D2, C6, C7, jx, bh)"
                                 " VALUES (?, ?, ?, ?, 0, 0, 0, '0', ?, ?, ?)");
    for (const BankContent::Chapter& chapter : m_content.chapters) {
        run(insert,
            {chapter.code, chapter.caption, chapter.name, m_counters.chapterQuestions(chapter.code),
             nullableText(chapter.c7), nullableText(RichText::toQtHtmlOrNull(chapter.jx)), chapter.bh});
    }
}

void BankWriter::writeCatalogue(SQLite::Database& db) const
{
    // q holds the number of questions whose cited points lead to this node, as counted in the
    // constructor.
    SQLite::Statement insert(db,
                             "INSERT INTO tab_fgmc (id, n, bh, q, q1, q2, q4) VALUES (?, ?, ?, ?, 0, 0, 0)");
    for (const BankContent::Node& node : m_content.catalogue)
        run(insert, {node.id, node.name, node.bh, m_counters.citingQuestions(node.id)});
}

void BankWriter::writePoints(SQLite::Database& db) const
{
    SQLite::Statement insert(
        db, "INSERT INTO tab_rule (ftid, id, sn, n, q, q1, q2, q4) VALUES (?, ?, ?, ?, ?, 0, 0, 0)");
    for (const BankContent::Point& point : m_content.points) {
        // The id column takes the first six characters of the point code.
        run(insert,
            {point.ftid, point.ftid.left(6), point.title, nullableText(RichText::toQtHtmlOrNull(point.text)),
             m_counters.citingQuestions(point.ftid)});
    }
}

void BankWriter::writeStems(SQLite::Database& db) const
{
    SQLite::Statement insert(db, "INSERT INTO tab_title (A1, A15) VALUES (?, ?)");
    for (const BankContent::Stem& stem : m_content.stems)
        run(insert, {stem.key, RichText::toQtHtml(stem.text)});
}

void BankWriter::writeQuestions(SQLite::Database& db) const
{
    SQLite::Statement record(db,
                             "INSERT INTO tab_answ (A1, A2, A2_1, K3, K4, K5, K6, K7, K8, K9, K10, K11, K12,"
                             " A10, A13, F1, E3, E4, ecount, xx)"
                             " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, ?)");
    SQLite::Statement content(db, "INSERT INTO tab_exer (A1, A15, jx) VALUES (?, ?, ?)");
    for (const BankContent::Question& question : m_content.questions) {
        AnswerPage page{};
        AnswerPages::pageOfType(question.type, &page);
        // The checker has already refused types without an answer page, so the result is not
        // tested here. The option count from AnswerFit goes into A2_1.
        const int options = AnswerFit(page, question.options, question.hasOptions).optionCount();
        // Up to CitedPointColumns points fill K3 to K12 in order. Unused columns stay empty
        // QVariants, the same value nullableText uses for NULL.
        QVariant k[CitedPointColumns];
        for (int i = 0; i < CitedPointColumns && i < question.points.size(); ++i)
            k[i] = question.points[i];
        run(record, {question.key, question.answer, options, k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7],
                     k[8], k[9], question.chapter, question.type, numberValue(question.xx)});
        // The stored text joins the stem and its options through stemWithOptions, and the
        // explanation becomes NULL when there is none.
        run(content, {question.key, RichText::stemWithOptions(question.stem, question.options),
                      nullableText(RichText::toQtHtmlOrNull(question.jx))});
    }
}

void BankWriter::writePlan(SQLite::Database& db) const
{
    const BankContent::Plan& plan = m_content.plan;
    SQLite::Statement insert(
        db, "INSERT INTO tab_plan (PlanMark, PlanAmount, PlanTime, ExamDate, LeastMark, ExamTime)"
            " VALUES (?, ?, ?, ?, ?, ?)");
    // The plan is a single row built from the plan that the source read.
    run(insert,
        {plan.planMark, plan.planAmount, plan.planTime, plan.examDate, plan.leastMark, plan.examTime});
}

void BankWriter::writeProduct(SQLite::Database& db) const
{
    SQLite::Statement insert(db, "INSERT INTO tab_sj (sjbs, cpbs) VALUES (?, ?)");
    run(insert, {m_content.product.sjbs, m_content.product.cpbs});
}

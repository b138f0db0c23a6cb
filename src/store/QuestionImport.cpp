/*
 * Imports a question file into the bank in two steps. preview builds a Plan: it records why
 * questions the bank cannot take are refused, and for each accepted question it picks a new key
 * and a leaf chapter and works out its option count and its stored stem and explanation. The plan
 * is kept with its destination. write reuses it only for an equal destination, and only while the
 * file has no import record; otherwise it plans anew. write then backs up the bank and, in one
 * transaction, inserts chapters, questions and content rows, indexes them, raises counters and
 * records the file's hash.
 */
#include "QuestionImport.h"

#include "AnswerFit.h"
#include "AutoBackup.h"
#include "BankCounters.h"
#include "BankRichText.h"
#include "CodeSchemes.h"
#include "ImportChapters.h"
#include "ImportRecord.h"
#include "PictureSource.h"
#include "QuestionSearch.h"
#include "SqlGuard.h"
#include "StatementBinding.h"
#include "StatementReader.h"
#include "StoreConnection.h"
#include "TDM1.h"
#include "platform/Clock.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <SQLiteCpp/Database.h>

#include <algorithm>
#include <optional>
#include <string_view>

using namespace Qt::Literals::StringLiterals;

using Preview = QuestionImport::Preview;
using Result = QuestionImport::Result;

namespace {

const QString Imported = u"导入成功！"_s;
const QString Failed = u"导入失败！"_s;
const QString Unchanged = u"题库没有改动。"_s;

// The bank's types by code, from the type table of every subject.
QHash<int, QString> bankTypes(TDM1& dm)
{
    QHash<int, QString> types;
    // Subjects are read from 5 down to 1, and a missing table is skipped. A code found in several
    // tables keeps the name from the lowest-numbered subject, because that table is read last and
    // insert overwrites.
    for (int subject = 5; subject >= 1; --subject) {
        const std::string table = "tab_tx" + std::to_string(subject);
        if (!StoreConnection::db(dm).tableExists(table))
            continue;
        StatementReader rows(dm, u"SELECT A1, B1 FROM "_s + QString::fromStdString(table));
        while (rows->executeStep())
            types.insert(rows->getColumn(0).getInt(), StatementBinding::text(*rows, 1));
    }
    return types;
}

// Remembers the answer for each upper-cased code, so a point cited by many questions is looked up
// once. The lookup binds the code as written.
class PointCheck
{
public:
    explicit PointCheck(TDM1& dm) : m_dm(dm) {}

    bool exists(const QString& code)
    {
        const QString key = code.toUpper();
        if (const auto known = m_known.constFind(key); known != m_known.cend())
            return *known;
        StatementReader find(m_dm, u"SELECT 1 FROM tab_rule WHERE ftid = ?"_s);
        StatementBinding::bindText(*find, 1, code);
        const bool found = find->executeStep();
        m_known.insert(key, found);
        return found;
    }

private:
    TDM1& m_dm;
    QHash<QString, bool> m_known;
};

QString pictureProblem(const QString& text, bool isHtml, const QString& where)
{
    // Only HTML can carry picture references, so plain text never has a picture problem.
    if (!isHtml)
        return {};
    const QString foreign = PictureSource::firstForeign(text);
    if (foreign.isNull())
        return {};
    return u"%1中的图片“%2”既不在 pic/ 文件夹中，也不是内嵌图片"_s.arg(where, foreign);
}

// Why the bank cannot take a question; empty when it can.
QString bankProblem(const FileQuestion& q, const QHash<int, QString>& types, PointCheck& points)
{
    // The checks run in this order, and the first problem found is returned: empty stem, unknown
    // type, an answer that does not fit the options, too many points, an unknown point, then a
    // foreign picture in the stem or in the explanation.
    if (q.stem.trimmed().isEmpty())
        return u"题干为空"_s;
    AnswerPage page{};
    // A type must both appear in a type table and have an answer page.
    if (!types.contains(q.type) || !AnswerPages::pageOfType(q.type, &page))
        return u"题型“%1”不在题库的题型表中"_s.arg(q.typeName.isEmpty() ? QString::number(q.type)
                                                                        : q.typeName);
    if (const QString fit = AnswerFit(page, q.options, !q.options.isEmpty()).problem(q.answer);
        !fit.isEmpty())
        return fit;
    if (q.points.size() > CodeSchemes::MaxCitedPoints)
        return u"知识点最多 %1 个，此题有 %2 个"_s.arg(CodeSchemes::MaxCitedPoints).arg(q.points.size());
    for (const QString& point : q.points) {
        if (!points.exists(point))
            return u"知识点“%1”不在题库中"_s.arg(point);
    }
    if (const QString p = pictureProblem(q.stem, q.stemIsHtml, u"题干"_s); !p.isEmpty())
        return p;
    return pictureProblem(q.explanation, q.explanationIsHtml, u"解析"_s);
}

// The explanation as stored: a subjective question's reference answer leads it.
QString storedExplanation(const FileQuestion& q)
{
    // Without a reference answer, the explanation is stored on its own through textOrNull.
    if (q.referenceAnswer.trimmed().isEmpty())
        return BankRichText::textOrNull(q.explanation, q.explanationIsHtml);
    // The reference answer becomes the first paragraph. An HTML explanation adds its body and a
    // plain one adds its paragraphs, and the whole is wrapped as one document.
    QString body = BankRichText::paragraphs(u"参考答案："_s + q.referenceAnswer.trimmed());
    if (!q.explanation.trimmed().isEmpty())
        body += q.explanationIsHtml ? BankRichText::bodyOf(q.explanation)
                                    : BankRichText::paragraphs(q.explanation);
    return BankRichText::document(body);
}

// Keys "IM" + digits after the largest of them in the bank, past any key of that form that a
// question, a content row or a shared stem already has (read once: a bank holds few of them).
class KeyMaker
{
public:
    explicit KeyMaker(TDM1& dm)
    {
        // Every key starting with "IM" in the three tables is taken, upper-cased, but only
        // tab_answ keys move the start: "IM00041" there sets m_next to 42. A key whose tail is not
        // a number converts to 0 and leaves the start at 1.
        for (const char* table : {"tab_answ", "tab_exer", "tab_title"}) {
            StatementReader keys(dm, u"SELECT A1 FROM "_s + QString::fromLatin1(table) +
                                         u" WHERE A1 LIKE 'IM%'"_s);
            while (keys->executeStep()) {
                const QString key = StatementBinding::text(*keys, 0).toUpper();
                m_taken.insert(key);
                if (table == std::string_view("tab_answ"))
                    m_next = std::max(m_next, key.mid(2).toLongLong() + 1);
            }
        }
    }

    QString next()
    {
        // last is 10 to the power KeyDigits, minus 1: the largest number that still fits in
        // KeyDigits digits.
        static const qint64 last = [] {
            qint64 n = 1;
            for (int i = 0; i < QuestionImport::KeyDigits; ++i)
                n *= 10;
            return n - 1;
        }();
        // Numbers whose key is taken in any of the three tables are skipped. If the number is 42
        // and "IM…42" exists in tab_title, the key for 43 is returned. m_next moves past the
        // returned number, so the next call goes on from there.
        for (; m_next <= last; ++m_next) {
            const QString key =
                u"IM"_s + QString::number(m_next).rightJustified(QuestionImport::KeyDigits, u'0');
            if (!m_taken.contains(key)) {
                ++m_next;
                return key;
            }
        }
        throw StoreError(u"导入试题的编号已用完。"_s);
    }

private:
    QSet<QString> m_taken;
    qint64 m_next = 1;
};

QString chapterNames(const QStringList& captions)
{
    return captions.join(u"、"_s);
}

} // namespace

struct QuestionImport::Plan
{
    // source points into the QuestionFile the plan was made from.
    struct Row
    {
        const FileQuestion* source = nullptr;
        QString key;
        QString chapter;
        int optionCount = 0;
        QString stem;
        QString explanation;
    };

    // Left empty when make returns early for a file that was already imported.
    std::optional<ImportChapters> chapters;
    QVector<Row> rows;
    QVector<FileRefusal> refusals;
    QHash<int, QString> types;
    // A non-empty problem means write will refuse the plan before taking a backup.
    QString problem;

    static Plan make(TDM1& dm, const QuestionFile& file, const QString& fileName,
                     const Destination& destination)
    {
        Plan plan;
        plan.refusals = file.refusals;
        ImportRecord::Entry earlier;
        // A file with an empty hash skips the duplicate check.
        if (!file.sha256.isEmpty() && ImportRecord(dm).find(file.sha256, &earlier)) {
            plan.problem = u"这个文件已在 %1 导入过（%2 道试题），不再重复导入。"_s.arg(earlier.importedAt)
                               .arg(earlier.questions);
            return plan;
        }
        // A Chapter destination puts the questions into that chapter. Otherwise the chapters go
        // under the parent, named after the file's complete base name: "bank.v2.xlsx" gives
        // "bank.v2".
        plan.chapters =
            destination.kind == Destination::Kind::Chapter
                ? ImportChapters::intoChapter(dm, destination.code)
                : ImportChapters::underParent(dm, destination.code, QFileInfo(fileName).completeBaseName());
        plan.types = bankTypes(dm);
        PointCheck points(dm);
        // Keys are drawn one accepted question at a time, so refused questions take no key and
        // accepted ones get consecutive free keys.
        KeyMaker keys(dm);
        for (const FileQuestion& q : file.questions) {
            if (const QString problem = bankProblem(q, plan.types, points); !problem.isEmpty()) {
                plan.refusals.append({q.line, problem});
                continue;
            }
            AnswerPage page{};
            // The result is not checked because bankProblem already confirmed that this type has a
            // page.
            AnswerPages::pageOfType(q.type, &page);
            plan.rows.append({&q, keys.next(), plan.chapters->leafFor(q.chapterPath),
                              AnswerFit(page, q.options, !q.options.isEmpty()).optionCount(),
                              BankRichText::question(q.stem, q.stemIsHtml, q.options), storedExplanation(q)});
        }
        // The stable sort keeps the reader's refusals ahead of those found here when both share a
        // line.
        std::stable_sort(plan.refusals.begin(), plan.refusals.end(),
                         [](const FileRefusal& a, const FileRefusal& b) { return a.line < b.line; });
        // A plan with no rows carries a problem, so write refuses it and no backup is taken.
        if (plan.rows.isEmpty())
            plan.problem = u"文件中没有可以导入的试题，题库不会有改动。"_s;
        return plan;
    }

    // Captions of the leaf chapters that receive questions, in the order they were first used.
    QStringList receivingCaptions() const
    {
        QStringList captions;
        // The seen set keeps each leaf once, in the order its first question appears.
        QSet<QString> seen;
        for (const Row& row : rows) {
            if (!seen.contains(row.chapter)) {
                seen.insert(row.chapter);
                captions.append(chapters->chapter(row.chapter).caption);
            }
        }
        return captions;
    }
};

QuestionImport::QuestionImport(TDM1& dm, const QuestionFile& file, const QString& fileName)
    : m_dm(dm), m_file(file), m_fileName(fileName)
{}

Preview QuestionImport::preview(const Destination& destination)
{
    Preview preview;
    preview.format = m_file.format;
    // Counts the questions the reader accepted plus those it refused.
    preview.fileQuestions = int(m_file.questions.size() + m_file.refusals.size());
    try {
        // Cleared first, so a failed plan leaves no earlier plan for write to reuse.
        m_plan.reset();
        // Held as a shared pointer to a const plan, so write can keep it after m_plan is reset.
        auto made = std::make_shared<const Plan>(
            sqlGuarded([&] { return Plan::make(m_dm, m_file, m_fileName, destination); }));
        m_plan = made;
        m_planDestination = destination;
        const Plan& plan = *made;
        preview.refusals = plan.refusals;
        preview.problem = plan.problem;
        preview.accepted = int(plan.rows.size());
        QHash<QString, int> perChapter;
        for (const Plan::Row& row : plan.rows) {
            // Types are listed in the order their first accepted question appears.
            auto type = std::find_if(preview.types.begin(), preview.types.end(),
                                     [&](const TypeCount& t) { return t.type == row.source->type; });
            if (type == preview.types.end())
                type = preview.types.insert(preview.types.end(),
                                            {row.source->type, plan.types.value(row.source->type), 0});
            ++type->questions;
            ++perChapter[row.chapter];
            // Only the first SampleCount accepted questions become samples.
            if (preview.samples.size() < SampleCount)
                preview.samples.append({*row.source, row.key, row.chapter, row.stem, row.explanation});
        }
        if (plan.chapters) {
            for (const ImportChapters::Chapter& chapter : plan.chapters->planned()) {
                // Only planned chapters that receive questions are listed, in the planned order.
                if (perChapter.contains(chapter.code))
                    preview.chapters.append(
                        {chapter.code, chapter.caption, chapter.isNew, perChapter[chapter.code]});
            }
        }
    } catch (const StoreError& e) {
        // Errors become the preview's problem text instead of leaving preview as an exception.
        preview.problem = e.message();
    } catch (const std::exception& e) {
        preview.problem = QString::fromUtf8(e.what());
    }
    return preview;
}

QStringList Preview::summary() const
{
    QStringList lines{u"%1 文件，共 %2 题：可导入 %3 题，不能导入 %4 题。"_s.arg(format)
                          .arg(fileQuestions)
                          .arg(accepted)
                          .arg(refusals.size())};
    // A problem replaces the lines for types and chapters.
    if (!problem.isEmpty()) {
        lines.append(problem);
        return lines;
    }
    QStringList counts;
    for (const TypeCount& type : types)
        counts.append(u"%1 %2 道"_s.arg(type.name).arg(type.questions));
    lines.append(u"题型："_s + counts.join(u"，"_s));
    for (const ChapterCount& chapter : chapters)
        lines.append(u"章节 %1 %2%3：%4 道"_s
                         .arg(chapter.code, chapter.caption, chapter.isNew ? u"（新建）"_s : QString())
                         .arg(chapter.questions));
    return lines;
}

namespace {

void insertChapters(TDM1& dm, const ImportChapters& chapters)
{
    // Chapters that already exist are not touched. New ones start with C3 at 0, and raiseCounters
    // adds their questions later.
    for (const ImportChapters::Chapter& chapter : chapters.planned()) {
        if (!chapter.isNew)
            continue;
        StatementReader insert(dm, u"INSERT INTO tab_kmmc (C1, C1_1, C2, C3, C4, D1, D2, C6, C7, bh)"
                                   u" VALUES (?, ?, ?, 0, 0, 0, 0, '0', ?, ?)"_s);
        StatementBinding::bindText(*insert, 1, chapter.code);
        StatementBinding::bindText(*insert, 2, chapter.caption);
        StatementBinding::bindText(*insert, 3, chapter.name);
        // Leaves are not listed by the statistics chart, as in the bank as built.
        StatementBinding::bindText(*insert, 4,
                                   chapter.code.size() == CodeSchemes::LeafChapterLength ? u"1"_s : u"0"_s);
        StatementBinding::bindText(*insert, 5, chapter.bh);
        insert->exec();
    }
}

// The row type needs key, source, optionCount, chapter, stem and explanation.
template <class Row> void insertQuestion(TDM1& dm, const Row& row)
{
    StatementReader record(dm,
                           u"INSERT INTO tab_answ (A1, A2, A2_1, K3, K4, K5, K6, K7, K8, K9, K10, K11, K12,"
                           u" A10, A13, F1, E3, E4, ecount, xx)"
                           u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 2, 0, 0, 0, ?)"_s);
    StatementBinding::bindText(*record, 1, row.key);
    StatementBinding::bindText(*record, 2, row.source->answer);
    record->bind(3, row.optionCount);
    // Slots beyond the question's points are bound with no value, which SQLiteCpp binds as NULL.
    for (int i = 0; i < CodeSchemes::MaxCitedPoints; ++i) {
        if (i < row.source->points.size())
            StatementBinding::bindText(*record, 4 + i, row.source->points[i]);
        else
            record->bind(4 + i);
    }
    StatementBinding::bindText(*record, 14, row.chapter);
    record->bind(15, row.source->type);
    // xx receives the question's line in the file.
    record->bind(16, row.source->line);
    record->exec();
    StatementReader content(dm, u"INSERT INTO tab_exer (A1, A15, jx) VALUES (?, ?, ?)"_s);
    StatementBinding::bindText(*content, 1, row.key);
    StatementBinding::bindText(*content, 2, row.stem);
    StatementBinding::bindText(*content, 3, row.explanation);
    content->exec();
}

// What question entry raises per question, summed: C3 of the chapter and its 4-, 2- and
// 1-character rows, q of each cited point and of its 6- and 2-character nodes, once per question.
void raiseCounters(TDM1& dm, const BankCounters& counters, const QSet<QString>& chapters,
                   const QSet<QString>& points, const QSet<QString>& nodes)
{
    // One UPDATE runs per code and adds the code's summed count. The codes are sets, so each row
    // is raised once with its total.
    auto raise = [&](const QString& sql, const QSet<QString>& codes, auto count) {
        for (const QString& code : codes) {
            StatementReader update(dm, sql);
            update->bind(1, count(code));
            StatementBinding::bindText(*update, 2, code);
            update->exec();
        }
    };
    // Chapter codes take chapterQuestions; point codes and node codes both take citingQuestions.
    auto ofChapter = [&](const QString& code) {
        return counters.chapterQuestions(code);
    };
    auto citing = [&](const QString& code) {
        return counters.citingQuestions(code);
    };
    raise(u"UPDATE tab_kmmc SET C3 = coalesce(C3, 0) + ? WHERE C1 = ?"_s, chapters, ofChapter);
    raise(u"UPDATE tab_rule SET q = coalesce(q, 0) + ? WHERE ftid = ?"_s, points, citing);
    raise(u"UPDATE tab_fgmc SET q = coalesce(q, 0) + ? WHERE id = ?"_s, nodes, citing);
}

// 64 × 1024 KiB, that is 64 MiB.
constexpr int ImportCacheKiB = 64 * 1024;

// The connection's page cache at a size for the length of a scope.
class CacheSize
{
public:
    CacheSize(TDM1& dm, int kib) : m_db(StoreConnection::db(dm))
    {
        // The earlier setting is read as stored, in pages or as a negative KiB value, and the
        // destructor writes it back unchanged.
        m_before = m_db.execAndGet("PRAGMA cache_size").getInt();
        // A negative cache_size is a size in KiB in SQLite, so -65536 asks for 64 MiB; a positive
        // value would count pages.
        m_db.exec("PRAGMA cache_size=" + std::to_string(-kib));
    }
    ~CacheSize()
    {
        try {
            m_db.exec("PRAGMA cache_size=" + std::to_string(m_before));
        } catch (const std::exception&) {
            // The larger cache stays: slower to nothing, wrong in nothing.
        }
    }
    CacheSize(const CacheSize&) = delete;
    CacheSize& operator=(const CacheSize&) = delete;

private:
    SQLite::Database& m_db;
    int m_before = 0;
};

Result refused(const QString& reason, const QString& backupPath = {})
{
    Result result;
    // The message has three lines: failure, reason, and the note that the bank is unchanged.
    result.message = Failed + u'\n' + reason + u'\n' + Unchanged;
    result.backupPath = backupPath;
    return result;
}

} // namespace

Result QuestionImport::write(const Destination& destination)
{
    try {
        // The preview's plan is reused only when it was made for an equal destination.
        std::shared_ptr<const Plan> kept = m_plan && m_planDestination == destination ? m_plan : nullptr;
        ImportRecord::Entry earlier;
        if (kept && !m_file.sha256.isEmpty() && ImportRecord(m_dm).find(m_file.sha256, &earlier))
            kept.reset(); // imported since the preview: the plan made anew says so
        if (!kept) {
            kept = std::make_shared<const Plan>(
                sqlGuarded([&] { return Plan::make(m_dm, m_file, m_fileName, destination); }));
        }
        // Dropped so a plan serves one write only; a later write plans anew and finds this
        // import's record.
        m_plan.reset();
        const Plan& plan = *kept;
        // A plan with a problem returns before the backup is taken.
        if (!plan.problem.isEmpty())
            return refused(plan.problem);
        // The backup comes before any write; if it fails, the import stops with nothing written.
        const BackupResult backup = m_dm.autoBackup().takeNow();
        if (!backup.ok())
            return refused(u"导入前无法备份题库："_s + backup.error);
        try {
            // Ten thousand rows touch many pages: a cache that holds them all spares spilling them
            // to the journal before the commit.
            CacheSize larger(m_dm, ImportCacheKiB);
            sqlGuarded([&] {
                m_dm.inTransaction([&] {
                    insertChapters(m_dm, *plan.chapters);
                    BankCounters counters;
                    QSet<QString> chapters, points, nodes;
                    QuestionSearch search(m_dm);
                    for (const Plan::Row& row : plan.rows) {
                        insertQuestion(m_dm, row);
                        counters.add(row.chapter, row.source->points);
                        // These are the same four chapter rows that QuestionEntry raises. The set
                        // collects each one once across all rows.
                        for (const QString& code :
                             {row.chapter, row.chapter.left(4), row.chapter.left(2), row.chapter.left(1)})
                            chapters.insert(code);
                        for (const QString& point : row.source->points) {
                            points.insert(point);
                            nodes.insert(CodeSchemes::pointNode6(point));
                            nodes.insert(CodeSchemes::pointNode2(point));
                        }
                        search.indexQuestion(row.key);
                    }
                    raiseCounters(m_dm, counters, chapters, points, nodes);
                    // The hash is recorded inside the same transaction, so it is stored only
                    // together with the questions.
                    if (!m_file.sha256.isEmpty()) {
                        ImportRecord(m_dm).add(m_file.sha256,
                                               {QFileInfo(m_fileName).fileName(),
                                                m_dm.clock().now().toString(u"yyyy-MM-dd HH:mm:ss"_s),
                                                int(plan.rows.size())});
                    }
                });
            });
        } catch (const std::exception& e) {
            // A StoreError gives its own message; any other exception gives its what() text.
            const QString reason = dynamic_cast<const StoreError*>(&e)
                                       ? static_cast<const StoreError&>(e).message()
                                       : QString::fromUtf8(e.what());
            // The refusal names the backup path, since a backup was taken before the failure.
            return refused(reason, backup.path);
        }
        Result result;
        result.imported = true;
        result.questions = int(plan.rows.size());
        result.chapters = plan.receivingCaptions();
        result.backupPath = backup.path;
        result.message = Imported + u'\n' +
                         u"新增试题 %1 道，放入章节：%2。\n导入前的题库已备份到：\n%3"_s.arg(result.questions)
                             .arg(chapterNames(result.chapters), backup.path);
        return result;
    } catch (const StoreError& e) {
        // Catches failures outside the inner try: the import-record check, making the plan and
        // taking the backup.
        return refused(e.message());
    } catch (const std::exception& e) {
        return refused(QString::fromUtf8(e.what()));
    }
}

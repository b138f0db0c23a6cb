/*
 * Reads a chapter's questions back into the form of file questions. chapter first loads every
 * chapter name, then runs one query that joins the answer records with their content rows and
 * shared stems. For each row it takes the options out of the stem's last lines and puts any shared
 * stem before the question's own stem. It collects cited points up to the first blank slot and
 * builds the chapter path from the chosen chapter down.
 */
#include "QuestionExport.h"

#include "AnswerPage.h"
#include "BankRichText.h"
#include "SqlGuard.h"
#include "StatementBinding.h"
#include "StatementReader.h"
#include "TDM1.h"

#include <QHash>

#include <SQLiteCpp/Column.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A10 is at least the code and below the code followed by char(1114111), a range that covers every
// value starting with the code. The substr test with NOCASE then keeps the prefix match exact
// without regard to case. A shared stem is joined only for keys containing "-", by their first 16
// characters.
const QString Select =
    u"SELECT a.A1, a.A2, a.A2_1, a.A10, a.A13, a.K3, a.K4, a.K5, a.K6, a.K7, a.K8, a.K9, a.K10,"
    u" a.K11, a.K12, e.A15, e.jx, t.A15 FROM tab_answ a"
    u" LEFT JOIN tab_exer e ON e.A1 = a.A1"
    u" LEFT JOIN tab_title t ON t.A1 = substr(a.A1, 1, 16) AND instr(a.A1, '-') > 0"
    u" WHERE a.A10 >= ?1 AND a.A10 < ?1 || char(1114111)"
    u" AND substr(a.A10, 1, length(?1)) = ?1 COLLATE NOCASE"_s;
// Only rows with E4 below zero and F1 other than 1 are kept.
const QString WrongOnly = u" AND a.E4 < 0 AND a.F1 <> 1"_s;
const QString Order = u" ORDER BY a.A10, a.A13, a.xx, a.A1"_s;

// The name a file gives a type, as the import reads it back.
QString typeName(int type)
{
    static const QHash<int, QString> names{{61, u"单选"_s}, {65, u"多选"_s}, {66, u"不定项"_s},
                                           {62, u"判断"_s}, {70, u"简答"_s}, {64, u"案例分析"_s}};
    // A type not named here is written as its number, so 63 becomes "63".
    return names.value(type, QString::number(type));
}

bool takesOptions(int type)
{
    AnswerPage page{};
    // Only types whose answer page is single, multiple or matching carry options; a type with no
    // page gives false.
    return AnswerPages::pageOfType(type, &page) &&
           (page == AnswerPage::Single || page == AnswerPage::Multiple || page == AnswerPage::Matching);
}

QString joinedTrimmed(QStringList lines)
{
    // Only blank lines at either end are removed; blank lines inside the text are kept.
    while (!lines.isEmpty() && lines.first().isEmpty())
        lines.removeFirst();
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(u'\n');
}

// The options the bank stores as the stem's last lines "A．…"; false when they are not there.
bool takeOptions(QStringList& lines, int count, QStringList* options)
{
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // count comes from A2_1. A count below 1, or fewer lines than options, leaves the lines
    // untouched.
    if (count < 1 || lines.size() < count)
        return false;
    const qsizetype first = lines.size() - count;
    for (int i = 0; i < count; ++i) {
        const QString& line = lines[first + i];
        const QChar letter(static_cast<char16_t>(u'A' + i));
        // The second option line must read "B" followed by "．", "." or "、". Any mismatch returns
        // before the lines are changed.
        if (line.size() < 2 || line[0] != letter || !QStringView(u"．.、").contains(line[1]))
            return false;
    }
    for (int i = 0; i < count; ++i)
        options->append(lines[first + i].mid(2).trimmed());
    // The lines are cut before the first option line, so the option lines do not appear again in
    // the stem.
    lines.resize(first);
    return true;
}

} // namespace

QuestionExport::QuestionExport(TDM1& dm) : m_dm(dm) {}

QVector<FileQuestion> QuestionExport::chapter(const QString& code, bool wrongOnly)
{
    return sqlGuarded([&] {
        QHash<QString, QString> names;
        {
            StatementReader chapters(m_dm, u"SELECT C1, C2 FROM tab_kmmc"_s);
            while (chapters->executeStep())
                names.insert(StatementBinding::text(*chapters, 0).toUpper(),
                             StatementBinding::text(*chapters, 1));
        }
        if (!names.contains(code.toUpper()))
            throw StoreError(u"题库中没有章节“%1”。"_s.arg(code));
        StatementReader query(m_dm, Select + (wrongOnly ? WrongOnly : QString()) + Order);
        StatementBinding::bindText(*query, 1, code);
        QVector<FileQuestion> questions;
        while (query->executeStep()) {
            FileQuestion q;
            q.line = int(questions.size()) + 2; // the template's first question row
            q.type = query->getColumn(4).getInt();
            q.typeName = typeName(q.type);
            q.answer = StatementBinding::text(*query, 1);
            QStringList lines = BankRichText::lines(StatementBinding::text(*query, 15));
            if (takesOptions(q.type) && !takeOptions(lines, query->getColumn(2).getInt(), &q.options)) {
                // Options the stem does not spell out (drawn in a picture): their letters stand for them.
                for (int i = 0; i < query->getColumn(2).getInt() && i < 6; ++i)
                    q.options.append(QString(QChar(static_cast<char16_t>(u'A' + i))));
            }
            QString stem = joinedTrimmed(lines);
            if (const QString shared = StatementBinding::text(*query, 17); !shared.isNull())
                stem = joinedTrimmed(BankRichText::lines(shared)) + u'\n' + stem;
            q.stem = stem;
            q.explanation = joinedTrimmed(BankRichText::lines(StatementBinding::text(*query, 16)));
            for (int k = 5; k < 15; ++k) {
                const QString point = StatementBinding::text(*query, k);
                // Points stop at the first blank slot; any slot after it is ignored.
                if (point.trimmed().isEmpty())
                    break;
                q.points.append(point);
            }
            const QString chapter = StatementBinding::text(*query, 3);
            // Tries each prefix from the chosen code's length up to the whole chapter. For code
            // "01" and chapter "010203", "01", "010", "0102" and so on are tried, and each one
            // with a name is appended, so the path runs downwards.
            for (qsizetype length = code.size(); length <= chapter.size(); ++length) {
                if (const auto name = names.constFind(chapter.left(length).toUpper()); name != names.cend())
                    q.chapterPath.append(*name);
            }
            questions.append(q);
        }
        return questions;
    });
}

/*
 * Writes a printable paper into this text document through one cursor. The layout is a title, the
 * questions grouped under numbered type headings, a page break, and then an answer section per
 * question with answer, explanation and knowledge points. build is the entry point. write,
 * paragraph and paste do all the insertion, and PaperDocumentData supplies the questions, stems,
 * type rows and knowledge points.
 */
#include "PaperDocument.h"

#include "store/PaperDocumentData.h"

#include <QSet>
#include <QTextBlockFormat>
#include <QTextDocumentFragment>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SharedStemKeyLength = 12;

QString decimal(double value)
{
    // With 15 significant digits and 'g', 2.0 prints as "2" and 2.5 as "2.5", with no trailing
    // zeros.
    return QString::number(value, 'g', 15);
}

QString answerLine(const PaperDocumentData::Question& q)
{
    // For type 31, "A" becomes "正确" and "B" becomes "错误"; any other stored answer is shown as it
    // is.
    if (q.A13 == 31)
        return q.A2 == u"A"_s ? u"正确"_s : q.A2 == u"B"_s ? u"错误"_s : q.A2;
    if (q.A13 >= 61 && q.A13 <= 66)
        return q.A2;
    return {};
}

} // namespace

PaperDocument::PaperDocument(const QString& programFolder, QObject* parent)
    : BankTextDocument(programFolder, parent), m_cursor(this)
{}

QString PaperDocument::ChineseOrdinal(int k)
{
    static const QString ordinals[] = {u"一、"_s, u"二、"_s, u"三、"_s, u"四、"_s, u"五、"_s};
    // Any k outside 1..5, such as a sixth type, gets "--".
    return k >= 1 && k <= 5 ? ordinals[k - 1] : u"--"_s;
}

void PaperDocument::build(PaperDocumentData& data, const QString& title)
{
    write(title);
    for (int i = 0; i < 3; ++i)
        paragraph();
    writeQuestions(data);
    QTextBlockFormat pageBreak;
    pageBreak.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    // This block starts the answer section on a new page and resets the character format.
    m_cursor.insertBlock(pageBreak, QTextCharFormat());
    write(u"答案："_s);
    for (int i = 0; i < 3; ++i)
        paragraph();
    writeAnswers(data);
}

void PaperDocument::writeQuestions(PaperDocumentData& data)
{
    QSet<int> headed;
    int k = 0;
    int n = 0;
    for (const PaperDocumentData::Question& q : data.questions()) {
        ++n;
        // Only types 8 to 103 are remembered; any other is headed before each of its questions.
        if (!headed.contains(q.A13)) {
            // k is incremented before use, so the first heading gets "一、" and each later heading
            // the next ordinal.
            write(typeHeading(data, q.A13, ++k));
            paragraph();
            if (q.A13 >= 8 && q.A13 <= 103)
                headed.insert(q.A13);
        }
        // A question whose A1 key is not 12 characters long gets its shared stem pasted before its
        // own stem.
        if (q.A1.size() != SharedStemKeyLength) {
            paste(data.sharedStem(q.A1));
            paragraph();
        }
        // n counts every question, so the numbering runs on across type headings.
        write(QString::number(n) + u"、"_s);
        paste(data.stem(q.A1));
        paragraph();
    }
}

void PaperDocument::writeAnswers(PaperDocumentData& data)
{
    int n = 0;
    for (const PaperDocumentData::Question& q : data.questions()) {
        write(u"第%1题"_s.arg(++n));
        paragraph();
        // An answer line is written only for the types answerLine handles; the others would print
        // an empty answer.
        if (q.A13 == 31 || (q.A13 >= 61 && q.A13 <= 66)) {
            write(u"试题答案："_s + answerLine(q));
            paragraph();
        }
        if (q.jx) {
            write(u"试题解析："_s);
            paragraph();
            paste(*q.jx);
            paragraph();
        }
        // The knowledge-point part is skipped whenever the first K column has no value, even if
        // later columns do.
        if (!q.K[0])
            continue;
        write(u"考点："_s);
        paragraph();
        for (const std::optional<QString>& column : q.K) {
            const QString code = column.value_or(QString()).trimmed();
            if (code.isEmpty())
                continue;
            const std::optional<KnowledgePoints::Point> point = data.point(code);
            const QString heading = point ? point->sn : QString();
            // The node is looked up by the first four characters of the code.
            const QString node = data.nodeName(code.left(4));
            // With node "N" and heading "H" this writes "N H；"; without a node it writes just
            // "H；".
            write((node.isEmpty() ? heading : node + u" "_s + heading) + u"；"_s);
            paragraph();
            paste(point ? point->n : QString());
            paragraph();
        }
    }
}

QString PaperDocument::typeHeading(PaperDocumentData& data, int type, int k) const
{
    QString name = u"未知题型"_s;
    int count = 0;
    double score = 0;
    // The first row with a matching type wins. No match leaves "未知题型" with 0 questions and 0
    // points.
    for (const TypeScoreTable::Row& row : data.types()) {
        if (row.A1 == type) {
            name = row.B1;
            count = row.B2;
            score = row.B3;
            break;
        }
    }
    return ChineseOrdinal(k) + name +
           u"[共%1题，每题%2分，总计%3分]"_s.arg(count).arg(decimal(score), decimal(count * score));
}

void PaperDocument::write(const QString& text)
{
    m_cursor.insertText(text);
}

void PaperDocument::paragraph()
{
    // Each paragraph starts plain, so neither a page break nor pasted formatting runs on.
    m_cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
}

void PaperDocument::paste(const QString& stored)
{
    if (stored.isEmpty())
        return;
    // Qt's mightBeRichText heuristic decides whether the stored text is inserted as HTML or as
    // plain text.
    if (Qt::mightBeRichText(stored))
        m_cursor.insertFragment(QTextDocumentFragment::fromHtml(stored, this));
    else
        m_cursor.insertText(stored);
}

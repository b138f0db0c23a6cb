/*
 * Turns spreadsheet-like rows into questions for both the XLSX and CSV readers. addRow skips blank
 * rows, counts characters against a limit, and sends each row to readHeader until a row names a
 * stem column. After that, each row goes to readQuestion, which appends a question or a refusal to
 * the shared QuestionFile. m_columns maps each recognised role, and each option letter as OptionA
 * plus an offset, to a cell index; cell and options read through it. finish must follow the last
 * row so that a file without a header is reported.
 */
#include "QuestionTable.h"

#include "FileAnswer.h"
#include "FileLimits.h"
#include "FormulaGuard.h"
#include "QuestionFileError.h"
#include "QuestionTypeNames.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int OptionCount = 6;
constexpr int MaxTitleRows = 5;

// "题干*", "答案（必填）", " 选项 A " -> "题干", "答案", "选项A"
QString headerName(const QString& text)
{
    // Uppercasing lets "a选项" match the same as "A选项"; bracketed notes in ASCII or full-width
    // brackets, asterisks and all whitespace are removed.
    static const QRegularExpression note(u"[（(][^）)]*[）)]|[*＊\\s]"_s);
    return text.toUpper().remove(note);
}

QStringList split(const QString& text, const QRegularExpression& separators)
{
    QStringList parts;
    for (const QString& part : text.split(separators, Qt::SkipEmptyParts)) {
        // Parts are trimmed and blank ones dropped, so "第一章 / / 第二节" yields two parts.
        if (!part.trimmed().isEmpty())
            parts.append(part.trimmed());
    }
    return parts;
}

} // namespace

QuestionTable::QuestionTable(QuestionFile& file) : m_file(file) {}

void QuestionTable::addRow(int number, const QStringList& cells)
{
    // A blank row neither counts toward the title-row limit nor adds characters.
    const bool empty =
        std::all_of(cells.begin(), cells.end(), [](const QString& c) { return c.trimmed().isEmpty(); });
    if (empty)
        return;
    for (const QString& text : cells)
        m_chars += text.size();
    // The count is cumulative over every non-blank row, the header and title rows included.
    if (m_chars > FileLimits::TableChars)
        throw QuestionFileError(u"文件中的文字超过 1 亿字，不能导入。"_s);
    if (m_hasHeader)
        readQuestion(number, cells);
    else
        readHeader(cells);
}

void QuestionTable::finish() const
{
    if (m_hasHeader)
        return;
    throw QuestionFileError(m_titleRows > 0 ? u"表头中没有题干列（题干/题目）。"_s : u"文件没有表头行。"_s);
}

void QuestionTable::readHeader(const QStringList& cells)
{
    static const QHash<QString, int> names = {
        {u"题型"_s, int(Column::Type)},
        {u"类型"_s, int(Column::Type)},
        {u"题目类型"_s, int(Column::Type)},
        {u"题干"_s, int(Column::Stem)},
        {u"题目"_s, int(Column::Stem)},
        {u"试题"_s, int(Column::Stem)},
        {u"答案"_s, int(Column::Answer)},
        {u"正确答案"_s, int(Column::Answer)},
        {u"标准答案"_s, int(Column::Answer)},
        {u"参考答案"_s, int(Column::Answer)},
        {u"解析"_s, int(Column::Explanation)},
        {u"答案解析"_s, int(Column::Explanation)},
        {u"试题解析"_s, int(Column::Explanation)},
        {u"章节"_s, int(Column::Chapter)},
        {u"分类"_s, int(Column::Chapter)},
        {u"类别"_s, int(Column::Chapter)},
        {u"知识点"_s, int(Column::Points)},
    };
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const QString name = headerName(cells[i]);
        int column = names.value(name, -1);
        // Option columns may be headed "A", "选项A" or "A选项" for letters A to F; letter B maps to
        // OptionA + 1.
        for (int option = 0; option < OptionCount && column < 0; ++option) {
            const QString letter(QChar(char16_t(u'A' + option)));
            if (name == letter || name == u"选项"_s + letter || name == letter + u"选项"_s)
                column = int(Column::OptionA) + option;
        }
        // When two cells name the same role, the leftmost one wins.
        if (column >= 0 && !m_columns.contains(column))
            m_columns.insert(column, i);
    }
    // Rows above the header (a title, a note) are passed over, a few of them.
    if (!m_columns.contains(int(Column::Stem))) {
        // The row's partial matches are forgotten; five such title rows are allowed, and the sixth
        // throws.
        m_columns.clear();
        if (++m_titleRows > MaxTitleRows)
            throw QuestionFileError(u"表头中没有题干列（题干/题目）。"_s);
        return;
    }
    m_hasHeader = true;
}

QString QuestionTable::cell(const QStringList& cells, Column column, int offset) const
{
    const qsizetype index = m_columns.value(int(column) + offset, -1);
    // A missing column, or a row shorter than the header, gives an empty string.
    return index >= 0 && index < cells.size() ? FormulaGuard::unguarded(cells[index]).trimmed() : QString();
}

QStringList QuestionTable::options(const QStringList& cells) const
{
    QStringList options;
    for (int option = 0; option < OptionCount; ++option)
        options.append(cell(cells, Column::OptionA, option));
    // Only trailing empty options are dropped: A "甲", B empty, C "丙" stays as three options with
    // an empty middle one.
    while (!options.isEmpty() && options.last().isEmpty())
        options.removeLast();
    return options;
}

void QuestionTable::readQuestion(int number, const QStringList& cells)
{
    static const QRegularExpression pointSeparators(u"[,，;；\\s]+"_s);
    static const QRegularExpression chapterSeparators(u"[/／]"_s);
    FileQuestion question;
    question.line = number;
    question.typeName = cell(cells, Column::Type);
    question.stem = cell(cells, Column::Stem);
    question.options = options(cells);
    question.explanation = cell(cells, Column::Explanation);
    question.chapterPath = split(cell(cells, Column::Chapter), chapterSeparators);
    question.points = split(cell(cells, Column::Points), pointSeparators);
    question.type = QuestionTypeNames::typeOf(question.typeName);
    QString problem;
    // A type name that typeOf does not know is refused here. An empty type name goes on to
    // FileAnswer::complete with type 0, and any message it returns becomes the refusal.
    if (question.type == 0 && !question.typeName.isEmpty())
        problem = u"不支持的题型“%1”，已跳过"_s.arg(question.typeName);
    else
        problem = FileAnswer::complete(question, cell(cells, Column::Answer));
    if (problem.isEmpty())
        m_file.questions.append(question);
    else
        m_file.refusals.append({number, problem});
}

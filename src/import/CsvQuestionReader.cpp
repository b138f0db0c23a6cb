#include "CsvQuestionReader.h"

#include "FileLimits.h"
#include "QuestionFileError.h"
#include "QuestionTable.h"
#include "TextDecoding.h"

#include <csv.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// What the parser's callbacks fill; they cannot throw through C, so they note a problem.
struct CsvState
{
    QuestionTable* table = nullptr;
    QStringList fields;
    int line = 0;
    int recordLine = 0;
    int records = 0;
    QString problem;
};

void fieldEnded(void* data, size_t size, void* state)
{
    auto* s = static_cast<CsvState*>(state);
    if (!s->problem.isEmpty())
        return;
    if (size > size_t(FileLimits::CellChars)) {
        s->problem = u"第%1行有一个单元格超过 1 MB，不能导入。"_s.arg(s->recordLine);
        return;
    }
    s->fields.append(QString::fromUtf8(static_cast<const char*>(data), qsizetype(size)));
}

void recordEnded(int, void* state)
{
    auto* s = static_cast<CsvState*>(state);
    if (!s->problem.isEmpty())
        return;
    if (++s->records > FileLimits::DataRows + 1) {
        s->problem = u"文件超过 %1 行，不能导入。"_s.arg(FileLimits::DataRows);
        return;
    }
    try {
        s->table->addRow(s->recordLine, s->fields);
    } catch (const QuestionFileError& e) {
        s->problem = e.message();
    }
    s->fields.clear();
}

// Blanks around unquoted fields are trimmed later; the separator itself is never one.
int blankInCsv(unsigned char c)
{
    return c == ' ' || c == '\t';
}

int blankInTsv(unsigned char c)
{
    return c == ' ';
}

struct ParserFree
{
    void operator()(csv_parser* parser) const { csv_free(parser); }
};

} // namespace

char CsvQuestionReader::separatorOf(const QByteArray& firstLine)
{
    char best = ',';
    qsizetype most = 0;
    for (const char candidate : {',', '\t', ';'}) {
        const qsizetype count = firstLine.count(candidate);
        if (count > most) {
            most = count;
            best = candidate;
        }
    }
    return best;
}

QuestionFile CsvQuestionReader::read(const QByteArray& bytes, char separator)
{
    const QByteArray text = TextDecoding::decode(bytes).toUtf8();
    if (text.trimmed().isEmpty())
        throw QuestionFileError(u"文件是空的。"_s);
    const QList<QByteArray> lines = text.split('\n');
    if (separator == 0) {
        for (const QByteArray& line : lines) {
            if (!line.trimmed().isEmpty()) {
                separator = separatorOf(line);
                break;
            }
        }
    }
    QuestionFile file;
    file.format = u"CSV"_s;
    QuestionTable table(file);
    CsvState state;
    state.table = &table;
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0)
        throw QuestionFileError(u"内存不足，无法读取 CSV 文件。"_s);
    const std::unique_ptr<csv_parser, ParserFree> cleanup(&parser);
    csv_set_delim(&parser, static_cast<unsigned char>(separator));
    // A field's buffer grows by this much at a time: the default 128 bytes turns a long cell
    // into a long series of reallocations, each of which may copy everything read so far.
    csv_set_blk_size(&parser, 1 << 20);
    csv_set_space_func(&parser, separator == '\t' ? blankInTsv : blankInCsv);
    for (qsizetype i = 0; i < lines.size() && state.problem.isEmpty(); ++i) {
        state.line = int(i) + 1;
        // A record that is not open yet starts on this line (a quoted field may span lines).
        if (parser.pstate == 0)
            state.recordLine = state.line;
        const QByteArray line = i + 1 < lines.size() ? lines[i] + '\n' : lines[i];
        if (csv_parse(&parser, line.constData(), size_t(line.size()), fieldEnded, recordEnded, &state) !=
            size_t(line.size()))
            throw QuestionFileError(u"第%1行：引号不配对或位置不对，文件无法读取。"_s.arg(state.line));
    }
    if (state.problem.isEmpty() && csv_fini(&parser, fieldEnded, recordEnded, &state) != 0)
        throw QuestionFileError(u"第%1行：引号没有闭合，文件无法读取。"_s.arg(state.recordLine));
    if (!state.problem.isEmpty())
        throw QuestionFileError(state.problem);
    table.finish();
    return file;
}

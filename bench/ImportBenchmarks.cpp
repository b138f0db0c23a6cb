// Question files into the large bank (read, preview and write, the backup included)
// and a chapter of it back out.
#include "LargeBank.h"

#include "import/QuestionFileReader.h"
#include "import/XlsxQuestionWriter.h"
#include "platform/SystemClock.h"
#include "store/QuestionExport.h"
#include "store/QuestionImport.h"
#include "store/TDM1.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The count every check compares against: importFile skips with an error unless the preview
// accepts exactly this many, and the export benchmark expects the chapter to give this many back.
constexpr int FileQuestions = 10000;
// The one destination all three benchmarks use: new chapters, with "1" as the destination's second
// value.
const QuestionImport::Destination UnderSubjectOne{QuestionImport::Destination::Kind::NewChapters, u"1"_s};

// Single, multiple and indefinite choices in twenty sections of one new chapter.
QVector<FileQuestion> questions()
{
    QVector<FileQuestion> all;
    // Types and answers cycle together by i % 3, so question 0 is type 61 with answer C, question
    // 1 type 65 with AD, question 2 type 66 with B, and then the cycle repeats.
    const int types[] = {61, 65, 66};
    const char16_t* const answers[] = {u"C", u"AD", u"B"};
    for (int i = 0; i < FileQuestions; ++i) {
        FileQuestion q;
        // Line numbers start at 2, as they would in a file whose first line is a header row.
        q.line = i + 2;
        q.type = types[i % 3];
        q.typeName = QString::number(q.type);
        q.stem = u"第 %1 题：某公司一季度销售额为 %2 万元，同比增长百分之几？"_s.arg(i).arg(100 + i % 97);
        q.options = {u"百分之五"_s, u"百分之十"_s, u"百分之十五"_s, u"百分之二十"_s};
        q.answer = QString::fromUtf16(answers[i % 3]);
        q.explanation = u"按增长率公式计算，第 %1 题。"_s.arg(i);
        // Sections are chosen by i % 20, so the 10,000 questions give 500 to each section.
        q.chapterPath = {u"导入的章"_s, u"第 %1 节"_s.arg(i % 20)};
        all.append(q);
    }
    return all;
}

QString csvField(const QString& text)
{
    // Wraps the text in double quotes and doubles every quote inside it, so a"b becomes "a""b" and
    // commas or quotes in a stem stay inside one field.
    return u'"' + QString(text).replace(u"\""_s, u"\"\""_s) + u'"';
}

void writeCsv(const QString& path, const QVector<FileQuestion>& all)
{
    QFile file(path);
    // A file that cannot be opened is left unwritten, and no error is raised here.
    if (!file.open(QIODevice::WriteOnly))
        return;
    QString text = u"题型,题干,选项A,选项B,选项C,选项D,答案,解析,章节\n"_s;
    const QHash<int, QString> names{{61, u"单选"_s}, {65, u"多选"_s}, {66, u"不定项"_s}};
    for (const FileQuestion& q : all) {
        // The type goes out as its CSV name, and the answer and chapter path go unquoted, the path
        // joined with slashes as 导入的章/第 3 节.
        QStringList row{names.value(q.type), csvField(q.stem)};
        for (const QString& option : q.options)
            row.append(csvField(option));
        row << q.answer << csvField(q.explanation) << q.chapterPath.join(u'/');
        text += row.join(u',') + u'\n';
    }
    file.write(text.toUtf8());
}

// Reads the file and imports it into fresh copies of the large bank.
void importFile(benchmark::State& state, const QString& file)
{
    SystemClock clock;
    for (auto _ : state) {
        // Copying the bank and opening it fall outside the timing, so only the read, the preview
        // and the write are measured.
        state.PauseTiming();
        const QString copy = LargeBank::freshCopy();
        auto dm = std::make_unique<TDM1>(copy, clock);
        state.ResumeTiming();
        const QuestionFile read = QuestionFileReader::read(file);
        QuestionImport import(*dm, read, file);
        const QuestionImport::Preview preview = import.preview(UnderSubjectOne);
        const QuestionImport::Result result = import.write(UnderSubjectOne);
        // Both results are required: a write that imports counts as a failure if the preview
        // accepted fewer than every question.
        if (!result.imported || preview.accepted != FileQuestions) {
            state.SkipWithError(result.message.toStdString().c_str());
            break;
        }
        state.PauseTiming();
        dm.reset();
        QDir(copy).removeRecursively(); // the copy and its backup are large
        state.ResumeTiming();
    }
    state.counters["questions"] = FileQuestions;
}

void BM_ImportXlsx(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString file = folder.path() + u"/questions.xlsx"_s;
    XlsxQuestionWriter::write(file, questions());
    importFile(state, file);
}

void BM_ImportCsv(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString file = folder.path() + u"/questions.csv"_s;
    writeCsv(file, questions());
    importFile(state, file);
}

void BM_ExportXlsx(benchmark::State& state)
{
    QTemporaryDir folder;
    SystemClock clock;
    const QString copy = LargeBank::freshCopy();
    auto dm = std::make_unique<TDM1>(copy, clock);
    QuestionFile file;
    file.questions = questions();
    QuestionImport import(*dm, file, u"questions.csv"_s);
    // The preview is taken before the write, and the first previewed chapter's code, cut to two
    // characters, is the chapter the loop exports.
    const QString chapter = import.preview(UnderSubjectOne).chapters.value(0).code.left(2);
    if (!import.write(UnderSubjectOne).imported) {
        state.SkipWithError("the questions to export could not be imported");
        return;
    }
    const QString out = folder.path() + u"/export.xlsx"_s;
    int exported = 0;
    for (auto _ : state) {
        // Only the export and the xlsx write are timed, because the import ran once before the
        // loop; each iteration overwrites the same output file.
        const QVector<FileQuestion> questions = QuestionExport(*dm).chapter(chapter, false);
        XlsxQuestionWriter::write(out, questions);
        exported = int(questions.size());
    }
    // This is checked once after the loop, against the count from the last iteration.
    if (exported != FileQuestions)
        state.SkipWithError("not every question of the chapter was exported");
    state.counters["questions"] = exported;
    dm.reset();
    QDir(copy).removeRecursively();
}

} // namespace

BENCHMARK(BM_ImportXlsx)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ImportCsv)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ExportXlsx)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

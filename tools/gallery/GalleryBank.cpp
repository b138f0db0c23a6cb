/*
 * Sets up the gallery's program folder and puts some progress into its bank. prepareFolder copies
 * the pic, sound and htm trees, plus either a configured sample bank or a twelve-question bank
 * built here. recordProgress then answers up to 60 questions through AnswerRecorder, closes the
 * study run and moves the memory records back in time. firstText reads one value through a
 * read-only connection of its own.
 */
#include "GalleryBank.h"

#include "platform/Clock.h"
#include "store/AnswerRecorder.h"
#include "store/BankSchema.h"
#include "store/QuestionRecord.h"
#include "store/StatementBinding.h"
#include "store/TDM1.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Copies every file below from, at any depth, to the same relative path under to. Each target is
// removed first because QFile::copy does not overwrite. The first failed copy stops the walk and
// sets *error, so error must not be null.
bool copyTree(const QString& from, const QString& to, QString* error)
{
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::remove(target);
        if (!QFile::copy(source, target)) {
            *error = u"cannot copy %1"_s.arg(source);
            return false;
        }
    }
    return true;
}

// Enough of a bank for every window to have something to show.
void makeSmallBank(const QString& path)
{
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    BankSchema::create(db);
    db.exec("INSERT INTO tab_plan VALUES (0, 50, 60, '2027-06-19', 60, 7200)");
    db.exec("INSERT INTO tab_sj VALUES ('GALLERY-BASE', 'GALLERY')");
    db.exec("INSERT INTO tab_tx1 (A1, B1, B2, B3, time) VALUES (61, '单项选择题', 30, 1, 1.0),"
            " (65, '多项选择题', 20, 2, 1.5), (62, '判断题', 20, 1, 0.5)");
    // C3 matches how the loop below files the questions: six per section, and twelve under the
    // chapter and the subject.
    db.exec("INSERT INTO tab_kmmc (C1, C1_1, C2, C3, C7, bh) VALUES"
            " ('1', '科目一', '示例科目一', 12, '0', '0001'),"
            " ('10', '第一章', '第一章 百分数与比例', 12, '0', '0002'),"
            " ('101001', '第一节', '第一节 百分数的意义', 6, '0', '0003'),"
            " ('101002', '第二节', '第二节 比与比例', 6, '0', '0004')");
    SQLite::Statement question(
        db, "INSERT INTO tab_answ (A1, A2, A2_1, A10, A13, xx) VALUES (?, 'B', 4, ?, 61, ?)");
    SQLite::Statement content(db, "INSERT INTO tab_exer (A1, A15) VALUES (?, ?)");
    for (int i = 1; i <= 12; ++i) {
        const std::string key = "G" + std::to_string(100 + i);
        question.bind(1, key);
        question.bind(2, i <= 6 ? "101001" : "101002");
        question.bind(3, i);
        question.exec();
        question.reset();
        content.bind(1, key);
        content.bind(2, "示例题目 " + std::to_string(i));
        content.exec();
        content.reset();
    }
}

// Those answers as if given over the last weeks, so that today's review has questions
// due, and the exam-day forecasts of those weeks, so that the chart has its line.
void ageMemory(TDM1& dm)
{
    // This is a connection of its own; the busy timeout waits up to two seconds for a lock held by
    // another connection to the file.
    SQLite::Database bank(TDM1::bankPathIn(dm.ProgramFolder()).toStdString(), SQLite::OPEN_READWRITE);
    bank.setBusyTimeout(2000);
    // Each row's day moves 3 to 22 days back, chosen by the last character of A1. Example: "G105"
    // ends in '5', code 53, and 53 % 20 = 13, so 16 days before today. S0, D0 and day0 are
    // cleared.
    SQLite::Statement age(bank,
                          "UPDATE tab_memory SET day = date(?1, '-' || (3 + unicode(substr(A1, -1)) % 20)"
                          " || ' days'), S0 = NULL, D0 = NULL, day0 = NULL");
    const QDate today = dm.clock().today();
    age.bind(1, today.toString(Qt::ISODate).toStdString());
    age.exec();
    SQLite::Statement forecast(bank,
                               "INSERT OR REPLACE INTO tab_memory_forecast (day, followed) VALUES (?, ?)");
    // Writes forecasts from 40 days back to yesterday, skipping back % 6 == 2 (2, 8, ..., 38),
    // which leaves 33 rows with gaps. followed runs from 0.66 at back = 40 to 0.884 at back = 1.
    // INSERT OR REPLACE lets a rerun overwrite a day.
    for (int back = 40; back >= 1; --back) {
        if (back % 6 == 2)
            continue;
        forecast.bind(1, today.addDays(-back).toString(Qt::ISODate).toStdString());
        forecast.bind(2, 0.9 - back * 0.006 - (back % 5) * 0.01);
        forecast.exec();
        forecast.reset();
    }
}

} // namespace

namespace GalleryBank {

bool prepareFolder(const QString& folder, QString* error)
{
    for (const char* part : {"pic", "sound", "htm"}) {
        const QString name = QString::fromLatin1(part);
        if (!copyTree(QDir(QStringLiteral(VELMARIN_GALLERY_PROGRAM_DIR)).filePath(name),
                      QDir(folder).filePath(name), error))
            return false;
    }
    const QString bank = TDM1::bankPathIn(folder);
    QDir().mkpath(QFileInfo(bank).absolutePath());
    const QString sample = QStringLiteral(VELMARIN_GALLERY_SAMPLE_BANK);
    // The sample is used only when one was configured and the file exists; otherwise the small
    // bank is built in place.
    if (!sample.isEmpty() && QFileInfo::exists(sample)) {
        if (!QFile::copy(sample, bank)) {
            *error = u"cannot copy the sample bank %1"_s.arg(sample);
            return false;
        }
        // Owner read and write are set, whatever the source's mode, so the bank can take the
        // progress written later.
        QFile(bank).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return true;
    }
    makeSmallBank(bank);
    return true;
}

void recordProgress(TDM1& dm)
{
    // At most 60 questions whose f1 is not 1, in A10, xx and A1 order.
    const QVector<QuestionRecord> questions =
        dm.readQuestions({u"SELECT * FROM tab_answ WHERE f1 <> 1 ORDER BY A10, xx, A1 LIMIT 60"_s, {}});
    AnswerRecorder recorder(dm);
    for (qsizetype i = 0; i < questions.size(); ++i) {
        QuestionRecord row = questions[i];
        // Most answers right, every fourth one wrong.
        recorder.record(row, i % 4 == 3 ? row.A2 + u"X"_s : row.A2);
    }
    // The run is closed and ageMemory runs last, after the answers it moves back in time have been
    // recorded.
    dm.CloseStudyRun(u"0:42:15"_s);
    ageMemory(dm);
}

// Runs sql on a read-only connection of its own and binds value to parameter 1 only when value is
// not null. Returns column 0 of the first row, or a null QString when there is no row.
QString firstText(TDM1& dm, const QString& sql, const QString& value)
{
    SQLite::Database bank(TDM1::bankPathIn(dm.ProgramFolder()).toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement query(bank, sql.toStdString());
    if (!value.isNull())
        StatementBinding::bindText(query, 1, value);
    return query.executeStep() ? StatementBinding::text(query, 0) : QString();
}

} // namespace GalleryBank

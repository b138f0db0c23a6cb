// What the writers write reads back as the same questions, formulas never run, and a
// failed write leaves no half file under the final name.
#include "ImportTestFiles.h"

#include "import/MoodleXmlQuestionWriter.h"
#include "import/QuestionFileError.h"
#include "import/QuestionFileReader.h"
#include "import/XlsxQuestionWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <quazip.h>
#include <quazipfile.h>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Sets only type, stem, options and answer; every other field keeps its default.
FileQuestion question(int type, const QString& stem, const QStringList& options, const QString& answer)
{
    FileQuestion q;
    q.type = type;
    q.stem = stem;
    q.options = options;
    q.answer = answer;
    return q;
}

// Every type, text a spreadsheet would take for formulas, markup-like text, chapters and points.
QVector<FileQuestion> questions()
{
    QVector<FileQuestion> list;
    list.append(question(61, u"=1+1"_s, {u"+x"_s, u"-3"_s, u"@a"_s, u" =SUM(A1:A9)"_s}, u"B"_s));
    // The leading tab is trimmed on read, which is why carried trims explanations on both sides.
    list.back().explanation = u"\t=cmd|' /C calc'!A0"_s;
    list.back().chapterPath = {u"第一章 总论"_s, u"第一节 概述"_s};
    list.back().points = {u"010101"_s, u"010102"_s};
    list.append(question(65, u"以下属于直辖市的有"_s,
                         {u"北京"_s, u"上海"_s, u"杭州"_s, u"重庆"_s, u"天津"_s, u"广州"_s}, u"ABDE"_s));
    list.back().chapterPath = {u"第一章 总论"_s, u"第一节 概述"_s};
    list.append(question(66, u"<html class=\"x\"> & images"_s, {u"甲 & 乙"_s, u"<b>丙</b>"_s}, u"A"_s));
    list.back().explanation = u"多行\n解析"_s;
    list.back().chapterPath = {u"第二章"_s};
    list.append(question(62, u"地球绕太阳转。"_s, {}, u"A"_s));
    list.append(question(62, u"太阳绕地球转。"_s, {}, u"B"_s));
    list.append(question(70, u"简述学习方法。"_s, {}, u"1"_s));
    list.back().referenceAnswer = u"多练习，\n勤复习。"_s;
    list.append(question(64, u"甲公司与乙公司签订合同。\n问题：合同是否有效？"_s, {}, u"1"_s));
    // A leading '-' is another text a spreadsheet could take for a formula. The chapter name
    // holding '/' stays one name here; the XLSX case splits it in two before writing.
    list.back().referenceAnswer = u"-有效"_s;
    list.back().chapterPath = {u"第三章/附录"_s};
    return list;
}

// The fields a format carries; line and the file's own type names are the reader's,
// and readers trim the blanks around a text.
QVector<FileQuestion> carried(QVector<FileQuestion> list, bool points)
{
    for (FileQuestion& q : list) {
        q.explanation = q.explanation.trimmed();
        for (QString& option : q.options)
            option = option.trimmed();
        // Line and typeName are cleared on both sides, so only the fields a format carries are
        // compared.
        q.line = 0;
        q.typeName.clear();
        // Points are dropped only when the format does not carry them; the Moodle XML case passes
        // false.
        if (!points)
            q.points.clear();
    }
    return list;
}

// Returns an empty array when the archive or the entry cannot be opened; the caller asserts it is
// not empty.
QByteArray entryOf(const QString& zipPath, const QString& name)
{
    QuaZipFile file(zipPath, name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

TEST(QuestionWriters, XlsxRoundTripKeepsEveryTypeAndNeverWritesAFormula)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"导出.xlsx"_s);
    QVector<FileQuestion> written = questions();
    // A chapter name holding "/" cannot survive the one chapter cell; the rest does.
    written.back().chapterPath = {u"第三章"_s, u"附录"_s};
    XlsxQuestionWriter::write(path, written);
    const QuestionFile read = QuestionFileReader::read(path);
    EXPECT_TRUE(read.refusals.isEmpty());
    EXPECT_EQ(carried(read.questions, true), carried(written, true));

    const QByteArray sheet = entryOf(path, u"xl/worksheets/sheet1.xml"_s);
    ASSERT_FALSE(sheet.isEmpty());
    // The sheet holds no formula element, and each formula-like text is stored behind a leading
    // apostrophe. The round trip above still gives the texts back without it.
    EXPECT_FALSE(sheet.contains("<f>"));
    for (const char* guarded : {">'=1+1<", ">'+x<", ">'-3<", ">'@a<", ">' =SUM(A1:A9)<", ">'-有效<"})
        EXPECT_TRUE(sheet.contains(guarded)) << guarded;
    // Hidden files are listed too, so a leftover temporary file would show up beside the export.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"导出.xlsx"_s});
}

TEST(QuestionWriters, MoodleXmlRoundTripKeepsEveryTypeAndHtml)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"导出.xml"_s);
    QVector<FileQuestion> written = questions();
    // An HTML stem with an inline data image and an HTML explanation, both flagged as HTML, must
    // come back unchanged.
    written.append(question(61, u"<p>下图<img src=\"data:image/png;base64,iVBORw0KGgo=\"></p>"_s,
                            {u"是"_s, u"否"_s}, u"A"_s));
    written.back().stemIsHtml = true;
    written.back().explanation = u"<p><b>是</b></p>"_s;
    written.back().explanationIsHtml = true;
    MoodleXmlQuestionWriter::write(path, written);
    const QuestionFile read = QuestionFileReader::read(path);
    EXPECT_TRUE(read.refusals.isEmpty());
    EXPECT_EQ(carried(read.questions, false), carried(written, false));
}

TEST(QuestionWriters, FailedWriteLeavesTheExistingFileAndNoTemporary)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"old.xlsx"_s);
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the previous export");
    old.close();
    // More than a spreadsheet cell can hold.
    QVector<FileQuestion> tooLong{question(70, QString(40000, u'字'), {}, u"1"_s)};
    EXPECT_THROW(XlsxQuestionWriter::write(path, tooLong), QuestionFileError);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The failed write left the earlier content of old.xlsx in place and no other file beside it.
    EXPECT_EQ(old.readAll(), "the previous export");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"old.xlsx"_s});

    // The folder missing was never created, so each writer must throw for a path it cannot create.
    EXPECT_THROW(XlsxQuestionWriter::write(folder.filePath(u"missing/q.xlsx"_s), questions()),
                 QuestionFileError);
    EXPECT_THROW(MoodleXmlQuestionWriter::write(folder.filePath(u"missing/q.xml"_s), questions()),
                 QuestionFileError);
}

} // namespace

/*
 * Exports the questions of one chapter, or only its wrong ones, to a file the user picks, written
 * either as an XLSX workbook or as Moodle XML. run checks the chapter code, reads the questions
 * through QuestionExport, asks for a save path offering the two filters, adds an extension with
 * withExtension and then picks the writer from the final suffix. Every exit ends in a message box
 * through tell, except cancelling the dialog, which returns silently.
 */
#include "ChapterExport.h"

#include "import/MoodleXmlQuestionWriter.h"
#include "import/QuestionFileError.h"
#include "import/XlsxQuestionWriter.h"
#include "platform/FileDialogs.h"
#include "platform/Prompts.h"
#include "store/QuestionExport.h"
#include "store/StoreError.h"
#include "ui/AppContext.h"
#include "ui/BusyCursor.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace ChapterExport {

namespace {

// The filter texts also serve as keys: withExtension compares the chosen filter with Moodle, so
// the two strings must stay distinct.
const QString Workbook = u"Excel 工作簿 (*.xlsx)"_s;
const QString Moodle = u"Moodle XML (*.xml)"_s;

void tell(AppContext& ctx, const QString& text, Prompts::Picture picture)
{
    ctx.services.prompts.MessageDialog(u"提示"_s, text, Prompts::ButtonSet::Ok, picture);
}

} // namespace

QStringList filters()
{
    return {Workbook, Moodle};
}

QString withExtension(const QString& path, const QString& filter)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"xlsx"_s || suffix == u"xml"_s)
        return path;
    // A path already ending in .xlsx or .xml is kept in any case (e.g. "a.XML"); otherwise "a"
    // under the Moodle filter becomes "a.xml", and "a.txt" under any other filter becomes
    // "a.txt.xlsx".
    return path + (filter == Moodle ? u".xml"_s : u".xlsx"_s);
}

void run(AppContext& ctx, FileDialogs& files, QWidget* parent, const QString& chapterCode, bool wrongOnly)
{
    if (chapterCode.isEmpty()) {
        tell(ctx, u"请先选择要导出的章节！"_s, Prompts::Picture::Warning);
        return;
    }
    QVector<FileQuestion> questions;
    try {
        // A store failure ends the export before any dialog is shown.
        questions = QuestionExport(ctx.dm).chapter(chapterCode, wrongOnly);
    } catch (const StoreError& e) {
        tell(ctx, u"无法读取要导出的试题！\n"_s + e.message(), Prompts::Picture::Error);
        return;
    }
    if (questions.isEmpty()) {
        tell(ctx,
             wrongOnly ? u"这一章节没有做错的题目，没有可导出的错题。"_s : u"这一章节没有试题可以导出。"_s,
             Prompts::Picture::Warning);
        return;
    }
    FileDialogs::Request request;
    request.caption = wrongOnly ? u"导出错题本"_s : u"导出试题"_s;
    request.directory = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    request.filters = filters();
    const FileDialogs::Choice choice = files.saveFileName(parent, request);
    if (choice.cancelled())
        return;
    const QString path = withExtension(choice.path, choice.filter);
    try {
        // The busy cursor lives only inside the try block, so it is gone before either the failure
        // or the success message appears.
        BusyCursor busy;
        // The writer follows the final path's suffix, not the filter, so "x.xml" typed while the
        // workbook filter is chosen still gets Moodle XML.
        if (QFileInfo(path).suffix().toLower() == u"xml"_s)
            MoodleXmlQuestionWriter::write(path, questions);
        else
            XlsxQuestionWriter::write(path, questions);
    } catch (const QuestionFileError& e) {
        tell(ctx, u"导出试题失败！\n"_s + e.message(), Prompts::Picture::Error);
        return;
    }
    tell(ctx, u"已导出 %1 道试题到：\n%2"_s.arg(questions.size()).arg(QDir::toNativeSeparators(path)),
         Prompts::Picture::Information);
}

} // namespace ChapterExport

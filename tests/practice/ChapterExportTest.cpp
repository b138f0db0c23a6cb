// "导出试题" of the chapter browser: what it writes and what it tells.
#include "FakeFileDialogs.h"
#include "PracticeContext.h"

#include "import/QuestionFileReader.h"
#include "practice/ChapterExport.h"
#include "practice/ChapterTableModel.h"
#include "practice/TFrmkmmc.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class ChapterExportTest : public ::testing::Test
{
protected:
    // Q002 and R001 get E4 = -3. Under 1001 they are the two wrong questions among five (three Q,
    // two R).
    void SetUp() override
    {
        c.chapters(u"100101"_s).chapters(u"100102"_s).singleChoices(3).singleChoices(2, u"100102"_s, u"R"_s);
        c.bank.exec(u"UPDATE tab_answ SET E4 = -3 WHERE A1 IN ('Q002', 'R001')"_s);
        browser = std::make_unique<TFrmkmmc>(c.open());
        // A raw pointer to the fake is kept after the browser takes ownership; it stays valid as
        // long as browser lives.
        auto dialogs = std::make_unique<FakeFileDialogs>();
        files = dialogs.get();
        browser->setFileDialogs(std::move(dialogs));
        browser->show();
    }

    // Selects the chapter's row, then triggers the named action in the export button's menu.
    void exportChapter(const QString& code, const QString& action)
    {
        browser->grid()->selectRow(browser->chapters()->rowOfCode(code));
        QPushButton* button = browser->findChild<QPushButton*>(u"btnExport"_s);
        ASSERT_NE(button->menu(), nullptr);
        button->menu()->findChild<QAction*>(action)->trigger();
    }

    PracticeContext c;
    QTemporaryDir dir;
    FakeFileDialogs* files = nullptr;
    std::unique_ptr<TFrmkmmc> browser;
};

TEST_F(ChapterExportTest, aChapterWithItsSubChaptersOrOnlyItsWrongQuestionsIsWrittenAndTold)
{
    files->path = dir.filePath(u"全部"_s);
    // The path has no suffix; with filter 1 chosen, the file is expected to be written with ".xml"
    // added.
    files->filter = ChapterExport::filters()[1];
    exportChapter(u"1001"_s, u"exportAll"_s);
    ASSERT_EQ(files->requests.size(), 1);
    EXPECT_EQ(files->requests[0].filters, ChapterExport::filters());
    const QString all = dir.filePath(u"全部.xml"_s);
    // 1001 together with its sub-chapters gives 3 + 2 = 5 questions.
    EXPECT_EQ(c.prompts.last().text, u"已导出 5 道试题到：\n"_s + all);
    EXPECT_EQ(QuestionFileReader::read(all).questions.size(), 5);

    files->path = dir.filePath(u"错题.xml"_s);
    exportChapter(u"1001"_s, u"exportWrong"_s);
    const QuestionFile wrong = QuestionFileReader::read(files->path);
    // Only the two questions marked wrong are written.
    ASSERT_EQ(wrong.questions.size(), 2);
    EXPECT_EQ(wrong.questions[0].answer, u"B"_s);
}

TEST_F(ChapterExportTest, nothingToExportIsSaidAndNoDialogShows)
{
    c.bank.exec(u"UPDATE tab_answ SET E4 = 0"_s);
    files->path = dir.filePath(u"x.xml"_s);
    exportChapter(u"100101"_s, u"exportWrong"_s);
    // The check for wrong questions runs before any dialog, so no path is asked for and no file is
    // written.
    EXPECT_TRUE(files->requests.isEmpty());
    EXPECT_EQ(c.prompts.last().text, u"这一章节没有做错的题目，没有可导出的错题。"_s);
    EXPECT_FALSE(QFile::exists(files->path));
}

} // namespace

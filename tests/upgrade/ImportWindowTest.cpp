// Importing a question file through the upgrade window: the choice, the preview
// with its refused rows, 导入 and 取消, and the imported questions practised.
#include "FakeFileDialogs.h"
#include "PracticeContext.h"
#include "WindowDriver.h"

#include "import/QuestionFileReader.h"
#include "practice/TFrmLxxt.h"
#include "question/AnswerPad.h"
#include "question/QuestionView.h"
#include "store/PracticeQueries.h"
#include "store/QuestionRecord.h"
#include "upgrade/TFrmImportPreview.h"
#include "upgrade/Tfrmstxz.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Three questions for new chapters, and row 4 with an answer outside its options.
const char* const Csv = "题型,题干,选项A,选项B,选项C,选项D,答案,解析,章节\n"
                        "单选,导入的第一题,甲,乙,丙,丁,C,,导入章/一节\n"
                        "多选,导入的第二题,甲,乙,丙,丁,AB,,导入章/一节\n"
                        "单选,越界的题,甲,乙,丙,丁,F,,导入章\n"
                        "判断,\"<b>标记</b> 照原样显示\",,,,,对,,导入章/二节\n";

// Drives the upgrade window through a question-file import, using a fake file dialog and the fake
// prompts, windows and progress from PracticeContext. SetUp gives the bank one question, writes
// Csv to a temporary file, hands the window a FakeFileDialogs while keeping a raw pointer to it,
// and clicks RadioButton2. One test picks the file, inspects and accepts the preview, repeats the
// file to see it refused, and then practises an imported question. The other test cancels the
// preview and then points the window at a missing file.
class ImportWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        c.chapters().singleChoices(1);
        file = dir.filePath(u"我的题库.csv"_s);
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(Csv);
        out.close();
        auto dialogs = std::make_unique<FakeFileDialogs>();
        files = dialogs.get();
        window = std::make_unique<Tfrmstxz>(c.open(), std::move(dialogs));
        window->show();
        window->findChild<QRadioButton*>(u"RadioButton2"_s)->click();
    }

    QLineEdit& pathBox() { return *window->findChild<QLineEdit*>(u"Edit1"_s); }
    // Counts tab_answ rows in the context's bank, which starts at 1.
    qint64 questions() { return c.bank.integer(u"SELECT count(*) FROM tab_answ"_s); }

    PracticeContext c;
    QTemporaryDir dir;
    QString file;
    // Points into the FakeFileDialogs the window owns, so it is valid only while window lives.
    FakeFileDialogs* files = nullptr;
    std::unique_ptr<Tfrmstxz> window;
};

TEST_F(ImportWindow, previewShowsWhatComesInAndRefusedRowsThenImportTellsCountChaptersAndBackup)
{
    // With no path chosen, the import button asks for a file instead of reading anything.
    click(*window, u"fcShapeBtn1"_s);
    EXPECT_EQ(c.prompts.last().text, u"请点击文件夹按钮选择试题文件！"_s);

    // The fake dialog answers the next request with file. The window must ask once, with the
    // reader's filters, and copy the choice into Edit1.
    files->path = file;
    click(*window, u"SpeedButton1"_s);
    ASSERT_EQ(files->requests.size(), 1);
    EXPECT_EQ(files->requests[0].filters, QuestionFileReader::fileDialogFilters());
    EXPECT_EQ(pathBox().text(), file);

    QString summary;
    QStringList chapters;
    QStringList refused;
    QString shownStem;
    // Runs when the preview opens. It records the summary, the chapter placements and the refused
    // rows, then selects sample index 2, the third importable row, whose stem holds markup.
    // Finally it accepts the import.
    c.windows.on(u"TFrmImportPreview"_s, [&](QDialog& dialog) {
        summary = dialog.findChild<QLabel*>(u"summaryLabel"_s)->text();
        const QListWidget& placed = *dialog.findChild<QListWidget*>(u"chapterList"_s);
        for (int i = 0; i < placed.count(); ++i)
            chapters.append(placed.item(i)->text());
        const QListWidget& list = *dialog.findChild<QListWidget*>(u"refusalList"_s);
        for (int i = 0; i < list.count(); ++i)
            refused.append(list.item(i)->text());
        auto& samples = *dialog.findChild<QComboBox*>(u"sampleBox"_s);
        samples.setCurrentIndex(2);
        shownStem = dialog.findChild<QTextEdit*>(u"samplePane"_s)->toPlainText();
        click(dialog, u"importButton"_s);
    });
    // Cleared so that only this import's statuses are compared: the window's read status, then the
    // preview's import status.
    c.progress.statuses.clear();
    click(*window, u"fcShapeBtn1"_s);
    EXPECT_EQ(c.windows.shown, QStringList{u"TFrmImportPreview"_s});
    EXPECT_TRUE(summary.startsWith(u"CSV 文件，共 4 题：可导入 3 题，不能导入 1 题。"_s))
        << summary.toStdString();
    ASSERT_EQ(chapters.size(), 2);
    // The three questions are placed into two new chapters, and the first entry lists the 2 filed
    // under 一节.
    EXPECT_TRUE(chapters[0].endsWith(u"导入章 › 一节 › 一节（新建）：2 道"_s)) << chapters[0].toStdString();
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused[0].startsWith(u"第4行："_s));
    // Markup in a plain cell is shown as written, as practice will show it.
    EXPECT_TRUE(shownStem.startsWith(u"<b>标记</b> 照原样显示"_s)) << shownStem.toStdString();
    EXPECT_EQ(c.progress.statuses, (QStringList{Tfrmstxz::readStatus(), TFrmImportPreview::importStatus()}));

    // The final prompt reports 3 new questions, names the new chapter and gives a backup path,
    // shown as information.
    const FakePrompts::Message told = c.prompts.last();
    EXPECT_TRUE(told.text.startsWith(u"导入成功！\n新增试题 3 道"_s)) << told.text.toStdString();
    EXPECT_TRUE(told.text.contains(u"导入章"_s));
    EXPECT_TRUE(told.text.contains(u"/backup/"_s));
    EXPECT_EQ(told.page, Prompts::Picture::Information);
    EXPECT_EQ(questions(), 4);

    // The same file again: refused, and said so in the preview.
    QString again;
    // Second run of the same file: the preview reports it as already imported and disables 导入, so
    // only cancel is left.
    c.windows.on(u"TFrmImportPreview"_s, [&](QDialog& dialog) {
        again = dialog.findChild<QLabel*>(u"summaryLabel"_s)->text();
        EXPECT_FALSE(dialog.findChild<QPushButton*>(u"importButton"_s)->isEnabled());
        click(dialog, u"cancelButton"_s);
    });
    click(*window, u"fcShapeBtn1"_s);
    EXPECT_TRUE(again.contains(u"导入过"_s)) << again.toStdString();
    EXPECT_EQ(questions(), 4);
    // The window is destroyed before the practice window opens on the same context.
    window.reset();

    // The new questions are practised like any other.
    const QString chapter = c.bank.text(u"SELECT A10 FROM tab_answ WHERE A1 LIKE 'IM%' AND A13 = 61"_s);
    c.app->PracticeQuery = PracticeQueries::chapterSet(PracticeMode::NewQuestions, chapter);
    TFrmLxxt practice(*c.app);
    ASSERT_TRUE(practice.LoadPracticeSet());
    practice.show();
    AnswerPad& pad = *practice.questionView()->pad();
    pad.option(pad.page(), 2)->click();
    click(practice, u"btnFinish"_s);
    EXPECT_EQ(c.bank.text(u"SELECT E2 || '|' || E4 FROM tab_answ WHERE A1 LIKE 'IM%' AND A13 = 61"_s),
              u"C|0"_s);
}

TEST_F(ImportWindow, cancelLeavesTheBankAndAnUnreadableFileIsAnError)
{
    pathBox().setText(file);
    c.windows.on(u"TFrmImportPreview"_s, [&](QDialog& dialog) {
        // Choosing chapterChoice lists the single existing chapter, 100101, as the place to import
        // into.
        dialog.findChild<QRadioButton*>(u"chapterChoice"_s)->click();
        const QListWidget& placed = *dialog.findChild<QListWidget*>(u"chapterList"_s);
        ASSERT_EQ(placed.count(), 1);
        EXPECT_TRUE(placed.item(0)->text().startsWith(u"100101 "_s));
        click(dialog, u"cancelButton"_s);
    });
    // Cancelling must add no prompt and no question.
    const int before = int(c.prompts.messages.size());
    click(*window, u"fcShapeBtn1"_s);
    EXPECT_EQ(c.prompts.messages.size(), before);
    EXPECT_EQ(questions(), 1);

    // A missing file raises an error prompt without opening a preview, so only the cancelled
    // preview has been shown.
    pathBox().setText(dir.filePath(u"missing.csv"_s));
    click(*window, u"fcShapeBtn1"_s);
    EXPECT_TRUE(c.prompts.last().text.startsWith(u"无法读取试题文件！\n"_s))
        << c.prompts.last().text.toStdString();
    EXPECT_EQ(c.prompts.last().page, Prompts::Picture::Error);
    EXPECT_EQ(c.windows.shown.size(), 1);
}

} // namespace
